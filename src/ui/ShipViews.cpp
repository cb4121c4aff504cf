/*
 * Builds and drives the window's ship drawings: the profile, section and plan scenes, the bay
 * strip and bay view, and the mimic-mode selected-tank box. Each SceneView gets a builder lambda
 * that asks a kv scene function for a picture of the shared state and the current view inputs at
 * repaint time. Because of that, handlers only change inputs_, bayView2_ or bay_ and then request
 * an update. Plan handlers edit inputs_.Selected and emit PlanSelectionChanged, which the
 * constructor wires to ShowSelectedTanks; bay handlers edit bayView2_.Selected. Refresh and
 * ConditionReplaced prune or drop selections that a state change left out of range, and rebuild
 * the slot list.
 */
#include "ui/ShipViews.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/BaleCargoCommands.h"
#include "app/forms/PlanViewSelection.h"
#include "calc/BalePlacement.h"
#include "app/window/LoadGrids.h"
#include "ui/GridModel.h"
#include "ui/SceneView.h"

namespace kvui {

namespace {

// Converts a std::string to a QString for every label and combo text set here.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The build order matters: BuildBayPanel creates scaleCombo_, bayStrip_ and bayView_, which the
// zoom text and ChooseBay(0) below use. BuildMimicPanel ends with ShowSelectedTanks, which reads
// inputs_ and grdSelTk_.
ShipViews::ShipViews(kv::KvState& state, kv::LoadGridEditor& editor, kv::ConditionDisplay* display, QObject* parent)
    : QObject(parent), state_(state), editor_(editor), display_(display) {
    profile_ = new SceneView("pbProfile");
    profile_->SetBuilder([this](int w, int h) { return kv::ProfileScene(state_, inputs_, w, h); });
    section_ = new SceneView("pbSection");
    section_->SetBuilder([this](int w, int h) { return kv::SectionScene(state_, inputs_, w, h); });
    BuildPlanPanel();
    BuildBayPanel();
    BuildMimicPanel();
    connect(this, &ShipViews::PlanSelectionChanged, this, &ShipViews::ShowSelectedTanks);
    // A stored bay scale of zero or less is treated as unset, and the zoom falls back to 1.0.
    bayView2_.Zoom = state_.Config.BayViewScale > 0 ? state_.Config.BayViewScale : 1.0;
    scaleCombo_->setEditText(Q(kv::ZoomText(bayView2_.Zoom)));
    // Clamps to the first bay and builds the strip and slot list; with no bays at all, bay_ stays
    // 0.
    ChooseBay(0);
}

// ---- plan -------------------------------------------------------------------

void ShipViews::BuildPlanPanel() {
    planPanel_ = new QWidget;
    planPanel_->setObjectName("pnlPlan");
    auto* v = new QVBoxLayout(planPanel_);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget;
    bar->setObjectName("rgDispCargo");
    auto* hb = new QHBoxLayout(bar);
    hb->setContentsMargins(4, 0, 4, 0);
    hb->addWidget(new QLabel(tr("Cargo Display")));
    levels_ = new QButtonGroup(this);
    // The tween-deck levels appear only when the ship option is on. Each button's id is its level
    // value, so idClicked hands SetDisplayLevel the level directly.
    std::vector<std::pair<const char*, int>> items = {{"ON DECK", kv::BaleOnDeck}};
    if (state_.ShipInfo.OptionOn(kv::OptionTweenDeckPanels)) {
        items.push_back({"1ST T/D", kv::Bale1stTD});
        items.push_back({"2ND T/D", kv::Bale2ndTD});
    }
    items.push_back({"IN HOLD", kv::BaleInHold});
    for (auto [caption, level] : items) {
        auto* b = new QRadioButton(tr(caption));
        levels_->addButton(b, level);
        hb->addWidget(b);
        if (level == kv::BaleOnDeck) b->setChecked(true);
    }
    hb->addStretch(1);
    lblPos_ = new QLabel;
    lblPos_->setObjectName("lblPos");
    hb->addWidget(lblPos_);
    connect(levels_, &QButtonGroup::idClicked, this, [this](int level) { SetDisplayLevel(level); });
    v->addWidget(bar);

    plan_ = new SceneView("pbPlan");
    plan_->SetBuilder([this](int w, int h) { return kv::PlanScene(state_, inputs_, w, h); });
    plan_->OnPress([this](const SceneView::MouseEvent& e) { PlanPress(e.Pos, e.Shift); });
    plan_->OnRelease([this](const SceneView::MouseEvent& e) { PlanRelease(e.Pos); });
    plan_->OnMove([this](const SceneView::MouseEvent& e) {
        // The cursor read-out is updated on every move; the selection is shifted only while a drag
        // started by PlanPress is under way.
        lblPos_->setText(Q(kv::PlanCursorText(state_, PlanPoint(e.Pos))));
        if (dragging_) PlanDrag(e.Pos);
    });
    // A band is drawn where a press does not pick up a bale selection to drag.
    plan_->OnBand([this](const QPoint&) { return !dragging_; },
                  [this](const QPoint& a, const QPoint& b, bool) { PlanBand(a, b); });
    plan_->OnKey([this](int key, bool) { return PlanKey(key); });
    v->addWidget(plan_, 1);
}

// The mapping is recomputed from the widget's current size on each call, so a resized plan still
// maps pixels to the right ship point.
kv::CmPoint ShipViews::PlanPoint(const QPoint& pos) const {
    const kv::ViewMapping m = kv::MapShipView(kv::ShipView::Plan, state_.ShipInfo, plan_->width(), plan_->height());
    return m.ToShip({pos.x(), pos.y()});
}

// Returns early for the same tag so the selection survives. A new tag clears it, because the
// indexes mean bale items on the bale tab and plan objects otherwise.
void ShipViews::SetTag(int tag) {
    if (tag == inputs_.Tag) return;
    inputs_.Tag = tag;
    inputs_.Selected.clear();
    plan_->update();
    emit PlanSelectionChanged();
}

// The level goes to both the drawing inputs and the editor. The matching radio button is checked
// for calls made from code; a level without a button leaves the buttons as they are.
void ShipViews::SetDisplayLevel(int level) {
    inputs_.DisplayLevel = level;
    editor_.BaleLevel = level;
    if (QAbstractButton* b = levels_->button(level)) b->setChecked(true);
    inputs_.Selected.clear();
    Refresh();
}

void ShipViews::SetPlanSelection(std::vector<int> selected) {
    inputs_.Selected = std::move(selected);
    plan_->update();
    emit PlanSelectionChanged();
}

// PressPlanSelection edits inputs_.Selected in place. The change signal is only sent when it
// returns false.
void ShipViews::PlanPress(const QPoint& pos, bool) {
    const kv::PlanPickContext ctx{inputs_.Tag, inputs_.DisplayLevel};
    const bool kept = kv::PressPlanSelection(state_, ctx, PlanPoint(pos), inputs_.Selected);
    // On the bale tab a press on a selected item starts a drag of the selection.
    dragging_ = ctx.BaleTab() && !inputs_.Selected.empty();
    // The press pixel is the origin for every drag offset until release.
    dragStart_ = pos;
    if (!kept) emit PlanSelectionChanged();
    plan_->update();
}

void ShipViews::PlanDrag(const QPoint& pos) {
    const kv::ViewMapping m = kv::MapShipView(kv::ShipView::Plan, state_.ShipInfo, plan_->width(), plan_->height());
    // Dragging and DragOffset only let the plan scene draw a shifted preview; the state is not
    // changed until release.
    inputs_.Dragging = true;
    inputs_.DragOffset = kv::DragShift(m, {dragStart_.x(), dragStart_.y()}, {pos.x(), pos.y()});
    plan_->update();
}

// The preview is cleared before the move, so the next repaint draws the items from the state. A
// release with zero shift, such as a plain click, runs no command.
void ShipViews::PlanRelease(const QPoint& pos) {
    if (!dragging_) return;
    dragging_ = false;
    inputs_.Dragging = false;
    inputs_.DragOffset = {};
    const kv::ViewMapping m = kv::MapShipView(kv::ShipView::Plan, state_.ShipInfo, plan_->width(), plan_->height());
    const kv::CmPoint d = kv::DragShift(m, {dragStart_.x(), dragStart_.y()}, {pos.x(), pos.y()});
    if (d.X == 0 && d.Y == 0) return;
    // Every placement rule is applied by the command; the cycle repaints.
    kv::MoveBaleItems(state_, inputs_.Selected, int32_t(d.X), int32_t(d.Y), state_.Messages(), display_, editor_.Request);
    plan_->update();
}

void ShipViews::PlanBand(const QPoint& a, const QPoint& b) {
    const kv::PlanPickContext ctx{inputs_.Tag, inputs_.DisplayLevel};
    kv::BandPlanSelection(state_, ctx, PlanPoint(a), PlanPoint(b), inputs_.Selected);
    plan_->update();
    emit PlanSelectionChanged();
}

// Only Delete is handled; any other key returns false, so SceneView treats it as unhandled.
bool ShipViews::PlanKey(int key) {
    if (key != Qt::Key_Delete) return false;
    return DischargeSelectedBale();
}

// Returns false only off the bale tab or with nothing selected; otherwise true, even when nothing
// was discharged. The selection is kept when nothing was discharged.
bool ShipViews::DischargeSelectedBale() {
    if (inputs_.Tag != kv::BaleGroup || inputs_.Selected.empty()) return false;
    const kv::BaleDischargeOutcome out =
        kv::DischargeBaleItems(state_, inputs_.Selected, state_.Messages(), false, display_, editor_.Request);
    if (!out.Discharged.empty()) inputs_.Selected.clear();
    plan_->update();
    emit PlanSelectionChanged();
    return true;
}

// ---- mimic mode ---------------------------------------------------------------

void ShipViews::BuildMimicPanel() {
    auto* box = new QGroupBox(tr("Tank Informations"));
    box->setObjectName("gbSelTk");
    // mimicPanel_ must stay a QGroupBox, since ShowSelectedTanks casts it back to set the title.
    mimicPanel_ = box;
    selCaption_ = nullptr;
    auto* v = new QVBoxLayout(box);
    selNames_ = new QLabel;
    selNames_->setObjectName("lblSelTks");
    selNames_->setWordWrap(true);
    v->addWidget(selNames_);
    grdSelTk_ = new GridView("grdSelTk");
    // The grid is rebuilt after every edit, whether accepted or not, so a rejected text reverts to
    // the stored value. Only Accepted reports success to the model.
    grdSelTk_->Model()->SetEditFunction([this](int row, int, const std::string& text) {
        const kv::CellResult r = editor_.EditSelectedTanks(selTanks_, row, text);
        grdSelTk_->SetGrid(kv::SelectedTankGrid(state_, selTanks_));
        return r == kv::CellResult::Accepted;
    });
    v->addWidget(grdSelTk_, 1);
    auto* buttons = new QHBoxLayout;
    // Each caption is a string literal with static storage, so the lambda can keep the pointer.
    // The buttons are named btnEmpty, btnFull and btnUpdate.
    for (const char* which : {"Empty", "Full", "Update"}) {
        auto* b = new QPushButton(tr(which));
        b->setObjectName(QString("btn") + which);
        connect(b, &QPushButton::clicked, this, [this, which] { RunMimicButton(which); });
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    box->setMinimumWidth(260);
    ShowSelectedTanks();
}

// The tank selection is rebuilt from scratch. Only tags 1 to 7 map plan outlines to tanks; indexes
// outside PlanObjects and outlines with no tank (negative) are skipped. For example, selection {2,
// 99} with 10 plan objects keeps only object 2's tank.
void ShipViews::ShowSelectedTanks() {
    selTanks_ = {};
    selTanks_.Group = inputs_.Tag;
    if (inputs_.Tag >= 1 && inputs_.Tag <= 7) {
        for (int i : inputs_.Selected) {
            if (i < 0 || size_t(i) >= state_.ShipInfo.PlanObjects.size()) continue;
            const int tank = kv::PlanOutlineTank(state_, inputs_.Tag, state_.ShipInfo.PlanObjects[size_t(i)]);
            if (tank >= 0) selTanks_.Items.push_back(tank);
        }
        if (!selTanks_.Items.empty()) kv::LoadSelectedTanks(state_, selTanks_);
    }
    const kv::PlanSelectionTexts t = kv::DescribePlanSelection(state_, inputs_.Selected);
    // An empty caption restores the default box title.
    static_cast<QGroupBox*>(mimicPanel_)->setTitle(t.Caption.empty() ? tr("Tank Informations") : Q(t.Caption));
    selNames_->setText(Q(t.Names));
    grdSelTk_->SetGrid(kv::SelectedTankGrid(state_, selTanks_));
}

// Does nothing with no tanks selected. "Update" updates the tanks, "Full" fills them, and any
// other text, "Empty" included, empties them.
void ShipViews::RunMimicButton(const std::string& which) {
    if (selTanks_.Items.empty()) return;
    if (which == "Update") editor_.UpdateSelectedTanks(selTanks_);
    else editor_.FillSelectedTanks(selTanks_, which == "Full");
    ShowSelectedTanks();
}

// ---- bay view -----------------------------------------------------------------

void ShipViews::BuildBayPanel() {
    bayPanel_ = new QWidget;
    bayPanel_->setObjectName("pnlBay");
    auto* v = new QVBoxLayout(bayPanel_);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    cboView_ = new QComboBox;
    cboView_->setObjectName("cboView");
    // Items are added in mode order, so the activated index is the mode number passed to
    // SetBayMode.
    for (const char* m : kv::BayViewModeNames()) cboView_->addItem(m);
    connect(cboView_, qOverload<int>(&QComboBox::activated), this, [this](int i) { SetBayMode(i); });
    bar->addWidget(new QLabel(tr("View")));
    bar->addWidget(cboView_);
    scaleCombo_ = new QComboBox;
    scaleCombo_->setObjectName("ScaleCombo");
    scaleCombo_->setEditable(true);
    // Typed zoom texts are not added to the list; SetZoomText writes the normalised text back into
    // the edit field.
    scaleCombo_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& z : kv::ZoomItems()) scaleCombo_->addItem(Q(z));
    connect(scaleCombo_, &QComboBox::textActivated, this, [this](const QString& t) { SetZoomText(t.toStdString()); });
    bar->addWidget(new QLabel(tr("Zoom")));
    bar->addWidget(scaleCombo_);
    lblXY_ = new QLabel;
    lblXY_->setObjectName("lblXY");
    lblXY_->setMinimumWidth(160);
    bar->addWidget(lblXY_);
    bar->addStretch(1);
    v->addLayout(bar);

    bayStrip_ = new SceneView("pbBay");
    bayStrip_->setMinimumHeight(36);
    bayStrip_->setMaximumHeight(36);
    bayStrip_->SetBuilder([this](int w, int h) { return kv::BayStripScene(state_, strip_, bay_, w, h); });
    bayStrip_->OnPress([this](const SceneView::MouseEvent& e) {
        // BayAt gives a negative value when the press hits no bay, and such presses are ignored.
        const int b = strip_.BayAt(e.Pos.x(), e.Pos.y(), bayStrip_->width(), bayStrip_->height());
        if (b >= 0) ChooseBay(b);
    });
    v->addWidget(bayStrip_);

    bayView_ = new SceneView("ivBay");
    // A copy of the view state gets its centre at paint time, so a changed stored scroll or slot
    // list is used without storing the centre.
    bayView_->SetBuilder([this](int w, int h) {
        kv::BayViewState view = bayView2_;
        view.Centre = BayCentre();
        return kv::BayScene(state_, slots_, view, w, h);
    });
    bayView_->OnPress([this](const SceneView::MouseEvent& e) { BayPress(e.Pos, e.Shift); });
    bayView_->OnMove([this](const SceneView::MouseEvent& e) { BayMove(e.Pos); });
    bayView_->OnBand([](const QPoint&) { return true; },
                     [this](const QPoint& a, const QPoint& b, bool shift) { BayBand(a, b, shift); });
    // Every release emits BaySelectionDone, whether or not the selection changed.
    bayView_->OnRelease([this](const SceneView::MouseEvent&) { emit BaySelectionDone(); });
    bayView_->OnKey([this](int key, bool shift) { return BayKey(key, shift); });
    v->addWidget(bayView_, 1);
}

// Only a stored position of exactly (0,0) counts as no scroll. Otherwise the centre is x 0 and the
// middle of the slots' height range. For example, slots 2–10 and 4–14 give lo 2 and hi 14, so the
// centre is at 8. With no slots, half the ship's depth is used.
kv::TPoint2D ShipViews::BayCentre() const {
    const auto& pos = state_.Config.BayViewPos;
    if (pos[0] != 0 || pos[1] != 0) return {double(pos[0]), double(pos[1])};
    // No stored scroll: the middle of the bay's slots.
    const kv::BayPicture pic = kv::BayPictureOf(state_);
    if (slots_.Slots.empty()) return pic.ToPicture(0, double(state_.ShipInfo.Depth) / 2);
    double lo = slots_.Slots.front().Bottom(), hi = slots_.Slots.front().Top();
    for (const kv::BaySlot& s : slots_.Slots) lo = std::min(lo, s.Bottom()), hi = std::max(hi, s.Top());
    return pic.ToPicture(0, (lo + hi) / 2);
}

void ShipViews::RebuildSlots() {
    strip_ = kv::LayoutBayStrip(state_.ContInfo);
    slots_ = kv::BuildBaySlots(state_, bay_);
    // Selected slot indexes beyond the new slot count are dropped, so BayScene and the key
    // stepping never see a stale index.
    bayView2_.Selected.erase(std::remove_if(bayView2_.Selected.begin(), bayView2_.Selected.end(),
                                            [this](int i) { return i < 0 || size_t(i) >= slots_.Slots.size(); }),
                             bayView2_.Selected.end());
}

// Clamps into the bay list: with 5 bays, 7 becomes 4 and −1 becomes 0. The selection is cleared
// before the rebuild. BayChanged is emitted even when the bay is unchanged.
void ShipViews::ChooseBay(int bay) {
    const int count = int(state_.ContInfo.bays.size());
    bay_ = count > 0 ? std::clamp(bay, 0, count - 1) : 0;
    bayView2_.Selected.clear();
    RebuildSlots();
    bayStrip_->update();
    bayView_->update();
    emit BayChanged(bay_);
}

void ShipViews::ClearBaySelection() {
    bayView2_.Selected.clear();
    bayView_->update();
}

void ShipViews::SetBayMode(int mode) {
    bayView2_.Mode = std::clamp(mode, 0, kv::BayViewModeCount - 1);
    // The mode is copied into inputs_ because the profile, section and plan builders read it from
    // there, which is why they are repainted too.
    inputs_.BayMode = bayView2_.Mode;
    // setCurrentIndex does not emit activated, so syncing the combo does not call back into
    // SetBayMode.
    if (cboView_->currentIndex() != bayView2_.Mode) cboView_->setCurrentIndex(bayView2_.Mode);
    bayView_->update();
    profile_->update();
    section_->update();
    plan_->update();
}

// ParseZoomText receives the current zoom as its fallback. The result is stored in the config as a
// float, and the normalised text and caret position are written back to the box.
void ShipViews::SetZoomText(const std::string& text) {
    const kv::ZoomEdit e = kv::ParseZoomText(text, bayView2_.Zoom);
    bayView2_.Zoom = e.Zoom;
    state_.Config.BayViewScale = float(e.Zoom);
    scaleCombo_->setEditText(Q(e.Text));
    if (QLineEdit* le = scaleCombo_->lineEdit()) le->setCursorPosition(e.Caret);
    bayView_->update();
}

void ShipViews::FitBay() {
    // The fit percentage goes through SetZoomText, so it is parsed, stored and shown like typed
    // text.
    SetZoomText(std::to_string(kv::FitBayZoomPercent(state_, slots_, bayView_->width(), bayView_->height())));
}

QString ShipViews::ZoomBoxText() const { return scaleCombo_->currentText(); }
QString ShipViews::Readout() const { return lblXY_->text(); }

void ShipViews::BayPress(const QPoint& pos, bool shift) {
    kv::BayViewState view = bayView2_;
    view.Centre = BayCentre();
    kv::PressBaySelection(slots_, kv::BayPictureOf(state_), view, bayView_->width(), bayView_->height(),
                          {double(pos.x()), double(pos.y())}, shift, bayView2_.Selected);
    bayView_->update();
}

void ShipViews::BayMove(const QPoint& pos) {
    kv::BayViewState view = bayView2_;
    view.Centre = BayCentre();
    const kv::TPoint2D m = kv::ScreenToBay(kv::BayPictureOf(state_), view, bayView_->width(), bayView_->height(),
                                           {double(pos.x()), double(pos.y())});
    lblXY_->setText(Q(kv::BayReadout(m.X, m.Y)));
}

void ShipViews::BayBand(const QPoint& a, const QPoint& b, bool) {
    kv::BayViewState view = bayView2_;
    view.Centre = BayCentre();
    // A band only adds slots not already selected, and never removes any. The shift flag is
    // ignored.
    for (int i : kv::SlotsInBand(slots_, kv::BayPictureOf(state_), view, bayView_->width(), bayView_->height(),
                                 {double(a.x()), double(a.y())}, {double(b.x()), double(b.y())}))
        if (std::find(bayView2_.Selected.begin(), bayView2_.Selected.end(), i) == bayView2_.Selected.end())
            bayView2_.Selected.push_back(i);
    bayView_->update();
}

// Up steps dy +1 and Down −1. PageUp and PageDown choose the neighbouring bay, relying on
// ChooseBay to clamp at the ends. Arrow keys return true even when StepBaySelection moves nothing,
// but the signal is only sent after a move.
bool ShipViews::BayKey(int key, bool) {
    int dx = 0, dy = 0;
    switch (key) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = 1; break;
        case Qt::Key_Down: dy = -1; break;
        case Qt::Key_PageUp: ChooseBay(bay_ - 1); return true;
        case Qt::Key_PageDown: ChooseBay(bay_ + 1); return true;
        default: return false;
    }
    if (kv::StepBaySelection(slots_, dx, dy, bayView2_.Selected)) {
        bayView_->update();
        emit BaySelectionDone();
    }
    return true;
}

// ---- refresh ----------------------------------------------------------------

void ShipViews::ConditionReplaced() {
    inputs_.Selected.clear();
    dragging_ = false;
    inputs_.Dragging = false;
    ChooseBay(bay_);
    emit PlanSelectionChanged();
}

void ShipViews::Refresh() {
    // Indexes that no longer exist after a discharge are dropped.
    const size_t limit = inputs_.Tag == kv::BaleGroup ? state_.LoadData.BaleList.size()
                                                      : state_.ShipInfo.PlanObjects.size();
    inputs_.Selected.erase(std::remove_if(inputs_.Selected.begin(), inputs_.Selected.end(),
                                          [limit](int i) { return i < 0 || size_t(i) >= limit; }),
                           inputs_.Selected.end());
    // Slots and the tank box are rebuilt before the five drawings are repainted.
    RebuildSlots();
    ShowSelectedTanks();
    for (QWidget* w : {static_cast<QWidget*>(profile_), static_cast<QWidget*>(section_),
                       static_cast<QWidget*>(plan_), static_cast<QWidget*>(bayStrip_),
                       static_cast<QWidget*>(bayView_)})
        w->update();
}

}  // namespace kvui
