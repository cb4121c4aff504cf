#include "ui/ContainerListDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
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
    count_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    count_->setFont(QFont("Monospace"));
    count_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(count_);
    grid_ = new GridView("grdList", this);
    grid_->verticalHeader()->setDefaultSectionSize(21);
    grid_->Model()->SetEditFunction([this](int row, int col, const std::string& text) { return EditCell(row, col, text); });
    layout->addWidget(grid_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* discharge = buttons->addButton("Discharge", QDialogButtonBox::ActionRole);
    discharge->setObjectName("btnDischarge");
    connect(discharge, &QPushButton::clicked, this, &TdlgContList::Discharge);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgContList::Ok);
    layout->addWidget(buttons);
    list_.Fill(state_, hits);
    Refresh();
}

void TdlgContList::Refresh() {
    count_->SetGrid(kv::ContainerCountGridData(list_));
    const int rows = count_->Model()->rowCount();
    count_->setFixedHeight(count_->horizontalHeader()->sizeHint().height() + rows * count_->verticalHeader()->defaultSectionSize() +
                           2 * count_->frameWidth() + 2);
    grid_->SetGrid(kv::ContainerListGridData(list_));
}

bool TdlgContList::EditCell(int row, int col, const std::string& text) {
    const bool accepted = list_.EditCell(row - 1, col, text);
    if (accepted) grid_->SetGrid(kv::ContainerListGridData(list_));
    return accepted;
}

void TdlgContList::Discharge() {
    const kv::DischargeOutcome out = list_.Discharge(state_, MessagesOf(state_));
    if (!out.discharged.empty()) discharged_ = true;
    Refresh();
}

void TdlgContList::Ok() {
    if (!list_.Ok(state_, MessagesOf(state_)).empty()) writtenBack_ = true;
    accept();
}

}  // namespace kvui
