/*
 * A list dialog shows the containers a search found. A fixed-height count grid sits above a
 * sortable, editable list grid, and both are filled from `list_`. Edits, "Discharge" and OK go
 * through `list_`, which records whether the condition changed. After each change the grids are
 * rebuilt: a discharge rebuilds both grids, and an edit rebuilds the list grid in its current sort
 * order.
 */
#include "ui/ContainerListDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms/ContainerDialogGrids.h"
#include "ui/DialogRunner.h"
#include "ui/GridModel.h"

namespace kvui {

TdlgContList::TdlgContList(kv::KvState& state, const std::vector<kv::SearchHit>& hits, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName("dlgContList");
    setWindowTitle("Container List");
    resize(1040, 600);
    auto* layout = new QVBoxLayout(this);
    count_ = new GridView("grdCount", this);
    // The counts are read-only, and the grid is sized in `Refresh` to show every row, so it needs
    // no vertical scroll bar.
    count_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    count_->setFont(QFont("Monospace"));
    count_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(count_);
    grid_ = new GridView("grdList", this);
    grid_->verticalHeader()->setDefaultSectionSize(21);
    // Cell edits in the list grid reach `EditCell`, whose result tells the grid whether the text
    // was taken.
    grid_->Model()->SetEditFunction([this](int row, int col, const std::string& text) { return EditCell(row, col, text); });
    grid_->horizontalHeader()->setSectionsClickable(true);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TdlgContList::SortByColumn);
    layout->addWidget(grid_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* discharge = buttons->addButton("Discharge", QDialogButtonBox::ActionRole);
    discharge->setObjectName("btnDischarge");
    connect(discharge, &QPushButton::clicked, this, &TdlgContList::Discharge);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgContList::Ok);
    layout->addWidget(buttons);
    // The list must be filled before `Refresh` builds the grids from it.
    list_.Fill(state_, hits);
    Refresh();
}

void TdlgContList::Refresh() {
    count_->SetGrid(kv::ContainerCountGridData(list_));
    const int rows = count_->Model()->rowCount();
    // The height is the header plus every row plus both frame edges, plus two spare pixels. For
    // example, a 25-pixel header, 3 rows of 30 and a 1-pixel frame give 25 + 90 + 2 + 2 = 119.
    count_->setFixedHeight(count_->horizontalHeader()->sizeHint().height() + rows * count_->verticalHeader()->defaultSectionSize() +
                           2 * count_->frameWidth() + 2);
    ShowList();
}

void TdlgContList::ShowList() {
    // The rows may have changed (a discharge refills the list): sort again.
    order_ = sortColumn_ < 0 ? std::vector<int>{} : kv::ContainerListOrder(list_, sortColumn_, ascending_);
    grid_->SetGrid(kv::ContainerListGridData(list_, order_));
}

void TdlgContList::SortByColumn(int column) {
    // Clicking a new column always starts ascending; clicking the sorted column again flips the
    // direction.
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    ShowList();
}

void TdlgContList::ResetSorting() {
    sortColumn_ = -1;
    ascending_ = true;
    ShowList();
}

void TdlgContList::keyPressEvent(QKeyEvent* e) {
    // While a sort is active, Esc only drops the sort; with no sort, it falls through and closes
    // the dialog as usual.
    if (e->key() == Qt::Key_Escape && sortColumn_ >= 0) {
        ResetSorting();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TdlgContList::EditCell(int row, int col, const std::string& text) {
    // The grid row (heading first) of the row shown, as the list counts it.
    const int shown = row - 1;
    // Grid row 1 is shown row 0. With `order_` {2, 0, 1}, it maps to list row 2. When `order_` is
    // empty (no sort), the shown row is already the list row.
    const int listRow = shown >= 0 && size_t(shown) < order_.size() ? order_[size_t(shown)] : shown;
    const bool accepted = list_.EditCell(listRow, col, text);
    // The list is shown again so that an edited value is re-sorted.
    if (accepted) ShowList();
    return accepted;
}

void TdlgContList::Discharge() {
    const kv::DischargeOutcome out = list_.Discharge(state_, MessagesOf(state_));
    // Once set, the flag stays true for the dialog's life, even if later discharges find nothing.
    if (!out.discharged.empty()) discharged_ = true;
    // Both grids are rebuilt because a discharge can change the counts as well as the rows.
    Refresh();
}

void TdlgContList::Ok() {
    // The dialog closes whether or not anything was written back.
    if (!list_.Ok(state_, MessagesOf(state_)).empty()) writtenBack_ = true;
    accept();
}

}  // namespace kvui
