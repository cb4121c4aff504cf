// The status panel of the main window on the sample ship: what it shows
// after the editing cycle agrees with the results of the same state, in the
// display units and sign conventions of the settings and the ship; the
// gauged drafts replace the calculated ones; and no light or verdict is
// left from an earlier state of the condition (grain, torsion and hold
// flooding).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SampleShip.h"
#include "app/EditCycle.h"
#include "app/window/StatusPanel.h"
#include "app/window/WindowColors.h"
#include "calc/Flooding.h"
#include "calc/Grain.h"
#include "calc/TankContents.h"
#include "calc/Torsion.h"
#include "model/ShipConventions.h"
#include "model/UnitSettings.h"
#include "numerics/Formats.h"

using namespace kv;

namespace {

constexpr int HoldNo1 = 0, HoldNo3 = 2, HoldNo4 = 3;  // load group 1 index of the holds

// A sample condition as the program has it after opening: the settings the
// ship data set comes with, its units, the displacement bar's full scale.
KvState Opened(const std::string& name) {
    KvState s = kvtest::OpenedSample(kvtest::SampleNamed(name));
    s.Config = kvtest::R549Data().settings;
    RefreshUnits(s.Config, s.Units);
    s.MaxDisplacement = double(s.ShipInfo.DesignDisplacement);
    s.ConditionFileName = name + ".LCF";
    return s;
}

KvState Calculated(const std::string& name) {
    KvState s = Opened(name);
    EditCycle(s).Recalculate();
    return s;
}

// The number a panel text starts with ("1234.5 Mt", "Ballast [12.0]").
double Number(const std::string& text) {
    const size_t from = text.find_first_of("-0123456789");
    const size_t to = text.find_first_not_of("-0123456789.", from);
    Extended v = 0;
    EXPECT_TRUE(from != std::string::npos && TryTextToFloat(text.substr(from, to - from), v)) << text;
    return double(v);
}

double Number(const PanelText& t) { return Number(t.Text); }

PanelLight Expected(bool passed) {
    return passed ? PanelLight{ColorLime, ColorButtonFace, false} : PanelLight{ColorRed, ColorButtonFace, true};
}

void SetHold(KvState& s, int hold, int type, Extended volume) {
    loadinfo_rec& h = s.LoadData.Loads[1].Items[size_t(hold)];
    h.CargoType = type;
    h.Volume = volume;
    UpdateTankItem(s, 1, hold);
}

}  // namespace

