#include "ui/ImdgSegregationDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/forms/ContainerDialogGrids.h"
#include "containers/SegregationTable.h"
#include "ui/GridModel.h"

namespace kvui {

TdlgIMDGSeg::TdlgIMDGSeg(QWidget* parent) : QDialog(parent) {
    setObjectName("dlgIMDGSeg");
    setWindowTitle("IMDG Segregation");
    resize(1100, 700);
    auto* layout = new QVBoxLayout(this);
    grid_ = new GridView("grdSeg", this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setMinimumSectionSize(0);
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    Layout();
}

void TdlgIMDGSeg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Layout();
}

void TdlgIMDGSeg::Layout() {
    const QSize area = grid_->viewport()->size();
    const int headerHeight = grid_->horizontalHeader()->height();
    const kv::SegregationGrid seg = kv::BuildSegregationGrid(area.width(), area.height() + headerHeight);
    grid_->SetGrid(kv::SegregationGridData(seg));
    for (int c = 0; c < int(seg.ColumnWidths.size()); ++c) grid_->setColumnHidden(c, seg.ColumnWidths[size_t(c)] == 0);
    for (int r = 1; r < int(seg.RowHeights.size()); ++r) {
        const int h = seg.RowHeights[size_t(r)];
        grid_->setRowHidden(r - 1, h == 0);
        if (h > 0) grid_->setRowHeight(r - 1, std::max(h, grid_->fontMetrics().height() + 2));
    }
}

}  // namespace kvui
