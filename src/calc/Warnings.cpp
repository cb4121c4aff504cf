/*
 * Judges the last results against the limits of the settings and turns the outcome into flags,
 * status messages, highlights and lights. CheckWarnings sets DisplacementOK and CargoMassOK first,
 * then the warning flags, then rebuilds the message list from those flags in a fixed order. The
 * drafts, trim and heel come from the gauge readings in on-line mode and from the calculated
 * floating position otherwise, while GM and the grain check always use the calculated record.
 * HighlightsFromFlags and the two lights only read the flags, so they show the current condition
 * only after CheckWarnings has run.
 */
#include "calc/Warnings.h"

#include <cmath>

#include "model/ShipConventions.h"
#include "numerics/Angles.h"
#include "calc/Judgeable.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

// Clamp for DisplacementPercent, well inside the int range, so the int conversion cannot overflow.
constexpr long double PercentBound = 1.0e6L;
// The test is strictly greater than, so a heel of exactly 0.5 degrees is still upright.
constexpr long double UprightHeel = 0.5L;  // degrees: the grain code's "upright"

// Ship option 0: the cargo hold mass check.
constexpr int OptionCargoMass = 0;
// Ship option 3: its text "3" suppresses the grain upright warning.
constexpr int OptionSFCorrection = 3;

// Gives both sources one shape, so each limit below is tested the same way whatever the source.
struct DraftPicture {
    long double Fwd = 0, Mean = 0, Trim = 0, Heel = 0;
};

DraftPicture Calculated(const calcdata_rec& r) {
    return {r.DraftFP, r.DraftMean, r.Trim, r.Heel};
}

// The after draft is dropped because no warning tests it.
DraftPicture Gauged(const GaugedDrafts& g, long double breadth) {
    const GaugedPicture p = FromGauges(g, breadth);
    return {p.Fwd, p.Mean, p.Trim, p.Heel};
}

}  // namespace

GaugedPicture FromGauges(const GaugedDrafts& g, long double breadth) {
    GaugedPicture d;
    d.Fwd = g.ForeMid;
    d.Aft = g.AfterMid;
    // Example: port 8.0 and starboard 8.4 give a mean of 8.2, and fore 8.0 with after 9.0 gives a
    // trim of -1.0.
    d.Mean = (static_cast<long double>(g.MidPort) + g.MidStbd) / 2;
    d.Trim = static_cast<long double>(g.ForeMid) - g.AfterMid;
    // A breadth of 0 leaves no list to measure: the heel is taken as 0 rather
    // than the +-90 degrees of an infinite tangent.
    d.Heel = breadth > 0 ? std::atan((static_cast<long double>(g.MidStbd) - g.MidPort) / breadth) * 180.0L / Pi
                         : 0.0L;
    return d;
}

int DisplacementPercent(double displacement, double maxDisplacement) {
    // A NaN maximum fails the > 0 test, and an infinite maximum is rejected by isfinite.
    if (!(maxDisplacement > 0) || !std::isfinite(maxDisplacement) || std::isnan(displacement)) return 0;
    // A displacement too large for a double is off the scale, not at 0.
    if (std::isinf(displacement)) return displacement > 0 ? int(PercentBound) : -int(PercentBound);
    // trunc rounds toward zero, so 100.9% gives 100 and is not over the limit. Only 101% or more
    // counts.
    long double p = std::trunc(static_cast<long double>(displacement) / maxDisplacement * 100.0L);
    if (p > PercentBound) p = PercentBound;
    if (p < -PercentBound) p = -PercentBound;
    return int(p);
}

std::string ForwardDraughtLimitClause(const KvState& state) {
    return "when the forward draught during these operations is less than " +
           FormatFloat("0.000", state.Config.MinDraftFwd() * state.Units.Length()) +
           state.Units.UnitNames[UnitLength] + "(" + DraughtReferenceWord(state.ShipInfo) + ")";
}

std::string MinimumForwardDraftLine(const KvState& state) { return "in particular " + ForwardDraughtLimitClause(state); }

