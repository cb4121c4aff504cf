#include "app/EditCycle.h"

#include "calc/BalePlacement.h"
#include "calc/CycleInputs.h"
#include "calc/Flooding.h"
#include "calc/Grain.h"
#include "calc/TankContents.h"
#include "calc/Torsion.h"

namespace kv {

void EditCycle::PrepareCondition() {
    KvState& s = state_;
    UpdateAllTankItems(s);
    UpdateContainerItems(s);
    // What the plan view could not draw is said here, once, not on painting.
    const std::vector<std::string> bale = RefreshBaleFootprints(s);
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

void EditCycle::ContainersEdited(const CycleRequest& request) {
    state_.ConditionModified = true;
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
    if (request.AllResults) {
        // What a report shows whichever result page is selected.
        if (ship.OptionOn(OptionTorsion) && s.CalcData.Strength.Computed) CalcTorsion(s);
        if (ship.OptionOn(OptionGrainStability)) CalcGrain(s);
    }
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