TEST(StatusPanelR549, EverySampleConditionShowsItsOwnResults) {
    for (const char* name : {"LIGHTSHIP", "BALLAST DEPARTURE", "BALLAST ARRIVAL", "FULL CONTAINERS", "HEAVY LIFT",
                             "GRAIN"}) {
        SCOPED_TRACE(name);
        const KvState s = Calculated(name);
        const calcdata_rec& c = s.CalcData;
        const StatusPanelData p = StatusPanel(s);

        EXPECT_EQ(p.Caption, std::string("KORVANEL - [") + name + ".LCF]");
        EXPECT_EQ(p.VesselStatusTitle, "Vessel Status");
        EXPECT_NEAR(Number(p.Displacement), double(c.Displacement), 0.05);
        EXPECT_NEAR(Number(p.Deadweight) + Number(p.Lightweight), Number(p.Displacement), 0.11);
        // The holds' cargo, the other groups, the containers, the bale cargo
        // and the tween deck panels make up the deadweight.
        Extended panels = 0;
        for (const panel_rec& q : s.PanelList) panels += q.weight;
        EXPECT_NEAR(Number(p.CargoTotal) + Number(p.OtherTotal) + double(panels + c.Summaries[0].Weight +
                                                                          c.Summaries[1].Weight),
                    Number(p.Deadweight), 0.11);
        EXPECT_NEAR(Number(p.CargoTotal), Number(p.TabCaptions[0]), 0.05);
        double tabs = 0;
        for (int g = 2; g <= 8; ++g) tabs += Number(p.TabCaptions[size_t(g) - 1]);
        EXPECT_NEAR(tabs, Number(p.OtherTotal), 0.4);
        EXPECT_NEAR(Number(p.TabCaptions[0]), double(c.Summaries[2].Weight), 0.05);

        EXPECT_NEAR(Number(p.MeanDraft), double(c.DraftMean), 5e-4);
        EXPECT_NEAR(Number(p.DraftFwd), double(c.MarkDraftFwd), 5e-4);
        EXPECT_NEAR(Number(p.DraftAft), double(c.MarkDraftAft), 5e-4);
        EXPECT_NEAR(Number(p.DraftMidStbd) - Number(p.DraftMidPort), double(c.DraftStbd - c.DraftPort), 1e-3);
        EXPECT_NEAR(Number(p.Trim), double(c.Trim), 5e-4);
        EXPECT_NEAR(Number(p.GoM), double(c.Stab.GoM), 5e-4);
        EXPECT_NEAR(Number(p.GM) - Number(p.GoM), double(c.Stab.FSC), 1e-3);

        // The strength box: the largest values with their frames, the
        // allowable where the percentage is largest.
        ASSERT_TRUE(c.Strength.Computed);
        const strengthextremes_rec& e = c.Strength.Extremes;
        EXPECT_NEAR(Number(p.BMActual.Value), double(e.MaxBM.Value), 0.5);
        EXPECT_EQ(p.BMActual.Frame, FormatFloat("0.0", e.MaxBM.Frame));
        EXPECT_NEAR(Number(p.BMAllow.Value), double(e.MaxBMPct.Allow), 0.5);
        EXPECT_NEAR(Number(p.BMAllow.Percent), double(e.MaxBMPct.Percent), 0.05);
        EXPECT_EQ(p.BMAllow.Percent.front(), '(');
        EXPECT_EQ(p.BMAllow.Percent.substr(p.BMAllow.Percent.size() - 2), "%)");
        EXPECT_NEAR(Number(p.SFActual.Value), double(e.MaxCorrSF.Value), 0.5);  // the ship corrects its SF
        EXPECT_EQ(p.SFUnit, "Mt");
        EXPECT_EQ(p.BMUnit, "Mt-m");
        EXPECT_EQ(p.Deflection, "0.000 m");

        const CalcState& k = s.Calc;
        EXPECT_EQ(p.StabilityLight, Expected(k.JudgementFlags[StabilityOK] && k.JudgementFlags[GrainOK]));
        EXPECT_EQ(p.StrengthLight, Expected(k.JudgementFlags[StrengthOK] &&
                                            (k.JudgementFlags[CargoMassOK] || k.AnyBallastHold) &&
                                            !k.WarningFlags[FwdDraftLow]));
        EXPECT_EQ(p.Messages, s.StatusMessages);
        EXPECT_EQ(p.WarningFlags, k.WarningFlags);
        const bool low = k.WarningFlags[FwdDraftLow];
        EXPECT_EQ(p.DraftFwd.Color, low ? ColorRed : ColorYellow);
        EXPECT_EQ(p.DraftFwd.TextColor, low ? ColorYellow : ColorBlack);
        EXPECT_EQ(p.SeaDensity, "Sea Water Density : " + FormatFloat("0.0000", s.LoadData.SeaDensity));
        EXPECT_EQ(p.LoadLine, "Loadline : SUMMER");
        EXPECT_EQ(p.OnlineStatus, "OFFLINE MODE");
        // Hold flooding never ran for this condition.
        EXPECT_EQ(p.Flooding, FloodVerdict::NotChecked);
        EXPECT_EQ(p.FloodingText, "NOT CHECKED");
        EXPECT_NE(p.FloodingLight.OnColor, ColorLime);
        EXPECT_EQ(p.Permeability, "");
        EXPECT_EQ(p.GrainItemVisible, std::string(name) == "GRAIN");
    }
    // "Cargo Total" is the holds' cargo only, as the "Cargo" tab's caption.
    const KvState full = Calculated("FULL CONTAINERS");
    ASSERT_GT(double(full.CalcData.Summaries[0].Weight), 1000);
    EXPECT_NEAR(Number(StatusPanel(full).CargoTotal), double(full.CalcData.Summaries[2].Weight), 0.05);
}

