/*
 * Builds the status panel from the state. Drafts, trim and heel come from the gauges when gauged
 * drafts are given, and otherwise from the calculation. Weights, group tab captions, centres,
 * strength rows, flooding, lights and messages follow, all converted to display units. Order
 * matters: ApplyHighlights runs after FillDrafts and after GM is set, so that it can recolour
 * those texts. StatusPanel reads the state without changing it; StorePanelState is the step that
 * writes the panel's stability view and any gauged trim and heel corrections back into the state.
 */
#include "app/window/StatusPanel.h"

#include <cmath>

#include "app/forms/EnvOptionsDialog.h"
#include "app/window/WindowColors.h"
#include "calc/Flooding.h"
#include "calc/Grain.h"
#include "calc/ShearCorrection.h"
#include "model/ShipConventions.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

// The words of the input tab captions of groups 1 to 8.
constexpr std::array<const char*, 8> TabWords{"Cargo [",       "Ballast [",     "Fuel Oil [",      "Diesel Oil [",
                                              "Lublicate Oil [", "Fresh Water [", "Miscellaneous [", "Constant ["};

// The load group of the holds, shown on the "Cargo" tab.
constexpr int HoldGroup = 1;

// Both colours start as NoColor, so ApplyHighlights can set them later.
PanelText Plain(std::string text) { return {std::move(text), NoColor, NoColor}; }

PanelLight LightOf(const LedState& led) {
    return {LedColorValue(led.OnColor), LedColorValue(led.OffColor), led.Flashing};
}

// The weight of load group g (0 to 8) from the last results.
Extended GroupWeight(const KvState& state, int g) { return state.CalcData.Summaries[size_t(g) + 1].Weight; }

void FillDrafts(const KvState& state, const std::optional<GaugedDrafts>& gauged, StatusPanelData& p) {
    const shipinfo_rec& ship = state.ShipInfo;
    const calcdata_rec& c = state.CalcData;
    const Extended L = state.Units.Length();
    const std::string lengthFormat = "0.000 ", lu = state.Units.UnitNames[UnitLength];
    const std::string angleUnit = state.Units.UnitNames[UnitAngle];
    auto length = [&](Extended metres) { return FormatFloat(lengthFormat, metres * L) + lu; };

    Extended trim = 0, heel = 0, mean = 0, fwd = 0, aft = 0, port = 0, stbd = 0;
    if (gauged) {
        // The gauged picture needs the breadth to turn the two midship drafts into a heel.
        const GaugedPicture g = FromGauges(*gauged, ship.Breadth);
        trim = ToDisplayTrim(ship, g.Trim);
        heel = ToDisplayHeel(ship, g.Heel);
        mean = g.Mean;
        fwd = gauged->ForeMid;
        aft = gauged->AfterMid;
        port = gauged->MidPort;
        stbd = gauged->MidStbd;
        p.VesselStatusTitle = "Vessel Status [ONLINE MODE]";
        // These display values are what StorePanelState later writes as the trim and heel
        // corrections.
        p.GaugedCorrection = std::make_pair(trim, heel);
    } else {
        trim = ToDisplayTrim(ship, c.Trim);
        heel = ToDisplayHeel(ship, c.Heel);
        mean = c.DraftMean;
        fwd = c.MarkDraftFwd;
        aft = c.MarkDraftAft;
        port = c.DraftPort;
        stbd = c.DraftStbd;
        p.VesselStatusTitle = "Vessel Status";
    }
    p.Trim = Plain(length(trim));
    p.Heel = Plain(FormatFloat("0.000 ", heel) + angleUnit);
    p.MeanDraft = Plain(length(mean));
    p.DraftFwd = Plain(length(fwd));
    p.DraftAft = Plain(length(aft));
    p.DraftMidPort = Plain(length(port));
    p.DraftMidStbd = Plain(length(stbd));
    // Hog (positive) or sag of the hull: the midship draft against the mean
    // of the end drafts. The calculation floats a rigid hull, so only the
    // gauges can show one.
    const Extended deflection =
        gauged ? mean - (Extended(gauged->ForeMid) + gauged->AfterMid) / 2 : c.DraftMean - (c.DraftAP + c.DraftFP) / 2;
    // For example, a mean of 8.00 m with fore 7.90 and aft 8.06 gives 8.00 - 7.98 = +0.02 m, a
    // hog.
    p.Deflection = length(deflection);
}

