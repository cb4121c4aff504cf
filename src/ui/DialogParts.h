// Small parts the dialogs share: a group of labelled read-only value panels,
// number edits that read and write only through the formatting module, and
// the OK / Cancel row.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <string>
#include <vector>

#include "calc/Auxiliary.h"
#include "model/kvGlobal.h"

class QDialogButtonBox;
class QGridLayout;
class QListWidget;

namespace kvui {

inline QString QS(const std::string& s) { return QString::fromStdString(s); }

// A group box of "label  value" rows; the value panels are named "pnl" + the
// row number and can be refilled.
class PanelGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PanelGroup(const QString& caption, QWidget* parent = nullptr);
    void SetPanels(const std::vector<kv::AuxPanel>& panels);
    // The value shown beside a label (empty when there is no such row).
    QString Value(const QString& label) const;

private:
    QGridLayout* grid_;
    std::vector<std::pair<QLabel*, QLabel*>> rows_;
};

// A line edit for a number: shows a value in a picture format ("0.000") and
// reads the typed text back; the user's locale plays no part.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(const QString& name, const char* format = "0.000", QWidget* parent = nullptr);
    void SetValue(kv::Extended v);
    // The typed number; false (and v unchanged) when the text is not one.
    bool Value(kv::Extended& v) const;
    // The typed number, or `fallback` for a text that is not one.
    kv::Extended ValueOr(kv::Extended fallback) const;

private:
    std::string format_;
};

// A list of codes, each line drawn on its own colours (the item's
// background and foreground, its text alignment) and the selected line
// framed in red instead of the selection colour hiding them.
void UseColourCodeList(QListWidget* list);

// OK and Cancel at the bottom of a dialog, wired to accept and reject.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool cancel = true);

}  // namespace kvui
