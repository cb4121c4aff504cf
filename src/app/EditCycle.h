// The editing cycle: every change of the loading condition ends here. An
// opened or new condition is prepared, the calculation cycle runs with what
// the result pages (or a report, or the command line) ask for, the limits
// are checked and the display is told what changed.
//
// The main window, its dialogs, the on-line reading, the tools' "Apply" and
// the reports all go through it; nothing else runs the calculation cycle.
#pragma once

#include <optional>
#include <vector>

#include "calc/GlobalProc.h"
#include "calc/Warnings.h"
#include "model/kvGlobal.h"

namespace kv {

// What shows the condition and its results: the main window. Told what
// changed; the command line and the tests need no display.
class ConditionDisplay {
public:
    virtual ~ConditionDisplay() = default;
    // A new or opened condition replaced the old one: the input grids are set
    // up again for every group and filled, the voyage and centre-of-gravity
    // choices shown.
    virtual void ConditionReplaced() {}
    // One row of an input grid from the condition and the results: item
    // `item` of load group `group` (0 to 8).
    virtual void RefreshRow(int group, int item) {}
    // Every displayed value from the new results: the status panel, the
    // result grids and charts, the warning messages and the lights.
    virtual void RefreshDisplay() {}
    // The bale cargo list changed (items moved, added or discharged): the
    // bale cargo grid is filled again.
    virtual void BaleCargoChanged() {}
};

// What a cycle computes beyond what the result pages ask for (the view state
// in state.Calc: StrengthView and FloodHold). Grain stability and torsion
// are computed by every cycle where the ship data switch them on.
struct CycleRequest {
    // Holds (from 0) flooded after the cycle, in this order, when the ship
    // data switch hold flooding on; the flooded strength passes when it
    // passes with each of them.
    std::vector<int> FloodHolds;
    // In on-line mode: drafts, trim and heel are judged from the gauges.
    std::optional<GaugedDrafts> Online;
};

class EditCycle {
public:
    explicit EditCycle(KvState& state, ConditionDisplay* display = nullptr) : state_(state), display_(display) {}

    // Brings an opened or new condition up to date for the cycle: every tank,
    // hold and constant item, the bays' container items and the bale cargo
    // summary; every hold compartment takes flood water. Bale items whose
    // cargo code is unknown or whose stored footprint is stale are reported
    // in one message (the footprints recomputed). Tells the display that the
    // condition was replaced. Does not calculate.
    void PrepareCondition();
    // PrepareCondition, then Recalculate.
    void ConditionReplaced(const CycleRequest& request = {});
    // An accepted edit of one item: the condition is marked modified, its row
    // refreshed, then Recalculate.
    void ItemEdited(int group, int item, const CycleRequest& request = {});
    // One item changed in what the condition file does not keep (an on-line
    // sensor state) or put back as it was: its row is refreshed, then
    // Recalculate; the modified mark stays as it is.
    void ItemRefreshed(int group, int item, const CycleRequest& request = {});
    // Every item of groups first..last changed at once (the sounding
    // correction): the condition is marked modified, every row of those
    // groups refreshed, then Recalculate.
    void GroupsEdited(int first, int last, const CycleRequest& request = {});
    // A change of the containers or the tween deck panels (loaded, discharged,
    // moved, imported): the condition is marked modified, every bay's container
    // items are rebuilt from its list and its row refreshed, then Recalculate.
    void ContainersEdited(const CycleRequest& request = {});
    // A change of the bale cargo (placed, moved, stacked, discharged): the
    // condition is marked modified, the bale cargo summary is rebuilt from the
    // list and the bale grid refilled, then Recalculate.
    void BaleCargoEdited(const CycleRequest& request = {});
    // The calculation cycle with what the request adds, the limit checks and
    // the display refresh. A probe is told when each step has ended.
    void Recalculate(const CycleRequest& request = {}, CycleProbe* probe = nullptr);

    KvState& State() const { return state_; }

private:
    KvState& state_;
    ConditionDisplay* display_;
};

}  // namespace kv
