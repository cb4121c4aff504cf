/*
 * Shows the tween-deck panel layout of the holds as a fixed-size grid, with an arrangement type
 * combo and weight, LCG and VCG totals. dialog_ holds the working layout: type changes and cell
 * double clicks go to it, and Refresh redraws the grid and totals from it. OK stores dialog_.Ok's
 * result in levels_ before accepting. Cancel rejects without calling it.
 */
#include "ui/TweenDeckDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/forms/ContainerDialogGrids.h"
#include "ui/DialogRunner.h"
#include "ui/GridModel.h"

namespace kvui {

namespace {

// Draws the bulkhead columns' captions upright, as the column is narrow.
class UprightTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // In the two bulkhead columns, the cell is filled with its background (white if none) and the
    // text is drawn rotated −90° about the cell centre. The rectangle swaps width and height so
    // the text runs along the column's length.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool upright = index.column() == kv::AftBulkheadColumn || index.column() == kv::ForeBulkheadColumn;
        if (!upright) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QVariant bg = index.data(Qt::BackgroundRole);
        p->fillRect(option.rect, bg.isValid() ? bg.value<QBrush>() : QBrush(Qt::white));
        p->save();
        p->translate(option.rect.center());
        p->rotate(-90);
        const QRect r(-option.rect.height() / 2, -option.rect.width() / 2, option.rect.height(), option.rect.width());
        p->drawText(r, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        p->restore();
    }
};

}  // namespace

TdlgTDSet::TdlgTDSet(kv::KvState& state, QWidget* parent)
    : QDialog(parent), state_(state), dialog_(kv::PanelLayout::ForShip(state.TankGroup)) {
    setObjectName("dlgTDSet");
    setWindowTitle("Tween Deck in Hold Setting");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Condition type", this));
    cboType = new QComboBox(this);
    cboType->setObjectName("cboType");
    for (int t = 0; t < kv::ArrangementTypeCount; ++t) cboType->addItem(kv::ArrangementName(t));
    top->addWidget(cboType, 1);
    layout->addLayout(top);

    grdTD = new QTableView(this);
    grdTD->setObjectName("grdTD");
    model = new GridModel(grdTD);
    grdTD->setModel(model);
    // Cells cannot be edited in place; panel status changes only through the double-click handler.
    grdTD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTD->horizontalHeader()->hide();
    grdTD->verticalHeader()->hide();
    grdTD->horizontalHeader()->setMinimumSectionSize(10);
    grdTD->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdTD->setItemDelegate(new UprightTextDelegate(grdTD));
    grdTD->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdTD->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(grdTD);
    auto* note = new QLabel("* Double click the cell to change status of panels.", this);
    layout->addWidget(note);
    auto* totals = new QHBoxLayout;
    lblWeight = new QLabel(this);
    lblWeight->setObjectName("lblWeight");
    lblLCG = new QLabel(this);
    lblLCG->setObjectName("lblLCG");
    lblVCG = new QLabel(this);
    lblVCG->setObjectName("lblVCG");
    for (QLabel* l : {lblWeight, lblLCG, lblVCG}) totals->addWidget(l);
    layout->addLayout(totals);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgTDSet::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Activate runs first because the combo's starting index is read from dialog_.Type().
    dialog_.Activate(state_);
    cboType->setCurrentIndex(dialog_.Type());
    connect(cboType, qOverload<int>(&QComboBox::activated), this, [this](int t) {
        dialog_.SetType(t);
        Refresh();
    });
    connect(grdTD, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { CellDoubleClicked(i.column(), i.row()); });

    const kv::TweenDeckGrid g = dialog_.Grid();
    // The view is sized to the grid's own widths and heights plus the frame on both sides, since
    // both scrollbars are off. For example, widths 40, 30 and 30 with a 1 px frame give 102.
    int width = 2 * grdTD->frameWidth(), height = 2 * grdTD->frameWidth();
    for (int w : g.ColumnWidths) width += w;
    for (int h : g.RowHeights) height += h;
    grdTD->setFixedSize(width, height);
    // Refresh runs first so the model has its rows and columns before spans, widths and heights
    // are set on them.
    Refresh();
    // Row 0 is merged from column 1 to the last column, and each bulkhead column is merged from
    // row 1 to the bottom.
    grdTD->setSpan(0, 1, 1, kv::TweenGridColumns - 1);
    for (int col : {kv::AftBulkheadColumn, kv::ForeBulkheadColumn}) grdTD->setSpan(1, col, kv::TweenGridRows - 1, 1);
    for (int c = 0; c < kv::TweenGridColumns; ++c) grdTD->setColumnWidth(c, g.ColumnWidths[size_t(c)]);
    for (int r = 0; r < kv::TweenGridRows; ++r) grdTD->setRowHeight(r, g.RowHeights[size_t(r)]);
}

void TdlgTDSet::Refresh() {
    model->SetGrid(kv::TweenDeckGridData(dialog_.Grid()));
    // The three texts are weight, LCG and VCG, in that order; the lengths take the unit name of
    // the current length unit.
    const std::array<std::string, 3> t = dialog_.TotalTexts(state_);
    const QString length = QString::fromStdString(state_.Units.UnitNames[kv::UnitLength]);
    lblWeight->setText("Weight : " + QString::fromStdString(t[0]) + " Mt");
    lblLCG->setText("LCG : " + QString::fromStdString(t[1]) + " " + length);
    lblVCG->setText("VCG : " + QString::fromStdString(t[2]) + " " + length);
}

void TdlgTDSet::CellDoubleClicked(int column, int row) {
    dialog_.DoubleClick(column, row, MessagesOf(state_));
    Refresh();
}

void TdlgTDSet::Ok() {
    // The result is kept in levels_ before the dialog closes, so it can be read after acceptance.
    levels_ = dialog_.Ok(state_);
    accept();
}

}  // namespace kvui
