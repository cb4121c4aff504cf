/*
 * Shows the ship information dialog: a group of vessel particulars and a read-only displacement
 * grid on the left, a group of variables on the right, all filled from the data kv::ShipInfoDialog
 * builds from the state. Rebuild runs in the constructor and again on each showing, so every
 * showing reflects the state at that moment.
 */
#include "ui/ShipInfoDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/forms/ShipInfoDialog.h"
#include <QDialogButtonBox>

#include "ui/DialogParts.h"
#include "ui/GridModel.h"

namespace kvui {

TdlgShipInfo::TdlgShipInfo(const kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("dlgShipInfo");
    setWindowTitle(kv::ShipInfoCaption);
    // Particulars above the weight groups on the left, the results on the right.
    auto* v = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    vessel_ = new PanelGroup("Vessel Information", this);
    vessel_->setObjectName("grpVessel");
    variables_ = new PanelGroup("Variables", this);
    variables_->setObjectName("grpVariables");
    left->addWidget(vessel_);
    auto* disp = new QGroupBox("Displacement", this);
    auto* dv = new QVBoxLayout(disp);
    grid_ = new GridView("grdDisplacement", disp);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->setMinimumWidth(640);
    dv->addWidget(grid_);
    left->addWidget(disp, 1);
    columns->addLayout(left, 1);
    columns->addWidget(variables_, 0, Qt::AlignTop);
    v->addLayout(columns, 1);
    v->addWidget(OkCancelButtons(this));
    Rebuild();  // the rows exist before the first showing lays them out
    // The width follows the size hint while a height of 0 leaves the layout's minimum height in
    // force.
    resize(sizeHint().width(), 0);
}

void TdlgShipInfo::Rebuild() {
    const kv::ShipInfoData d = kv::ShipInfoDialog(state_);
    vessel_->SetPanels(d.Vessel);
    variables_->SetPanels(d.Variables);
    grid_->SetGrid(d.Grid);
    const int rows = grid_->Model()->rowCount();
    // Each row is reset to the default height, then the separator row, counted with the fixed
    // rows, gets 2 pixels: SeparatorRow 5 with 1 fixed row shrinks model row 4; a separator among
    // the fixed rows is left alone.
    for (int r = 0; r < rows; ++r) grid_->setRowHeight(r, grid_->verticalHeader()->defaultSectionSize());
    if (d.SeparatorRow >= d.Grid.FixedRows) grid_->setRowHeight(d.SeparatorRow - d.Grid.FixedRows, 2);
    // Every row in view: the grid is as high as its rows.
    int height = grid_->horizontalHeader()->sizeHint().height() + 2 * grid_->frameWidth();
    for (int r = 0; r < rows; ++r) height += grid_->rowHeight(r);
    grid_->setMinimumHeight(height);
}

void TdlgShipInfo::showEvent(QShowEvent* e) {
    Rebuild();
    QDialog::showEvent(e);
}

}  // namespace kvui