void ApplyHighlights(const CalcState& calc, StatusPanelData& p) {
    const WarningHighlights h = HighlightsFromFlags(calc);
    // The forward draft is always recoloured (red on yellow in alarm, otherwise black on yellow);
    // the midship drafts change only in alarm.
    if (h.ForwardDraftAlarm) {
        p.DraftFwd.Color = ColorRed;
        p.DraftFwd.TextColor = ColorYellow;
    } else {
        p.DraftFwd.Color = ColorYellow;
        p.DraftFwd.TextColor = ColorBlack;
    }
    if (h.MidshipDraftsAlarm)
        for (PanelText* t : {&p.DraftMidPort, &p.DraftMidStbd}) {
            t->Color = ColorRed;
            t->TextColor = ColorYellow;
        }
    if (h.MeanDraftRed) p.MeanDraft.TextColor = ColorRed;
    if (h.TrimRed) p.Trim.TextColor = ColorRed;
    if (h.HeelRed) p.Heel.TextColor = ColorRed;
    if (h.GMRed) p.GM.TextColor = ColorRed;
}

void FillStrength(const KvState& state, StatusPanelData& p) {
    const Extended W = state.Units.Weight(), L = state.Units.Length();
    const std::string& wu = state.Units.UnitNames[UnitWeight];
    p.SFUnit = wu;
    p.BMUnit = wu + "-" + state.Units.UnitNames[UnitLength];
    const strengthsummary_rec& sum = state.CalcData.Strength;
    if (!sum.Computed) return;  // nothing judged: the rows stay empty
    // The shear force the strength is judged by: the corrected one where the
    // ship data switch the correction on.
    const bool corrected = state.ShipInfo.OptionOn(OptionSFCorrectionMethod);
    const strengthextremes_rec& e = sum.Extremes;
    // Each row holds the value in display units, the percentage of the allowable and the frame
    // where it occurs.
    auto row = [](const extreme_rec& x, Extended value, Extended factor) {
        return StrengthBoxRow{FormatFloat("0", value * factor), FormatFloat("(0.0%)", x.Percent), FormatFloat("0.0", x.Frame)};
    };
    const extreme_rec& sf = corrected ? e.MaxCorrSF : e.MaxSF;
    const extreme_rec& sfPct = corrected ? e.MaxCorrSFPct : e.MaxSFPct;
    p.SFActual = row(sf, sf.Value, W);
    p.BMActual = row(e.MaxBM, e.MaxBM.Value, W * L);
    // The allowable rows show the Allow of the extremes kept under the percentage entries, in the
    // same units as the actual rows.
    p.SFAllow = row(sfPct, sfPct.Allow, W);
    p.BMAllow = row(e.MaxBMPct, e.MaxBMPct.Allow, W * L);
}

void FillFlooding(const KvState& state, StatusPanelData& p) {
    // With the option off, both states of the light are the button face colour and no verdict text
    // is set.
    if (!state.ShipInfo.OptionOn(OptionHoldFlooding)) {
        p.Flooding = FloodVerdict::Off;
        p.FloodingLight = {ColorButtonFace, ColorButtonFace, false};
        return;
    }
    const floodsummary_rec& f = state.CalcData.Flood;
    if (!f.Computed) {
        p.Flooding = FloodVerdict::NotChecked;
        p.FloodingText = "NOT CHECKED";
        p.FloodingLight = {ColorGray, ColorButtonFace, false};
    } else {
        const bool ok = state.Calc.JudgementFlags[FloodStrengthOK];
        p.Flooding = ok ? FloodVerdict::Passed : FloodVerdict::Failed;
        p.FloodingText = ok ? "OK" : "NOT OK";
        p.FloodingLight = LightOf(JudgementLed(ok));
    }
    const int hold = state.Calc.FloodHold;
    // Hold details are filled only when the flood run was computed, the chosen hold index is in
    // range and that hold was computed; otherwise the fields stay empty.
    if (f.Computed && hold >= 0 && size_t(hold) < f.Holds.size() && f.Holds[size_t(hold)].Computed) {
        const fldtkinfo_rec& h = f.Holds[size_t(hold)];
        p.Permeability = FormatFloat("0.000", h.Permeability);
        p.TankDraft = FormatFloat("0.000 ", h.MeanDraft * state.Units.Length()) + state.Units.UnitNames[UnitLength];
    }
}

}  // namespace

std::string LoadLineName(const KvState& state) {
    const std::vector<std::string> names = ZoneNames(state.ShipInfo);
    const int i = state.Config.LoadLineIndex;
    // An index outside the zone names gives an empty name.
    return i >= 0 && size_t(i) < names.size() ? names[size_t(i)] : std::string();
}