TEST(StatusPanelR549, DisplayUnitsAndSignConventions) {
    KvState s = Calculated("BALLAST DEPARTURE");
    const calcdata_rec& c = s.CalcData;
    s.Config.LengthUnit = 1;
    s.Config.WeightUnit = 1;
    RefreshUnits(s.Config, s.Units);
    s.ShipInfo.TrimSign = -1;
    s.ShipInfo.HeelSign = -1;
    s.ShipInfo.LongRefMidship = 1;
    const StatusPanelData p = StatusPanel(s);
    const double ft = 3.280839895, lt = 0.984206439269;
    EXPECT_EQ(p.Trim.Text, FormatFloat("0.000 ", -c.Trim * ft) + "ft");
    EXPECT_EQ(p.Heel.Text, FormatFloat("0.000 ", -c.Heel) + "deg");
    EXPECT_EQ(p.LCG.Text, FormatFloat("0.000 ", (c.LCG - s.ShipInfo.LBP / 2) * ft) + "ft");
    EXPECT_EQ(p.MeanDraft.Text, FormatFloat("0.000 ", c.DraftMean * ft) + "ft");
    EXPECT_EQ(p.Displacement, FormatFloat("0.0 ", c.Displacement * lt) + "Lt");
    EXPECT_EQ(p.TabCaptions[1], "Ballast [" + FormatFloat("0.0", c.Summaries[3].Weight * lt) + "]");
    EXPECT_EQ(p.BMUnit, "Lt-ft");
    EXPECT_NEAR(Number(p.BMActual.Value), double(c.Strength.Extremes.MaxBM.Value) * ft * lt, 0.5);
    const std::array<std::string, 8> words{"Cargo [",         "Ballast [",     "Fuel Oil [",      "Diesel Oil [",
                                           "Lublicate Oil [", "Fresh Water [", "Miscellaneous [", "Constant ["};
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(p.TabCaptions[i].rfind(words[i], 0), 0u) << p.TabCaptions[i];
        EXPECT_EQ(p.TabCaptions[i].back(), ']');
    }
}

TEST(StatusPanelR549, GaugedDraftsReplaceTheCalculatedOnes) {
    KvState s = Calculated("BALLAST DEPARTURE");
    // Forward 5.0, aft 7.0, port 6.1, starboard 6.3 m on a breadth of 25 m:
    // trim -2.0 m, heel atan(0.2 / 25) = 0.458 deg, mean 6.2 m, and the
    // midship 0.2 m deeper than the ends' mean 6.0 m.
    const GaugedDrafts g{5.0, 7.0, 6.1, 6.3};
    ASSERT_EQ(double(s.ShipInfo.Breadth), 25);
    StatusPanelData p = StatusPanel(s, g);
    EXPECT_EQ(p.VesselStatusTitle, "Vessel Status [ONLINE MODE]");
    EXPECT_EQ(p.Trim.Text, "-2.000 m");
    EXPECT_EQ(p.Heel.Text, "0.458 deg");
    EXPECT_EQ(p.MeanDraft.Text, "6.200 m");
    EXPECT_EQ(p.DraftFwd.Text, "5.000 m");
    EXPECT_EQ(p.DraftAft.Text, "7.000 m");
    EXPECT_EQ(p.DraftMidPort.Text, "6.100 m");
    EXPECT_EQ(p.DraftMidStbd.Text, "6.300 m");
    EXPECT_EQ(p.Deflection, "0.200 m");
    ASSERT_TRUE(p.GaugedCorrection.has_value());
    EXPECT_NEAR(double(p.GaugedCorrection->first), -2.0, 1e-12);
    EXPECT_NEAR(double(p.GaugedCorrection->second), 0.458356, 1e-6);
    s.ShipInfo.TrimSign = -1;
    s.ShipInfo.HeelSign = -1;
    p = StatusPanel(s, g);
    EXPECT_EQ(p.Trim.Text, "2.000 m");
    EXPECT_EQ(p.Heel.Text, "-0.458 deg");
    StorePanelState(s, p);
    EXPECT_NEAR(double(s.LoadData.TrimCorr), 2.0, 1e-12);
    EXPECT_NEAR(double(s.LoadData.HeelCorr), -0.458356, 1e-6);
    // Without gauges the correction stays the condition's.
    s.LoadData.TrimCorr = 0.5;
    StorePanelState(s, StatusPanel(s));
    EXPECT_EQ(s.LoadData.TrimCorr, 0.5L);
}

