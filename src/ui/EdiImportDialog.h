// "EDI Import": the header of a stowage message, the count of its
// positions, then the import with the chosen merge option.
#pragma once

#include <QDialog>

#include "app/forms/EdiImportDialog.h"

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kvui {

// The port name prompt of an unknown port, as an input box.
class QtPortNameInput : public kv::PortNameInput {
public:
    explicit QtPortNameInput(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> PortName(const std::string& prompt) override;

private:
    QWidget* parent_;
};

class TdlgEDIImport : public QDialog {
    Q_OBJECT
public:
    TdlgEDIImport(kv::KvState& state, kv::EdiHeader& shared, const std::string& fileName,
                  kv::PortNameInput* names = nullptr, QWidget* parent = nullptr);

    // The Continue button: counts the positions, then imports.
    void Continue();
    // True once the import has changed the condition.
    bool Imported() const { return logic_.Outcome() && logic_.Outcome()->Committed; }
    const kv::EdiImportDialog& Logic() const { return logic_; }

    QPlainTextEdit* memHeader = nullptr;
    QPlainTextEdit* memMessage = nullptr;
    QProgressBar* pgsImport = nullptr;
    QComboBox* cboMerge = nullptr;
    QPushButton* btnContinue = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void Show();

    QtPortNameInput prompt_;
    kv::EdiImportDialog logic_;
};

}  // namespace kvui
