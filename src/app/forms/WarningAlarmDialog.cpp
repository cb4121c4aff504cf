/*
 * Drives the five alarm lights. Creation resets every light and shows the grain and cargo-mass
 * lights only when the ship has those options. Each activation then sets every light from the last
 * check's flags, keeping the visibility chosen at creation.
 */
#include "app/forms/WarningAlarmDialog.h"

#include "calc/Grain.h"
#include "calc/HoldMass.h"

namespace kv {

void WarningAlarmDialog::FormCreate(const shipinfo_rec& ship) {
    for (LedState& l : lights_) l = LedState{};
    lights_[AlarmGrainStability].Visible = ship.OptionOn(OptionGrainStability);
    lights_[AlarmCargoMassLimit].Visible = ship.OptionOn(OptionCargoMassLimits);
}

void WarningAlarmDialog::FormActivate(const CalcState& calc) {
    // JudgementLed replaces the whole LedState, so the visibility is saved first and put back
    // afterwards.
    auto show = [this](AlarmLight which, bool passed) {
        const bool visible = lights_[which].Visible;
        lights_[which] = JudgementLed(passed);
        lights_[which].Visible = visible;
    };
    show(AlarmIntactStability, calc.JudgementFlags[StabilityOK]);
    show(AlarmGrainStability, calc.JudgementFlags[GrainOK]);
    show(AlarmStrength, calc.JudgementFlags[StrengthOK]);
    // Any ballast hold shows this light as passed, whatever the cargo-mass judgement says.
    show(AlarmCargoMassLimit, calc.JudgementFlags[CargoMassOK] || calc.AnyBallastHold);
    // The light passes when the low forward draught warning is not raised.
    show(AlarmMinForwardDraft, !calc.WarningFlags[FwdDraftLow]);
}

}  // namespace kv
