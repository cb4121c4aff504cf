/*
 * Builds the hydrostatic table dialog, with the key inputs on top and a splitter below holding the
 * table grid and the curve of one item. The lists from HydroDialogCreate fill the combos once, at
 * construction. Calc reads the inputs into results_. ShowTable redraws both the grid and the curve
 * for the layer picked in the trim combo, and hands results_ to the grid. A change of trim layer
 * or item, and each Calc, ends in ShowTable.
 */
#include "ui/HydroTableDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "ui/ChartView.h"
#include <QDialogButtonBox>

#include "ui/DialogParts.h"
#include "ui/GridModel.h"

namespace kvui {

// The signal connections are made only after every widget exists. Filling the combos and setting
// their index emit currentIndexChanged, which would otherwise reach ShowTable before grdHydro_ and
// curve_ are created.
TdlgHydroTable::TdlgHydroTable(kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("dlgHydroTable");
    setWindowTitle("Hydrostatic Table");
    const kv::HydroDialogLists lists = kv::HydroDialogCreate(state.ShipInfo);

    auto* v = new QVBoxLayout(this);
    auto* keys = new QGroupBox(this);
    auto* g = new QGridLayout(keys);
    cboTrim_ = new QComboBox(keys);
    cboTrim_->setObjectName("cboTrim");
    for (const std::string& t : lists.TrimItems) cboTrim_->addItem(QS(t));
    cboTrim_->setEnabled(lists.TrimEnabled);
    edtTrim_ = new NumberEdit("edtTrim", "0.000", keys);
    edtTrim_->SetValue(0);
    // The trim typed starts at the layer shown.
    if (lists.TrimEnabled && cboTrim_->count() > 0) edtTrim_->setText(cboTrim_->currentText());
    edtTrim_->setEnabled(lists.TrimEnabled);
    rdoDraft_ = new QRadioButton("Draft", keys);
    rdoDraft_->setObjectName("rdoDraft");
    rdoDisp_ = new QRadioButton("Displacement", keys);
    rdoDisp_->setObjectName("rdoDisp");
    edtDraft_ = new NumberEdit("edtDraft", "0.000", keys);
    edtDisp_ = new NumberEdit("edtDisp", "0.0", keys);
    edtDraft_->SetValue(0);
    edtDisp_->SetValue(0);
    auto* calc = new QPushButton("Calc", keys);
    calc->setObjectName("btnCalc");
    cboItem_ = new QComboBox(keys);
    cboItem_->setObjectName("cboItem");
    for (const std::string& i : lists.Items) cboItem_->addItem(QS(i));
    cboItem_->setCurrentIndex(lists.ItemIndex);
    cboItem_->setEnabled(lists.ItemEnabled);
    g->addWidget(new QLabel("Trim"), 0, 0);
    g->addWidget(cboTrim_, 0, 1);
    g->addWidget(edtTrim_, 0, 2);
    g->addWidget(rdoDraft_, 1, 0);
    g->addWidget(edtDraft_, 1, 1);
    g->addWidget(rdoDisp_, 2, 0);
    g->addWidget(edtDisp_, 2, 1);
    // Calc spans rows 1 and 2, beside both key edits; column 5 takes the spare width so the keys
    // stay packed to the left.
    g->addWidget(calc, 1, 2, 2, 1);
    g->addWidget(new QLabel("Item"), 0, 3);
    g->addWidget(cboItem_, 0, 4);
    g->setColumnStretch(5, 1);
    v->addWidget(keys);

    auto* split = new QSplitter(Qt::Horizontal, this);
    grdHydro_ = new GridView("grdHydro", split);
    grdHydro_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    curve_ = new ChartView("pbHydro", split);
    split->addWidget(grdHydro_);
    split->addWidget(curve_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    v->addWidget(split, 1);
    v->addWidget(OkCancelButtons(this, false));

    rdoDraft_->setChecked(true);
    // The toggled handler is not connected yet, so the starting state (draft on, displacement off)
    // is set by hand here.
    edtDisp_->setEnabled(false);
    // Only rdoDraft_ is watched. Both buttons share a parent and are auto-exclusive, so picking
    // Displacement unchecks Draft and fires this with false.
    connect(rdoDraft_, &QRadioButton::toggled, this, [this](bool byDraft) {
        edtDraft_->setEnabled(byDraft);
        edtDisp_->setEnabled(!byDraft);
    });
    connect(calc, &QPushButton::clicked, this, &TdlgHydroTable::Calc);
    connect(cboTrim_, &QComboBox::currentIndexChanged, this, [this] {
        // A disabled trim combo leaves the typed trim as it is.
        if (cboTrim_->isEnabled()) edtTrim_->setText(cboTrim_->currentText());
        ShowTable();
    });
    connect(cboItem_, &QComboBox::currentIndexChanged, this, &TdlgHydroTable::ShowTable);
    ShowTable();
    resize(1100, 700);
}

void TdlgHydroTable::Calc() {
    kv::HydroDialogInput in;
    // Each edit is read with 0 passed as the fallback. Both key values go in, and ByDraft tells
    // the calculation which one is the key.
    in.Trim = edtTrim_->ValueOr(0);
    in.ByDraft = rdoDraft_->isChecked();
    in.Draft = edtDraft_->ValueOr(0);
    in.Disp = edtDisp_->ValueOr(0);
    results_ = kv::HydroDialogCalc(state_.ShipInfo, in, state_.Tables);
    ShowTable();
}

void TdlgHydroTable::ShowTable() {
    // Combo index 0 is layer 1 and index 2 gives layer 3. An empty combo (index -1) is clamped to
    // 0 and also gives layer 1. The same layer feeds the grid and the curve.
    const int layer = std::max(0, cboTrim_->currentIndex()) + 1;
    grdHydro_->SetGrid(kv::HydroDialogGrid(state_.ShipInfo, layer, results_));
    curve_->SetChart(kv::HydroDialogCurve(state_.ShipInfo, cboItem_->currentText().toStdString(), layer, state_.Tables));
}

}  // namespace kvui
