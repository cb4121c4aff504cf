// The small windows of the main window: the warning alarm check, the help
// viewer (the user manual kept with the program) and the about box.
#pragma once

#include "model/kvGlobal.h"

class QString;
class QWidget;

namespace kvui {

// "Warning Alarm Check": the five lights of the last check, modal.
void ShowWarningAlarmDialog(const kv::KvState& state, QWidget* parent);
// The user manual in a help viewer (not modal; one window).
void ShowHelpWindow(QWidget* parent);
// The manual's Markdown text as built into the program.
QString ManualText();
void ShowAboutBox(const kv::KvState& state, QWidget* parent);

}  // namespace kvui