void CheckWarnings(KvState& state, const WarningInputs& inputs) {
    CalcState& c = state.Calc;
    const calcdata_rec& r = state.CalcData;
    const config_rec& cfg = state.Config;

    // A displacement that is not a positive number, or a tank holding more
    // than it can, gets no verdict at all.
    const std::string why = WhyNotJudgeable(state, r);
    const bool judgeable = why.empty();
    const bool overLimit = DisplacementPercent(double(r.Displacement), state.MaxDisplacement) > 100;
    c.JudgementFlags[DisplacementOK] = judgeable && !overLimit;
    c.JudgementFlags[CargoMassOK] =
        state.ShipInfo.OptionOn(OptionCargoMass) ? judgeable && inputs.HoldMassCheck.value_or(false) : true;

    const DraftPicture d = inputs.Online ? Gauged(*inputs.Online, state.ShipInfo.Breadth) : Calculated(r);
    // Clears any flag that the assignments below do not set.
    c.WarningFlags.fill(false);
    // Each comparison is strict, so a value equal to its limit raises no warning.
    c.WarningFlags[FwdDraftLow] = d.Fwd < cfg.MinDraftFwd();
    c.WarningFlags[DraftHigh] = d.Mean > cfg.MaxDraft();
    c.WarningFlags[TrimHeadHigh] = d.Trim > cfg.TrimLimitHead();
    c.WarningFlags[TrimSternHigh] = d.Trim < cfg.TrimLimitStern();
    c.WarningFlags[HeelHigh] = std::fabs(d.Heel) > cfg.MaxHeel();
    // GM and the grain rule always judge the calculated condition.
    c.WarningFlags[GMHigh] = r.Stab.GMSolid > cfg.MaxGM();
    c.WarningFlags[GrainNotUpright] = std::fabs(r.Heel) > UprightHeel && c.AnyGrainMode;

    std::vector<std::string>& m = state.StatusMessages;
    // The list is rebuilt on every call rather than appended to.
    m.clear();
    if (c.WarningFlags[FwdDraftLow]) {
        m.emplace_back(MasterResponsibilityLine);
        m.push_back(MinimumForwardDraftLine(state));
    }
    if (c.WarningFlags[DraftHigh]) m.emplace_back(DraftOverLimitText);
    if (c.WarningFlags[TrimHeadHigh] || c.WarningFlags[TrimSternHigh]) m.emplace_back(TrimOverLimitText);
    if (c.WarningFlags[HeelHigh]) m.emplace_back(HeelOverLimitText);
    if (c.WarningFlags[GMHigh]) m.emplace_back(GMOverLimitText);
    // Option text "3" suppresses only the message. The GrainNotUpright flag stays set.
    if (c.WarningFlags[GrainNotUpright] && state.ShipInfo.OptionText(OptionSFCorrection) != "3")
        m.emplace_back(GrainNotUprightText);
    // The over-limit message appears only for a judgeable condition. Otherwise the reason from
    // WhyNotJudgeable is shown instead.
    if (judgeable && overLimit) m.emplace_back(DisplacementOverLimitText);
    if (!judgeable) m.push_back(NotJudgedText + why);
}

void CheckWarnings(KvState& state) {
    WarningInputs inputs;
    // Online stays empty, so the calculated drafts are judged.
    inputs.HoldMassCheck = state.Calc.HoldMassCheck;
    CheckWarnings(state, inputs);
}

WarningHighlights HighlightsFromFlags(const CalcState& calc) {
    const auto& w = calc.WarningFlags;
    WarningHighlights h;
    h.ForwardDraftAlarm = w[FwdDraftLow];
    h.MidshipDraftsAlarm = w[DraftHigh];
    // DraftHigh drives both draft highlights. The grain flag has no highlight.
    h.MeanDraftRed = w[DraftHigh];
    h.TrimRed = w[TrimHeadHigh] || w[TrimSternHigh];
    h.HeelRed = w[HeelHigh];
    h.GMRed = w[GMHigh];
    return h;
}

LedState JudgementLed(bool passed) {
    LedState s;
    s.OnColor = passed ? LedColor::Green : LedColor::Red;
    s.OffColor = LedColor::ButtonFace;
    s.Flashing = !passed;
    return s;
}

LedState StabilityLight(const CalcState& calc) {
    return JudgementLed(calc.JudgementFlags[StabilityOK] && calc.JudgementFlags[GrainOK]);
}

LedState StrengthLight(const CalcState& calc) {
    // A hold carrying ballast passes the mass part even when CargoMassOK failed.
    const bool massOK = calc.JudgementFlags[CargoMassOK] || calc.AnyBallastHold;
    // A low forward draft turns the strength light red even when strength itself passed.
    return JudgementLed(calc.JudgementFlags[StrengthOK] && massOK && !calc.WarningFlags[FwdDraftLow]);
}

}  // namespace kv
