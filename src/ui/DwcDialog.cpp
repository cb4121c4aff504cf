/*
 * Qt window over kv::DwcDialog: a list of constant set names beside the selected set's code, memo
 * and value grid. Every edit goes to the logic object (Add, Update, Delete, SetCell, Paste), and
 * the widgets are then refilled from it. showEvent activates the logic with state_.DwcList each
 * time the dialog appears, before filling the list and fields. StoreList hands the working list to
 * the logic's Ok together with the dwc.code path under the project directory. Messages go to the
 * state's sink, or to the dialog's own Qt sink when the state has none.
 */
#include "ui/DwcDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QMenu>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QDialogButtonBox>

#include "ui/DialogParts.h"
#include "ui/GridModel.h"

namespace kvui {

TdlgSetDWC::TdlgSetDWC(kv::KvState& state, kv::DwcDialog& logic, QWidget* parent)
    : QDialog(parent), state_(state), logic_(logic) {
    setObjectName("dlgSetDWC");
    setWindowTitle("Define Deadweight Constant");
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    lstDWC_ = new QListWidget(this);
    lstDWC_->setObjectName("lstDWC");
    lstDWC_->setFixedWidth(130);
    h->addWidget(lstDWC_);
    auto* group = new QGroupBox("Deadweight constant condition", this);
    auto* g = new QGridLayout(group);
    edtCode_ = new QLineEdit(group);
    edtCode_->setObjectName("edtCode");
    edtCode_->setMaxLength(10);
    memRemark_ = new QPlainTextEdit(group);
    memRemark_->setObjectName("memRemark");
    memRemark_->setFixedHeight(memRemark_->fontMetrics().lineSpacing() * 2 + 12);
    grdDWC_ = new GridView("grdDWC", group);
    // Grid row 1 maps to item 0. A cell the logic rejects returns false, and the grid is not
    // redrawn.
    grdDWC_->Model()->SetEditFunction([this](int row, int col, const std::string& text) {
        // Item rows follow the heading row; value columns follow "NO" and the name.
        if (!logic_.SetCell(row - 1, col - kv::DwcDialog::GridFixedColumns, text)) return false;
        ShowGrid();
        return true;
    });
    // The grid's pop-up menu: "Copy" and "Paste".
    grdDWC_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lives on the stack, and exec blocks until it closes. The request point is mapped
    // through the grid's viewport to screen coordinates.
    connect(grdDWC_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(grdDWC_);
        menu.setObjectName("pmDWC");
        connect(menu.addAction("Copy"), &QAction::triggered, this, &TdlgSetDWC::CopyCells);
        connect(menu.addAction("Paste"), &QAction::triggered, this, &TdlgSetDWC::PasteCells);
        menu.exec(grdDWC_->viewport()->mapToGlobal(at));
    });
    g->addWidget(new QLabel("Code"), 0, 0);
    g->addWidget(edtCode_, 0, 1);
    g->addWidget(new QLabel("Memo"), 1, 0);
    g->addWidget(memRemark_, 1, 1);
    g->addWidget(grdDWC_, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    h->addWidget(group, 1);
    v->addLayout(h, 1);

    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Add", "Update", "Delete"}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("btn") + caption);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, which = std::string(caption)] {
            const std::string name = edtCode_->text().toStdString();
            const std::string memo = memRemark_->toPlainText().toStdString();
            kv::CodeDialogFocus f = kv::CodeDialogFocus::None;
            // Delete yields no focus request, so f stays None for it.
            if (which == "Add") f = logic_.Add(name, memo, Messages());
            else if (which == "Update") f = logic_.Update(name, memo, Messages());
            else logic_.Delete(name);
            FillList();
            // When Add or Update ask for focus, the code edit gets it and the fields are not
            // refilled, so the user's typed code and memo stay in place. Otherwise the selected
            // set is redrawn.
            if (f == kv::CodeDialogFocus::None) ShowSet();
            else edtCode_->setFocus();
        });
    }
    buttons->addStretch(1);
    buttons->addWidget(OkCancelButtons(this));
    v->addLayout(buttons);

    connect(lstDWC_, &QListWidget::currentRowChanged, this, [this](int r) {
        // r is -1 while the list is empty. A row that the logic already has selected is ignored,
        // so the fields are not overwritten.
        if (r < 0 || r == logic_.Selected()) return;
        logic_.Select(r);
        ShowSet();
    });
    resize(760, 520);
}

void TdlgSetDWC::showEvent(QShowEvent* e) {
    // The logic is activated with the stored list on every showing, before the list and fields are
    // filled from it.
    logic_.Activate(state_.DwcList);
    FillList();
    ShowSet();
    QDialog::showEvent(e);
}

void TdlgSetDWC::FillList() {
    // currentRowChanged is blocked while the list is rebuilt, so clear() and setCurrentRow don't
    // reach the selection handler and select again in the logic.
    const QSignalBlocker block(lstDWC_);
    lstDWC_->clear();
    for (const std::string& name : logic_.ListedNames()) lstDWC_->addItem(QS(name));
    lstDWC_->setCurrentRow(logic_.Selected());
}

void TdlgSetDWC::ShowSet() {
    edtCode_->setText(QS(logic_.Code()));
    memRemark_->setPlainText(QS(logic_.Memo()));
    ShowGrid();
}

void TdlgSetDWC::CopyCells() {
    const kv::GridSelection sel = grdDWC_->SelectedBlock();
    // Nothing is copied when no cells are selected.
    if (!sel.Empty()) QApplication::clipboard()->setText(QS(logic_.Copy(sel)));
}

void TdlgSetDWC::PasteCells() {
    const QModelIndex at = grdDWC_->currentIndex();
    if (!at.isValid()) return;
    // The model turns the view row into a data row. The column goes to the logic unchanged.
    const int row = grdDWC_->Model()->DataRow(at.row());
    // The grid is redrawn only when Paste returns a count above zero.
    if (logic_.Paste(row, at.column(), QApplication::clipboard()->text().toStdString()) > 0) ShowGrid();
}

void TdlgSetDWC::ShowGrid() { grdDWC_->SetGrid(logic_.Grid()); }

kv::MessageSink& TdlgSetDWC::Messages() {
    if (kv::MessageSink* m = state_.Messages()) return *m;
    return sink_;
}

void TdlgSetDWC::StoreList() { logic_.Ok(state_.DwcList, state_.ExePath + state_.ProjectDir + "dwc.code"); }

}  // namespace kvui
