// "EDI Export": the header of the stowage message, its version and message
// type; "Write" asks for the file and writes every container.
#pragma once

#include <QDialog>

#include <array>

#include "app/forms/EdiExportDialog.h"

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace kvui {

class TdlgEDIExport : public QDialog {
    Q_OBJECT
public:
    // ui asks for the file name. The logic outlives the dialog: it keeps the
    // version of the last export.
    TdlgEDIExport(kv::EdiExportDialog& logic, kv::ConditionUi& ui, QWidget* parent = nullptr);

    // The "Write" button; the dialog closes when a file was written.
    void Write();
    const kv::EdiExportDialog& Logic() const { return logic_; }

    std::array<QLineEdit*, kv::EdiExportEditCount> edits{};
    QComboBox* cboEDIVer = nullptr;
    QComboBox* cboEDItype = nullptr;
    QProgressBar* pgsExport = nullptr;

private:
    kv::ConditionUi& ui_;
    kv::EdiExportDialog& logic_;
};

}  // namespace kvui