TEST(StatusPanelR549, DisplacementBarAndWarningHighlights) {
    struct Case {
        double percentOfMax;  // the displacement as a percentage of the full scale
        int shown;
        int32_t bar;
        bool over;
    } cases[] = {{99.5, 99, ColorNavy, false}, {100.99, 100, ColorNavy, false}, {101.01, 101, ColorRed, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.percentOfMax);
        KvState s = Calculated("FULL CONTAINERS");
        s.MaxDisplacement = double(s.CalcData.Displacement) * 100 / k.percentOfMax;
        EditCycle(s).Recalculate();
        const StatusPanelData p = StatusPanel(s);
        EXPECT_EQ(p.DisplacementPercent, k.shown);
        EXPECT_EQ(p.BarPosition, std::min(k.shown, 100));
        EXPECT_EQ(p.BarColor, k.bar);
        EXPECT_EQ(p.DisplacementOK, !k.over);
        const bool message = std::find(p.Messages.begin(), p.Messages.end(),
                                       std::string("Warning : Displacement is over the limit")) != p.Messages.end();
        EXPECT_EQ(message, k.over);
    }

    // Limits below the condition's values: every highlight on, with its
    // message.
    KvState s = Calculated("BALLAST DEPARTURE");
    const calcdata_rec& c = s.CalcData;
    s.Config.Limits[LimMinDraftFwd] = double(c.DraftFP) + 1;
    s.Config.Limits[LimMaxDraft] = double(c.DraftMean) - 1;
    s.Config.Limits[LimTrimLimitStern] = double(c.Trim) + 0.1;
    s.Config.Limits[LimMaxGM] = double(c.Stab.GMSolid) - 0.1;
    EditCycle(s).Recalculate();
    const StatusPanelData p = StatusPanel(s);
    EXPECT_EQ(p.DraftFwd, (PanelText{p.DraftFwd.Text, ColorRed, ColorYellow}));
    EXPECT_EQ(p.DraftMidPort, (PanelText{p.DraftMidPort.Text, ColorRed, ColorYellow}));
    EXPECT_EQ(p.DraftMidStbd, (PanelText{p.DraftMidStbd.Text, ColorRed, ColorYellow}));
    EXPECT_EQ(p.MeanDraft.TextColor, ColorRed);
    EXPECT_EQ(p.Trim.TextColor, ColorRed);
    EXPECT_EQ(p.GM.TextColor, ColorRed);
    EXPECT_EQ(p.Heel.TextColor, NoColor);
    EXPECT_EQ(p.StrengthLight, Expected(false));  // the forward draft too low
    ASSERT_GE(p.Messages.size(), 5u);
    EXPECT_EQ(p.Messages[0].rfind("It is the master's responsibility", 0), 0u);
    EXPECT_EQ(p.Messages[1], "in particular when the forward draught during these operations is less than " +
                                 FormatFloat("0.000", s.Config.MinDraftFwd()) + "m(extreme)");
    EXPECT_EQ(p.Messages[2], "Waring : Draft over the limit");
    EXPECT_EQ(p.Messages[3], "Warning : Calculated trim is over the limit");
    EXPECT_EQ(p.Messages[4], "Warning : Calculated GM is over the limit");
}