StatusPanelData StatusPanel(const KvState& state, const std::optional<GaugedDrafts>& gauged) {
    const shipinfo_rec& ship = state.ShipInfo;
    const calcdata_rec& c = state.CalcData;
    const CalcState& calc = state.Calc;
    const Extended W = state.Units.Weight(), L = state.Units.Length();
    const std::string& wu = state.Units.UnitNames[UnitWeight];
    const std::string& lu = state.Units.UnitNames[UnitLength];
    auto weight = [&](Extended t) { return FormatFloat("0.0 ", t * W) + wu; };
    auto length = [&](Extended m) { return FormatFloat("0.000 ", m * L) + lu; };

    StatusPanelData p;
    p.Caption = "KORVANEL - [" + state.ConditionFileName + "]";
    p.Modified = state.ConditionModified;

    FillDrafts(state, gauged, p);

    p.DisplacementPercent = DisplacementPercent(double(c.Displacement), state.MaxDisplacement);
    // The bar is clamped to 0..100 while the percentage itself is kept; for example, 104 % fills
    // the bar and turns it red.
    p.BarPosition = p.DisplacementPercent < 0 ? 0 : p.DisplacementPercent > 100 ? 100 : p.DisplacementPercent;
    p.BarColor = p.DisplacementPercent > 100 ? ColorRed : ColorNavy;
    p.DisplacementOK = calc.JudgementFlags[DisplacementOK];
    p.CargoMassOK = calc.JudgementFlags[CargoMassOK];
    p.Displacement = weight(c.Displacement);
    p.Deadweight = weight(c.Deadweight);
    p.Lightweight = weight(ship.LightWeight);
    // "Cargo Total" is the cargo of the holds (the group of the "Cargo" tab);
    // containers and bale cargo are counted in the deadweight, not here.
    p.CargoTotal = weight(GroupWeight(state, HoldGroup));
    Extended others = 0;
    // Groups 2 to 8 make up "other"; group 0 is left out of both totals.
    for (int g = 2; g <= 8; ++g) others += GroupWeight(state, g);
    p.OtherTotal = weight(others);
    // For example, a caption reads "Ballast [1234.5]", with the weight in display units and no
    // unit name.
    for (int g = 1; g <= 8; ++g)
        p.TabCaptions[size_t(g) - 1] = TabWords[size_t(g) - 1] + FormatFloat("0.0", GroupWeight(state, g) * W) + "]";

    p.LCG = Plain(length(ToDisplayLong(ship, c.LCG)));
    // Only LCG passes through ToDisplayLong; VCG, KMT, GM and GoM are only scaled to the length
    // unit.
    p.VCG = Plain(length(c.VCG));
    p.KMT = Plain(length(c.KMT));
    p.GM = Plain(length(c.Stab.GMSolid));
    p.GoM = Plain(length(c.Stab.GoM));

    FillStrength(state, p);
    p.WindArea = FormatFloat("0.00 m2", calc.WindArea);
    p.RollPeriod = FormatFloat("0.00 s", calc.RollPeriod);
    FillFlooding(state, p);

    p.WarningFlags = calc.WarningFlags;
    p.StabilityLight = LightOf(StabilityLight(calc));
    p.StrengthLight = LightOf(StrengthLight(calc));
    // Runs last among the text fields so its colours override the plain ones set above.
    ApplyHighlights(calc, p);

    p.Messages = state.StatusMessages;
    p.OnlineStatus = state.OnlineMode ? "ONLINE MODE" : "OFFLINE MODE";
    // A density that is not positive is shown as 1.025.
    const Extended sea = state.LoadData.SeaDensity > 0 ? state.LoadData.SeaDensity : Extended(1.025L);
    p.SeaDensity = "Sea Water Density : " + FormatFloat("0.0000", sea);
    p.LoadLine = "Loadline : " + LoadLineName(state);

    // The cargo mass check is enabled only when no hold is in ballast and the holds carry cargo.
    p.CheckCargoMassEnabled = !calc.AnyBallastHold && GroupWeight(state, HoldGroup) > 0;
    p.GrainItemVisible = ship.OptionOn(OptionGrainStability) && calc.AnyGrainMode && !state.OnlineMode;
    // With the grain item hidden the view is forced to 0, and StorePanelState then writes that
    // back into the state.
    p.StabilityView = p.GrainItemVisible ? calc.StabilityView : 0;
    return p;
}

void StorePanelState(KvState& state, const StatusPanelData& panel) {
    state.Calc.StabilityView = panel.StabilityView;
    // The corrections are written only for a panel built from gauged drafts; otherwise the stored
    // corrections are left unchanged.
    if (panel.GaugedCorrection) {
        state.LoadData.TrimCorr = panel.GaugedCorrection->first;
        state.LoadData.HeelCorr = panel.GaugedCorrection->second;
    }
}

}  // namespace kv
