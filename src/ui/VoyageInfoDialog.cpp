/*
 * Builds a dialog with one group box holding six one-line edits and a remarks box, with OK and
 * Cancel below. The texts are filled from the condition record in showEvent rather than in the
 * constructor, so each showing reflects the record as it is then. Fields() reads the typed texts
 * back without writing to the record, which is held by reference and must outlive the dialog.
 */
#include "ui/VoyageInfoDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <QDialogButtonBox>

#include "ui/DialogParts.h"

namespace kvui {

TdlgVoyageInfo::TdlgVoyageInfo(const kv::loaddata_rec& load, QWidget* parent) : QDialog(parent), load_(load) {
    setObjectName("dlgVoyageInfo");
    setWindowTitle("Voyage Information");
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox("Voyage Information", this);
    auto* form = new QFormLayout(group);
    // Creates an edit in the group, caps its length at max characters and adds it as a form row;
    // returning it lets each caller keep the pointer.
    auto edit = [&](const char* name, const char* caption, int max) {
        auto* e = new QLineEdit(group);
        e->setObjectName(name);
        e->setMaxLength(max);
        e->setMinimumWidth(320);
        form->addRow(caption, e);
        return e;
    };
    edtVoyageNo_ = edit("edtVoyageNo", "Voyage No. :", 50);
    edtFrom_ = edit("edtFrom", "From :", 50);
    edtTo_ = edit("edtTo", "To :", 50);
    edtBy_ = edit("edtBy", "By :", 50);
    edtDate_ = edit("edtDate", "Date :", 50);
    memRemarks_ = new QPlainTextEdit(group);
    memRemarks_->setObjectName("memRemarks");
    // Four text lines plus a margin: with 15-pixel line spacing the box is 15 × 4 + 12 = 72 pixels
    // high.
    memRemarks_->setFixedHeight(memRemarks_->fontMetrics().lineSpacing() * 4 + 12);
    form->addRow("Remarks :", memRemarks_);
    edtDesc_ = edit("edtDesc", "Voyage Desc. :", 150);
    v->addWidget(group);
    v->addWidget(OkCancelButtons(this));
}

void TdlgVoyageInfo::showEvent(QShowEvent* e) {
    const kv::VoyageInfoFields f = kv::LoadVoyageInfo(load_);
    edtVoyageNo_->setText(QS(f.VoyageNo));
    edtFrom_->setText(QS(f.From));
    edtTo_->setText(QS(f.To));
    edtBy_->setText(QS(f.By));
    edtDate_->setText(QS(f.Date));
    memRemarks_->setPlainText(QS(f.Remarks));
    edtDesc_->setText(QS(f.Desc));
    QDialog::showEvent(e);
}

// The brace order must match the members of VoyageInfoFields, the same order showEvent reads them
// in, with Remarks before Desc.
kv::VoyageInfoFields TdlgVoyageInfo::Fields() const {
    return {edtVoyageNo_->text().toStdString(), edtFrom_->text().toStdString(), edtTo_->text().toStdString(),
            edtBy_->text().toStdString(),       edtDate_->text().toStdString(), memRemarks_->toPlainText().toStdString(),
            edtDesc_->text().toStdString()};
}

}  // namespace kvui