TEST(StatusPanelR549, CargoMassItemAndGrainItemFollowTheCondition) {
    KvState s = Calculated("GRAIN");
    StatusPanelData p = StatusPanel(s);
    EXPECT_TRUE(p.CheckCargoMassEnabled);
    EXPECT_TRUE(p.GrainItemVisible);
    s.Calc.StabilityView = 1;
    EXPECT_EQ(StatusPanel(s).StabilityView, 1);
    // On-line the grain item is hidden.
    s.OnlineMode = true;
    EXPECT_FALSE(StatusPanel(s).GrainItemVisible);
    s.OnlineMode = false;

    // A hold taking water ballast excludes the hold mass check.
    SetHold(s, HoldNo1, CargoEBallast, 100);
    EditCycle(s).ItemEdited(1, HoldNo1);
    EXPECT_FALSE(StatusPanel(s).CheckCargoMassEnabled);

    // Without grain the grain item goes, and the grain view with it.
    for (int h : {HoldNo1, HoldNo3, HoldNo4}) SetHold(s, h, CargoBulk, s.LoadData.Loads[1].Items[size_t(h)].Volume);
    EditCycle(s).ItemEdited(1, HoldNo4);
    p = StatusPanel(s);
    EXPECT_FALSE(p.GrainItemVisible);
    EXPECT_EQ(p.StabilityView, 0);
    StorePanelState(s, p);
    EXPECT_EQ(s.Calc.StabilityView, 0);

    // No cargo in the holds: nothing to check.
    KvState light = Calculated("LIGHTSHIP");
    EXPECT_FALSE(StatusPanel(light).CheckCargoMassEnabled);
}

// A grain criterion that fails turns the stability light red on whatever
// page is shown, and discharging the grain turns it green again, even when
// it failed while the grain page was shown.
TEST(StatusPanelR549, GrainVerdictBelongsToTheConditionOnTheScreen) {
    for (int view : {0, 1}) {
        SCOPED_TRACE(view);
        KvState s = Calculated("GRAIN");
        s.Calc.StabilityView = view;
        EditCycle(s).Recalculate();
        ASSERT_EQ(StatusPanel(s).StabilityLight, Expected(true));
        // A slack hold of grain: its surface shifts far enough to fail.
        SetHold(s, HoldNo4, CargoTGrain, 1750);
        EditCycle(s).ItemEdited(1, HoldNo4);
        EXPECT_FALSE(s.Calc.JudgementFlags[GrainOK]);
        EXPECT_EQ(StatusPanel(s).StabilityLight, Expected(false));
        // The officer goes to the intact page and discharges that hold.
        s.Calc.StabilityView = 0;
        SetHold(s, HoldNo4, CargoBulk, 0);
        EditCycle(s).ItemEdited(1, HoldNo4);
        EXPECT_TRUE(s.Calc.JudgementFlags[GrainOK]);
        EXPECT_TRUE(s.Calc.JudgementFlags[StabilityOK]);
        EXPECT_EQ(StatusPanel(s).StabilityLight, Expected(true));
    }
}

// Without grain on board the grain criteria fail nothing, though their
// rows are still worked out.
TEST(StatusPanelR549, GrainCriteriaBindOnlyWithGrainOnBoard) {
    KvState s = Calculated("BALLAST DEPARTURE");
    ASSERT_FALSE(s.Calc.AnyGrainMode);
    ASSERT_TRUE(s.CalcData.Grain.Computed);
    // A GoM under the grain minimum of 0.3 m (but over the intact 0.15 m)
    // fails the grain row; with no grain loaded the flag stays true.
    s.CalcData.Stab.GoM = 0.2;
    CalcGrain(s);
    EXPECT_EQ(s.CalcData.Grain.Rows[1].Judge, "NOT OK");
    EXPECT_TRUE(s.Calc.JudgementFlags[GrainOK]);
    SetHold(s, HoldNo3, CargoTGrain, 10);
    EditCycle(s).Recalculate();
    s.CalcData.Stab.GoM = 0.2;
    CalcGrain(s);
    EXPECT_FALSE(s.Calc.JudgementFlags[GrainOK]);
}

