// The main window's New, Open, Save and Save As commands and the
// save-changes prompt, without any window: file choices and display
// refreshes go through ConditionUi, messages and questions through the
// state's sink. A new or opened condition goes through the editing cycle.
#pragma once

#include <optional>
#include <string>

#include "app/EditCycle.h"
#include "model/kvGlobal.h"

namespace kv {

struct FileDialogSpec {
    std::string InitialDir;
    std::string Filter;
    std::string Title;
    std::string DefaultExt;
    bool MustExist = false;
};

// The window as the commands see it: the display of the editing cycle
// (told when a new or opened condition replaced the old one, which the
// commands then calculate) and the file dialogs.
class ConditionUi : public ConditionDisplay {
public:
    // The file chosen in the open or save dialog, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(const FileDialogSpec& dialog) = 0;
    // The condition was saved: the display is refreshed.
    virtual void ConditionSaved() {}
};

FileDialogSpec OpenConditionDialog(const KvState& state);
FileDialogSpec SaveConditionDialog(const KvState& state);

// File name without its folder.
std::string FileNameOnly(const std::string& path);

// Asks "Save Changes to <name>?" when a named condition is modified. Returns
// false when the operation is to be abandoned: Cancel (also with nobody to
// ask), or Yes followed by a save that was cancelled in its file dialog or
// failed.
bool PromptSaveChanges(KvState& state, ConditionUi& ui);

// The four commands. Each returns true when it did its work.
bool NewConditionCommand(KvState& state, ConditionUi& ui);
bool OpenConditionCommand(KvState& state, ConditionUi& ui);
bool SaveConditionCommand(KvState& state, ConditionUi& ui);
bool SaveConditionAsCommand(KvState& state, ConditionUi& ui);

}  // namespace kv
