/*
 * Qt front end of kv::EdiExportDialog. It has header edits built from the kv::EdiExportEdits
 * table, version and message type combos, and a progress bar. The constructor activates the logic
 * and copies its fields into the widgets. Write copies the widgets back before asking the logic to
 * write, so the logic holds what the user last saw.
 */
#include "ui/EdiExportDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "containers/EdiExport.h"

namespace kvui {

TdlgEDIExport::TdlgEDIExport(kv::EdiExportDialog& logic, kv::ConditionUi& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), logic_(logic) {
    setObjectName("dlgEDIExport");
    setWindowTitle(kv::EdiExportDialog::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGroupBox("Header Information", this);
    auto* form = new QFormLayout(header);
    // There is one edit per table entry. Object names use the entry's Index, not the loop
    // position.
    for (int i = 0; i < kv::EdiExportEditCount; ++i) {
        edits[size_t(i)] = new QLineEdit(header);
        edits[size_t(i)]->setObjectName(QString("edtHeader%1").arg(kv::EdiExportEdits[i].Index));
        edits[size_t(i)]->setMinimumWidth(260);
        form->addRow(kv::EdiExportEdits[i].Label, edits[size_t(i)]);
    }
    layout->addWidget(header);
    auto* setting = new QGroupBox("EDI message setting", this);
    auto* settingForm = new QFormLayout(setting);
    cboEDIVer = new QComboBox(setting);
    cboEDIVer->setObjectName("cboEDIVer");
    for (const char* v : kv::EdiExportVersionItems) cboEDIVer->addItem(v);
    cboEDItype = new QComboBox(setting);
    cboEDItype->setObjectName("cboEDItype");
    for (const char* t : kv::MessageFunctionTexts) cboEDItype->addItem(t);
    settingForm->addRow("Version", cboEDIVer);
    settingForm->addRow("Message type", cboEDItype);
    layout->addWidget(setting);
    pgsExport = new QProgressBar(this);
    pgsExport->setObjectName("pgsExport");
    pgsExport->setRange(0, 100);
    pgsExport->setValue(0);
    layout->addWidget(pgsExport);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* write = new QPushButton("Write", this);
    write->setObjectName("btnWrite");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("btnCancel");
    buttons->addWidget(write);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(write, &QPushButton::clicked, this, &TdlgEDIExport::Write);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Activate runs only after all widgets exist, because its values are copied into them at once.
    logic_.Activate();
    for (int i = 0; i < kv::EdiExportEditCount; ++i) edits[size_t(i)]->setText(QString::fromStdString(logic_.Edits[size_t(i)]));
    cboEDIVer->setCurrentIndex(logic_.VersionIndex);
    cboEDItype->setCurrentIndex(logic_.MessageTypeIndex);
}

void TdlgEDIExport::Write() {
    // The user's entries must reach the logic first, since Write is handed only ui_ and the time.
    for (int i = 0; i < kv::EdiExportEditCount; ++i) logic_.Edits[size_t(i)] = edits[size_t(i)]->text().toStdString();
    logic_.VersionIndex = cboEDIVer->currentIndex();
    logic_.MessageTypeIndex = cboEDItype->currentIndex();
    pgsExport->setValue(0);
    const bool written = logic_.Write(ui_, kv::CurrentEdiTime());
    // The bar is back at 0 whether or not the write succeeded.
    pgsExport->setValue(0);
    // When Write returns false, the dialog stays open for another try.
    if (written) accept();
}

}  // namespace kvui
