/*
 * Implements the editing cycle. Each entry point records what changed (the modified flag, the
 * container items, the bale summary) and tells the display which rows to refresh. Each then ends
 * in Recalculate, which runs the full calculation, the optional hold flooding, the warning checks
 * and a display refresh, in that order. ConditionReplaced runs PrepareCondition first, which
 * rebuilds the derived inputs of a whole condition.
 */
#include "app/EditCycle.h"

#include <algorithm>

#include "calc/BalePlacement.h"
#include "calc/CycleInputs.h"
#include "calc/Flooding.h"
#include "calc/TankContents.h"

namespace kv {

void EditCycle::PrepareCondition() {
    KvState& s = state_;
    UpdateAllTankItems(s);
    UpdateContainerItems(s);
    // What the plan view could not draw is said here, once, not on painting.
    const std::vector<std::string> bale = RefreshBaleFootprints(s);
    // The bale report is shown only when a message sink exists, with its lines joined under the
    // condition file name.
    if (!bale.empty() && s.Messages()) {
        std::string text = s.ConditionFileName + ":";
        for (const std::string& line : bale) text += "\n" + line;
        s.Messages()->ShowMessage(text);
    }
    BuildBaleSummary(s, s.CalcData.Summaries[1]);
    // Every hold compartment of a new or opened condition takes flood water.
    RebuildActiveHoldCompartments(s);
    if (display_) display_->ConditionReplaced();
}

void EditCycle::ConditionReplaced(const CycleRequest& request) {
    PrepareCondition();
    Recalculate(request);
}

void EditCycle::ItemEdited(int group, int item, const CycleRequest& request) {
    state_.ConditionModified = true;
    if (display_) display_->RefreshRow(group, item);
    Recalculate(request);
}

void EditCycle::ItemRefreshed(int group, int item, const CycleRequest& request) {
    if (display_) display_->RefreshRow(group, item);
    Recalculate(request);
}

void EditCycle::GroupsEdited(int first, int last, const CycleRequest& request) {
    state_.ConditionModified = true;
    // Rows are refreshed only for groups inside LoadedGroupFirst..LoadedGroupLast, so a wider
    // requested range is clipped instead of indexing past Loads.
    if (display_)
        for (int g = std::max(first, LoadedGroupFirst); g <= std::min(last, LoadedGroupLast); ++g)
            for (size_t i = 0; i < state_.LoadData.Loads[size_t(g)].Items.size(); ++i)
                display_->RefreshRow(g, int(i));
    Recalculate(request);
}

void EditCycle::ContainersEdited(const CycleRequest& request) {
    state_.ConditionModified = true;
    // Container items are rebuilt before the rows are refreshed, so each bay's row in group 0
    // shows its new totals.
    UpdateContainerItems(state_);
    if (display_)
        for (int bay = 0; bay < state_.ContInfo.bay_count; ++bay) display_->RefreshRow(0, bay);
    Recalculate(request);
}

void EditCycle::BaleCargoEdited(const CycleRequest& request) {
    state_.ConditionModified = true;
    BuildBaleSummary(state_, state_.CalcData.Summaries[1]);
    if (display_) display_->BaleCargoChanged();
    Recalculate(request);
}

void EditCycle::Recalculate(const CycleRequest& request, CycleProbe* probe) {
    KvState& s = state_;
    const shipinfo_rec& ship = s.ShipInfo;
    CalculateAll(s, probe);
    // Flooding needs the intact strength results, so it runs after CalculateAll and only when
    // strength was computed.
    if (!request.FloodHolds.empty() && ship.OptionOn(OptionHoldFlooding) && s.CalcData.Strength.Computed) {
        FloodHolds(s, request.FloodHolds);
    }
    if (probe) probe->StepDone(CycleStep::Requested);
    WarningInputs inputs;
    inputs.Online = request.Online;
    inputs.HoldMassCheck = s.Calc.HoldMassCheck;
    CheckWarnings(s, inputs);
    if (probe) probe->StepDone(CycleStep::Warnings);
    if (display_) display_->RefreshDisplay();
}

}  // namespace kv
