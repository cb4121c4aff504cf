/*
 * Three read-only dialogs that show panels computed from the state: propeller immersion, air draft
 * and visibility. Each builds its panels in the constructor and rebuilds them on every show, so a
 * reopened dialog reflects the latest calculation. The air draft dialog also edits two
 * caller-owned inputs, recomputing its panels on each keystroke.
 */
#include "ui/AuxiliaryDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "calc/Auxiliary.h"
#include <QDialogButtonBox>

#include "model/ViewData.h"
#include "ui/DialogParts.h"

namespace kvui {

namespace {

// Sets the name and caption and gives the dialog a vertical layout holding one PanelGroup. Callers
// then reach that same layout through layout() to add their buttons below the panels, or inputs
// above them.
PanelGroup* SetUp(QDialog* d, const char* name, const char* caption, const char* group) {
    d->setObjectName(name);
    d->setWindowTitle(caption);
    auto* v = new QVBoxLayout(d);
    auto* panels = new PanelGroup(group, d);
    v->addWidget(panels);
    return panels;
}

}  // namespace

TdlgPropImm::TdlgPropImm(const kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    panels_ = SetUp(this, "dlgPropImm", "Propeller Immersion", "Propeller Informations");
    layout()->addWidget(OkCancelButtons(this, false));
    panels_->SetPanels(kv::PropImmPanels(state_));
}

void TdlgPropImm::showEvent(QShowEvent* e) {
    panels_->SetPanels(kv::PropImmPanels(state_));
    QDialog::showEvent(e);
}

TdlgAirDraft::TdlgAirDraft(const kv::KvState& state, kv::Extended& distX, kv::Extended& heightY, QWidget* parent)
    : QDialog(parent), state_(state), distX_(distX), heightY_(heightY) {
    panels_ = SetUp(this, "dlgAirDraft", "Air Draft", "Variable");
    auto* inputs = new QWidget(this);
    auto* g = new QGridLayout(inputs);
    g->setContentsMargins(0, 0, 0, 0);
    const QString unit = QS(state.Units.UnitNames[kv::UnitLength]);
    edtDistX_ = new NumberEdit("edtDistX", "0.000", inputs);
    edtHeightY_ = new NumberEdit("edtHeightY", "0.000", inputs);
    g->addWidget(new QLabel("Distance from AP to the relevant point"), 0, 0);
    g->addWidget(edtDistX_, 0, 1);
    g->addWidget(new QLabel(unit), 0, 2);
    g->addWidget(new QLabel("Height above BL to the relevant point"), 1, 0);
    g->addWidget(edtHeightY_, 1, 1);
    g->addWidget(new QLabel(unit), 1, 2);
    // Index 0 puts the two inputs above the panels that SetUp already added.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, inputs);
    layout()->addWidget(OkCancelButtons(this, false));
    // Either edit re-reads both fields into the caller's variables, so the panels always use the
    // current pair.
    for (NumberEdit* e : {edtDistX_, edtHeightY_})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // A text that is not (yet) a number keeps the last value.
            edtDistX_->Value(distX_);
            edtHeightY_->Value(heightY_);
            Refresh();
        });
    Refresh();
}

void TdlgAirDraft::showEvent(QShowEvent* e) {
    // The editors are loaded from the caller's values on each show, so values typed in an earlier
    // showing reappear.
    edtDistX_->SetValue(distX_);
    edtHeightY_->SetValue(heightY_);
    Refresh();
    QDialog::showEvent(e);
}

void TdlgAirDraft::Refresh() { panels_->SetPanels(kv::AirDraftPanels(state_, distX_, heightY_)); }

TdlgVisibility::TdlgVisibility(const kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    panels_ = SetUp(this, "dlgVisibility", "Visibility Information", "Variable");
    layout()->addWidget(OkCancelButtons(this, false));
    panels_->SetPanels(kv::VisibilityPanels(state_));
}

void TdlgVisibility::showEvent(QShowEvent* e) {
    panels_->SetPanels(kv::VisibilityPanels(state_));
    QDialog::showEvent(e);
}

}  // namespace kvui
