// The window's ship drawings: the profile and section of the "Vessel Status"
// page, the plan beside the bale cargo grid (with its level choice and the
// mouse handling of bale items and tank outlines), and the container tab's
// bay view with its strip, mode and zoom boxes. Every drawing is built from
// the state on each repaint; Refresh after every editing cycle.
#pragma once

#include <QObject>
#include <QPoint>

#include <string>
#include <vector>

#include "app/EditCycle.h"
#include "app/window/LoadGridEditor.h"
#include "app/forms/BayViewLayout.h"
#include "app/window/BaySlots.h"
#include "app/window/ShipScenes.h"
#include "model/kvGlobal.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QWidget;

namespace kvui {

class GridView;
class SceneView;

class ShipViews : public QObject {
    Q_OBJECT
public:
    ShipViews(kv::KvState& state, kv::LoadGridEditor& editor, kv::ConditionDisplay* display,
              QObject* parent = nullptr);

    SceneView* Profile() const { return profile_; }
    SceneView* Section() const { return section_; }
    SceneView* Plan() const { return plan_; }
    // The plan with the "Cargo Display" level choice above it.
    QWidget* PlanPanel() const { return planPanel_; }
    // Mimic mode's selected-tank box: the grid of the selected tanks with
    // "Empty", "Full" and "Update".
    QWidget* MimicPanel() const { return mimicPanel_; }
    // The selected-tank box's buttons: "Empty", "Full", "Update".
    void RunMimicButton(const std::string& which);
    const kv::SelectedTanks& SelectedTanks() const { return selTanks_; }
    // The container tab: mode and zoom boxes, the read-out, the strip, the bay.
    QWidget* BayPanel() const { return bayPanel_; }
    SceneView* BayView() const { return bayView_; }
    SceneView* BayStrip() const { return bayStrip_; }

    // The input tab shown (its tag); the plan draws for it.
    void SetTag(int tag);
    int Tag() const { return inputs_.Tag; }
    // The condition was replaced: selections are dropped, the bay list rebuilt.
    void ConditionReplaced();
    // After every cycle: the slot list rebuilt, every drawing repainted.
    void Refresh();

    // The bay chosen (index into the stowage geometry's bays).
    void ChooseBay(int bay);
    int ChosenBay() const { return bay_; }
    const kv::BaySlotList& Slots() const { return slots_; }
    const kv::BayViewState& BayState() const { return bayView2_; }
    // The picture point at the middle of the bay view: the stored scroll
    // position, else the middle of the bay's slots.
    kv::TPoint2D BayCentre() const;
    void SetBayMode(int mode);
    // Drops the bay view's selection (after a discharge).
    void ClearBaySelection();
    // The zoom at which the whole bay shows in the view, typed into the zoom box.
    void FitBay();
    // A typed zoom text, as the zoom box's edit.
    void SetZoomText(const std::string& text);
    QString ZoomBoxText() const;
    QString Readout() const;
    // The plan selection (bale items on the bale tab, plan objects else).
    const std::vector<int>& PlanSelection() const { return inputs_.Selected; }
    void SetPlanSelection(std::vector<int> selected);
    // Discharges the bale items selected in the plan (the "Delete" command on
    // the bale cargo tab): asks first; true when the command ran.
    bool DischargeSelectedBale();
    void SetDisplayLevel(int level);
    int DisplayLevel() const { return inputs_.DisplayLevel; }
    const kv::ShipViewInputs& Inputs() const { return inputs_; }

signals:
    // The plan selection changed (the window updates the selected-tank box).
    void PlanSelectionChanged();
    // The left button was released over the bay view, or an arrow key moved
    // the selection: the container editor shows the first selected slot.
    void BaySelectionDone();
    // Another bay is shown (index into the stowage geometry's bays).
    void BayChanged(int bay);

private:
    void BuildPlanPanel();
    void BuildBayPanel();
    void BuildMimicPanel();
    void ShowSelectedTanks();
    void PlanPress(const QPoint& pos, bool shift);
    void PlanDrag(const QPoint& pos);
    void PlanRelease(const QPoint& pos);
    void PlanBand(const QPoint& a, const QPoint& b);
    bool PlanKey(int key);
    void BayPress(const QPoint& pos, bool shift);
    void BayMove(const QPoint& pos);
    void BayBand(const QPoint& a, const QPoint& b, bool shift);
    bool BayKey(int key, bool shift);
    kv::CmPoint PlanPoint(const QPoint& pos) const;
    void RebuildSlots();

    kv::KvState& state_;
    kv::LoadGridEditor& editor_;
    kv::ConditionDisplay* display_;
    kv::ShipViewInputs inputs_;
    SceneView* profile_ = nullptr;
    SceneView* section_ = nullptr;
    SceneView* plan_ = nullptr;
    QWidget* planPanel_ = nullptr;
    QButtonGroup* levels_ = nullptr;
    QLabel* lblPos_ = nullptr;
    QWidget* mimicPanel_ = nullptr;
    GridView* grdSelTk_ = nullptr;
    QLabel* selCaption_ = nullptr;
    QLabel* selNames_ = nullptr;
    kv::SelectedTanks selTanks_;
    QWidget* bayPanel_ = nullptr;
    SceneView* bayView_ = nullptr;
    SceneView* bayStrip_ = nullptr;
    QComboBox* cboView_ = nullptr;
    QComboBox* scaleCombo_ = nullptr;
    QLabel* lblXY_ = nullptr;
    int bay_ = 0;
    kv::BaySlotList slots_;
    kv::StripLayout strip_;
    kv::BayViewState bayView2_;
    // A drag of the plan selection: where it started.
    bool dragging_ = false;
    QPoint dragStart_;
};

}  // namespace kvui
