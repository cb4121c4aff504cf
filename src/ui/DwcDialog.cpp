#include "ui/DwcDialog.h"

#include <QGridLayout>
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

namespace {

// Grid columns before the values: "NO" and "Constant Items".
constexpr int FixedColumns = 2;

}  // namespace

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
    grdDWC_->Model()->SetEditFunction([this](int row, int col, const std::string& text) {
        // Item rows follow the heading row; value columns follow "NO" and the name.
        if (!logic_.SetCell(row - 1, col - FixedColumns, text)) return false;
        ShowGrid();
        return true;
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
            if (which == "Add") f = logic_.Add(name, memo, Messages());
            else if (which == "Update") f = logic_.Update(name, memo, Messages());
            else logic_.Delete(name);
            FillList();
            if (f == kv::CodeDialogFocus::None) ShowSet();
            else edtCode_->setFocus();
        });
    }
    buttons->addStretch(1);
    buttons->addWidget(OkCancelButtons(this));
    v->addLayout(buttons);

    connect(lstDWC_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r < 0 || r == logic_.Selected()) return;
        logic_.Select(r);
        ShowSet();
    });
    resize(760, 520);
}

void TdlgSetDWC::showEvent(QShowEvent* e) {
    logic_.Activate(state_.DwcList);
    FillList();
    ShowSet();
    QDialog::showEvent(e);
}

void TdlgSetDWC::FillList() {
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

void TdlgSetDWC::ShowGrid() {
    kv::GridData grid;
    grid.FixedRows = 1;
    grid.ColWidths = {30, 150, 60, 60, 60, 60, 60};
    std::vector<std::string> head;
    for (std::string h : logic_.Headings()) {
        // The heading's line break is LF CR; the grid breaks the line at the LF.
        std::erase(h, '\r');
        head.push_back(h);
    }
    grid.Cells.push_back(head);
    const auto& names = logic_.ItemNames();
    const auto& rows = logic_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> r{std::to_string(i + 1), i < names.size() ? names[i] : std::string()};
        r.insert(r.end(), rows[i].begin(), rows[i].end());
        grid.Cells.push_back(r);
    }
    const kv::DwcDialog::Row total = logic_.TotalRow();
    std::vector<std::string> last{"", "CONSTANT TOTAL"};
    last.insert(last.end(), total.begin(), total.end());
    grid.Cells.push_back(last);
    for (size_t r = 1; r < grid.Cells.size(); ++r)
        for (size_t c = 0; c < grid.Cells[r].size(); ++c) {
            kv::CellStyle& st = grid.SetStyle(r, c);
            st.Align = c == 1 ? kv::CellAlign::Left : kv::CellAlign::Right;
            st.Editable = c >= size_t(FixedColumns) && r + 1 < grid.Cells.size();
        }
    grdDWC_->SetGrid(grid);
}

kv::MessageSink& TdlgSetDWC::Messages() {
    if (kv::MessageSink* m = state_.Messages()) return *m;
    return sink_;
}

void TdlgSetDWC::StoreList() { logic_.Ok(state_.DwcList, state_.ExePath + state_.ProjectDir + "dwc.code"); }

}  // namespace kvui
