/*
 * The dialog shows the allowable cargo mass limits for one hold or for two adjacent holds, as a
 * grid over a chart. kv::CargoMassDialog computes both from the state for the chosen kind and
 * hold. A change of kind also rebuilds the hold selector, while a change of hold only recomputes.
 * The draft and mass under the chart cursor appear in two read-outs.
 */
#include "ui/CargoMassDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>

#include "app/forms/CargoMassDialog.h"
#include "ui/ChartView.h"
#include <QDialogButtonBox>

#include "ui/DialogParts.h"
#include "ui/GridModel.h"

namespace kvui {

TdlgCgoMass::TdlgCgoMass(kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("dlgCgoMass");
    setWindowTitle("Max and Min allowable mass of cargo");
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* kind = new QGroupBox(this);
    kind->setObjectName("rgpKind");
    auto* kh = new QHBoxLayout(kind);
    rgpKind_ = new QButtonGroup(this);
    int id = 0;
    // Button ids 0 and 1 are the kind passed to kv::CargoMassDialog: 0 for one hold, 1 for two
    // adjacent holds.
    for (const char* caption : {"One Hold", "Two Adjacent Holds"}) {
        auto* b = new QRadioButton(caption, kind);
        rgpKind_->addButton(b, id++);
        kh->addWidget(b);
    }
    rgpKind_->button(0)->setChecked(true);
    cboHold_ = new QComboBox(this);
    cboHold_->setObjectName("cboHold");
    cboHold_->setMinimumContentsLength(16);
    top->addWidget(kind);
    top->addWidget(cboHold_);
    top->addStretch(1);
    // The draft and mass under the mouse in the chart.
    auto panel = [&](const char* name, const char* caption) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for "00000.000" plus 8 pixels.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance("00000.000") + 8);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        top->addWidget(new QLabel(caption, this));
        top->addWidget(l);
        return l;
    };
    pnlCurDraft_ = panel("pnlCurDraft", "Draft (m)");
    pnlCurWeight_ = panel("pnlCurWeight", "Mass (t)");
    v->addLayout(top);
    auto* split = new QSplitter(Qt::Vertical, this);
    grid_ = new GridView("grdCgoMass", split);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chart_ = new ChartView("pbCgoMass", split);
    chart_->setMinimumHeight(280);
    split->addWidget(grid_);
    split->addWidget(chart_);
    v->addWidget(split, 1);
    v->addWidget(OkCancelButtons(this, false));
    connect(chart_, &ChartView::CursorMoved, this, &TdlgCgoMass::ShowCursor);
    // A new kind changes the rows, so the hold selector is refilled; a new hold keeps them.
    connect(rgpKind_, &QButtonGroup::idClicked, this, [this] { Rebuild(true); });
    connect(cboHold_, &QComboBox::currentIndexChanged, this, [this] { Rebuild(false); });
    resize(820, 720);
}

void TdlgCgoMass::showEvent(QShowEvent* e) {
    Rebuild(true);
    QDialog::showEvent(e);
}

void TdlgCgoMass::ShowCursor(const QPoint& pixel) {
    kv::CargoMassCursor c;
    // The cursor is read against the first plot only; with no plot, the default CargoMassCursor is
    // shown.
    if (!chart_->Plots().empty()) c = kv::CargoMassCursorAt(chart_->Plots().front(), pixel.x(), pixel.y());
    pnlCurDraft_->setText(QS(c.Draft));
    pnlCurWeight_->setText(QS(c.Weight));
}

void TdlgCgoMass::Rebuild(bool rows) {
    const int kind = rgpKind_->checkedId();
    // An empty selector gives index -1, clamped to 0.
    const int selected = std::max(0, cboHold_->currentIndex());
    kv::CargoMassDialogData d = kv::CargoMassDialog(state_, kind, selected);
    if (rows) {
        // The hold selector follows the rows of the grid.
        const QSignalBlocker block(cboHold_);
        cboHold_->clear();
        for (size_t r = size_t(d.Grid.FixedRows); r < d.Grid.Cells.size(); ++r)
            if (!d.Grid.Cells[r].empty()) cboHold_->addItem(QS(d.Grid.Cells[r][kv::CargoMassName]));
        // The old index is kept if it still exists, else the last hold is chosen. For example,
        // index 5 with three holds becomes 2, and the data is recomputed for 2 because d was built
        // for 5.
        cboHold_->setCurrentIndex(cboHold_->count() > 0 ? std::min(selected, cboHold_->count() - 1) : -1);
        if (cboHold_->currentIndex() >= 0 && cboHold_->currentIndex() != selected)
            d = kv::CargoMassDialog(state_, kind, cboHold_->currentIndex());
    }
    // The grid under its headings.
    kv::GridData grid = d.Grid;
    grid.Cells.insert(grid.Cells.begin(), {"Hold", "Draft (m)", "Minimum (t)", "Mass (t)", "Maximum (t)", "Judgement"});
    // Red and Styles get a blank heading row only when present, so their rows stay aligned with
    // Cells.
    if (!grid.Red.empty()) grid.Red.insert(grid.Red.begin(), std::vector<bool>(6));
    if (!grid.Styles.empty()) grid.Styles.insert(grid.Styles.begin(), std::vector<kv::CellStyle>(6));
    grid.FixedRows = 1;
    grid.ColWidths = {110, 70, 90, 90, 90, 80};
    grid_->SetGrid(grid);
    // The two allowable curves are this chart's curves.
    kv::ChartData chart = d.Chart;
    // When the data has no curves, its two limit curves are drawn as the curves. std::exchange
    // empties Limits so they are not drawn a second time.
    if (chart.Curves.empty()) chart.Curves = std::exchange(chart.Limits, {});
    chart_->SetChart(chart);
}

}  // namespace kvui
