/*
 * Shows the IMDG segregation table sized to fit the dialog without scrolling. Its view reports
 * each resize through Resized. Layout then asks BuildSegregationGrid for cell sizes that fill the
 * viewport, reloads the model, and sets each column width and row height. It hides the classes
 * that SegregationClassHidden names.
 */
#include "ui/ImdgSegregationDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <QVBoxLayout>

#include "app/forms/ContainerDialogGrids.h"
#include "containers/SegregationTable.h"
#include "ui/GridModel.h"

namespace kvui {

namespace {

// A table view that says when its size changed, so that the class columns
// share the width it has.
class SegregationView : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void()> Resized;

protected:
    void resizeEvent(QResizeEvent* e) override {
        // The base handler runs first so the viewport already has its new size when Layout reads
        // it.
        QTableView::resizeEvent(e);
        if (Resized) Resized();
    }
};

}  // namespace

TdlgIMDGSeg::TdlgIMDGSeg(QWidget* parent) : QDialog(parent) {
    setObjectName("dlgIMDGSeg");
    setWindowTitle("IMDG Segregation");
    resize(1380, 720);
    auto* layout = new QVBoxLayout(this);
    auto* view = new SegregationView(this);
    grid_ = view;
    grid_->setObjectName("grdSeg");
    model_ = new GridModel(grid_);
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->setWordWrap(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Zero minimum section sizes let the computed sizes go below the style's default minimum.
    grid_->verticalHeader()->setMinimumSectionSize(0);
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    view->Resized = [this] { Layout(); };
    Layout();
}

void TdlgIMDGSeg::Layout() {
    // The class columns share the view's width; no scroll bars needed.
    const QSize area = grid_->viewport()->size();
    const int headerHeight = grid_->horizontalHeader()->height();
    // The height passed covers the horizontal header as well as the viewport.
    const kv::SegregationGrid seg = kv::BuildSegregationGrid(area.width(), area.height() + headerHeight);
    model_->SetGrid(kv::SegregationGridData(seg));
    for (int c = 0; c < int(seg.ColumnWidths.size()); ++c) {
        // Columns 0 and 1 are never hidden. Column c from 2 on is class c - 2, so column 5 is
        // class 3. Shown columns are at least 8 pixels wide.
        const bool hidden = c >= 2 && kv::SegregationClassHidden(c - 2);
        grid_->setColumnHidden(c, hidden);
        if (!hidden) grid_->setColumnWidth(c, std::max(seg.ColumnWidths[size_t(c)], 8));
    }
    for (int r = 1; r < int(seg.RowHeights.size()); ++r) {
        const bool hidden = kv::SegregationClassHidden(r - 1);
        grid_->setRowHidden(r - 1, hidden);
        // Row entry r sets view row r - 1, which is class r - 1; entry 0 sets no row. Heights
        // never drop below one text line plus 2 pixels.
        if (!hidden) grid_->setRowHeight(r - 1, std::max(seg.RowHeights[size_t(r)], grid_->fontMetrics().height() + 2));
    }
}

}  // namespace kvui
