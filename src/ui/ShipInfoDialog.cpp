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
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    vessel_ = new PanelGroup("Vessel Information", this);
    vessel_->setObjectName("grpVessel");
    variables_ = new PanelGroup("Variables", this);
    variables_->setObjectName("grpVariables");
    top->addWidget(vessel_, 1, Qt::AlignTop);
    top->addWidget(variables_, 1);
    v->addLayout(top);
    auto* disp = new QGroupBox("Displacement", this);
    auto* dv = new QVBoxLayout(disp);
    grid_ = new GridView("grdDisplacement", disp);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dv->addWidget(grid_);
    v->addWidget(disp, 1);
    v->addWidget(OkCancelButtons(this));
    Rebuild();  // the rows exist before the first showing lays them out
    resize(900, 760);
}

void TdlgShipInfo::Rebuild() {
    const kv::ShipInfoData d = kv::ShipInfoDialog(state_);
    vessel_->SetPanels(d.Vessel);
    variables_->SetPanels(d.Variables);
    grid_->SetGrid(d.Grid);
    const int rows = grid_->Model()->rowCount();
    for (int r = 0; r < rows; ++r) grid_->setRowHeight(r, grid_->verticalHeader()->defaultSectionSize());
    if (d.SeparatorRow >= d.Grid.FixedRows) grid_->setRowHeight(d.SeparatorRow - d.Grid.FixedRows, 2);
}

void TdlgShipInfo::showEvent(QShowEvent* e) {
    Rebuild();
    QDialog::showEvent(e);
}

}  // namespace kvui
