/*
 * Shows the given IMDG conflicts in a read-only grid with a single OK button. BuildConflictGrid
 * turns the list into rows, ConflictGridData turns those rows into grid data, and Grid() gives
 * callers the view.
 */
#include "ui/ImdgConflictDialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/forms/ContainerDialogGrids.h"
#include "ui/GridModel.h"

namespace kvui {

TdlgIMDGConflict::TdlgIMDGConflict(const std::vector<kv::ImdgConflict>& conflicts, QWidget* parent)
    : QDialog(parent) {
    setObjectName("dlgIMDGConflict");
    setWindowTitle("IMDGConflict View : IMDG Amendment 33");
    resize(900, 420);
    auto* layout = new QVBoxLayout(this);
    grid_ = new GridView("grdConflict", this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->SetGrid(kv::ConflictGridData(kv::BuildConflictGrid(conflicts)));
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace kvui