// Torsion is judged in every cycle; its results are those of the condition
// as it is now, whatever page is shown.
TEST(StatusPanelR549, TorsionFollowsEveryEdit) {
    KvState s = Calculated("FULL CONTAINERS");
    ASSERT_TRUE(s.ShipInfo.OptionOn(OptionTorsion));
    ASSERT_EQ(s.Calc.StrengthView, 0);
    ASSERT_TRUE(s.CalcData.Strength.Torsion.Computed);
    const Extended before = s.CalcData.Strength.Torsion.TotalHeelMoment;
    // Fill or empty a port wing tank: the transverse moments change.
    constexpr int wing = 17;  // NO.4 WING W.B.TK (P)
    loadinfo_rec& tank = s.LoadData.Loads[2].Items[wing];
    const Extended full = s.TankGroup.Groups[2].Tanks[wing].MaxVolume;
    tank.Volume = tank.Volume > full / 2 ? 0 : full;
    UpdateTankItem(s, 2, wing);
    EditCycle(s).ItemEdited(2, wing);
    const torsionsummary_rec got = s.CalcData.Strength.Torsion;
    const bool gotOK = s.Calc.JudgementFlags[TorsionOK];
    EXPECT_NE(got.TotalHeelMoment, before);
    CalcTorsion(s);
    EXPECT_EQ(got.TotalHeelMoment, s.CalcData.Strength.Torsion.TotalHeelMoment);
    EXPECT_EQ(got.MaxTM.Value, s.CalcData.Strength.Torsion.MaxTM.Value);
    EXPECT_EQ(gotOK, s.Calc.JudgementFlags[TorsionOK]);
}

// Hold flooding is "not checked" until a hold has been flooded for the
// condition as it is; every accepted edit makes it so again unless the
// flooding page is shown, where the cycle floods the chosen hold.
TEST(StatusPanelR549, HoldFloodingIsNotCheckedUntilComputedForThisState) {
    KvState s = Calculated("BALLAST DEPARTURE");
    EXPECT_EQ(StatusPanel(s).Flooding, FloodVerdict::NotChecked);

    s.Calc.StrengthView = 1;
    s.Calc.FloodHold = HoldNo3;
    EditCycle(s).Recalculate();
    StatusPanelData p = StatusPanel(s);
    const bool ok = s.Calc.JudgementFlags[FloodStrengthOK];
    EXPECT_EQ(p.Flooding, ok ? FloodVerdict::Passed : FloodVerdict::Failed);
    EXPECT_EQ(p.FloodingText, ok ? "OK" : "NOT OK");
    EXPECT_EQ(p.FloodingLight, Expected(ok));
    const fldtkinfo_rec& hold = s.CalcData.Flood.Holds[size_t(HoldNo3)];
    EXPECT_EQ(p.Permeability, FormatFloat("0.000", hold.Permeability));
    EXPECT_NEAR(Number(p.TankDraft), double(hold.MeanDraft), 5e-4);

    // An edit on the flooding page floods the hold again for the new state.
    loadinfo_rec& tank = s.LoadData.Loads[2].Items[0];
    tank.Volume = s.TankGroup.Groups[2].Tanks[0].MaxVolume / 2;
    UpdateTankItem(s, 2, 0);
    EditCycle(s).ItemEdited(2, 0);
    EXPECT_NE(StatusPanel(s).Flooding, FloodVerdict::NotChecked);

    // On another page the same kind of edit leaves it not checked.
    s.Calc.StrengthView = 0;
    tank.Volume = 0;
    UpdateTankItem(s, 2, 0);
    EditCycle(s).ItemEdited(2, 0);
    p = StatusPanel(s);
    EXPECT_EQ(p.Flooding, FloodVerdict::NotChecked);
    EXPECT_FALSE(s.Calc.JudgementFlags[FloodStrengthOK]);
    EXPECT_NE(p.FloodingLight.OnColor, ColorLime);
    EXPECT_EQ(p.Permeability, "");
    EXPECT_EQ(p.TankDraft, "");

    // A ship without hold flooding shows no verdict at all.
    s.ShipInfo.Options[OptionHoldFlooding].Enabled = 0;
    EXPECT_EQ(StatusPanel(s).Flooding, FloodVerdict::Off);
}
