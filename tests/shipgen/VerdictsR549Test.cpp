// Verdicts on the sample ship through the program's own path: a condition
// opened and brought up to date, the whole cycle with torsion, grain and
// every hold flooded, then the warnings. Values that are no numbers never
// turn into 0 and never leave a flag set; a slack untrimmed grain hold and a
// hold carrying more ballast than the sea would fill it with are judged on
// what they hold; a full tank's heel correction does not jump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "SampleShip.h"
#include "calc/CycleInputs.h"
#include "containers/BayGeometry.h"
#include "calc/Flooding.h"
#include "calc/GlobalProc.h"
#include "calc/Grain.h"
#include "calc/Strength.h"
#include "calc/TankContents.h"
#include "calc/Torsion.h"
#include "calc/Warnings.h"
#include "app/ConditionFile.h"
#include "numerics/Formats.h"
#include "numerics/TableLookup.h"
#include "shipgen/ConditionCompiler.h"

using namespace kv;

namespace {

constexpr int HoldNo3 = 2, HoldNo4 = 3;  // load group 1 and 0 index of the holds

// The cycle as `korvanel-cli calc --flood-all` runs it.
void RunAll(KvState& s) {
    CalculateAll(s);
    if (s.ShipInfo.OptionOn(OptionTorsion) && s.CalcData.Strength.Computed) CalcTorsion(s);
    if (s.ShipInfo.OptionOn(OptionGrainStability)) CalcGrain(s);
    FloodAllHolds(s);
    CheckWarnings(s);
}

Extended Unnormal() {
    Extended v = 0;
    const uint64_t mantissa = 0x4000000000000000ull;  // integer bit clear: invalid to the FPU
    const uint16_t exponent = 0x400C;
    std::memcpy(&v, &mantissa, 8);
    std::memcpy(reinterpret_cast<uint8_t*>(&v) + 8, &exponent, 2);
    return v;
}

}  // namespace

// A value that is no number (or a ship that cannot float) reaches no verdict:
// every judgement flag is false and the results say so instead of showing 0.
TEST(VerdictsR549, NoVerdictOnValuesThatAreNoNumbers) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        const char* what;
        const char* sample;
        std::function<void(KvState&)> change;  // before the items are brought up to date
        std::function<bool(const KvState&)> shows;  // the damage is visible in the results
    };
    auto holdLoad = [](KvState& s, int hold) -> loadinfo_rec& { return s.LoadData.Loads[1].Items[size_t(hold)]; };
    const std::vector<Case> cases = {
        {"container weight", "FULL CONTAINERS", [](KvState& s) { s.LoadData.BayLists[3][0].weight = std::nanf(""); },
         [](const KvState& s) { return std::isnan(double(s.CalcData.Displacement)); }},
        {"container VCG percentage of the settings", "FULL CONTAINERS",
         [](KvState& s) {
             s.Config.ContVCGPercent = std::nanf("");
             for (size_t bay = 0; bay < s.LoadData.BayLists.size(); ++bay)
                 UpdateBayGeometry(s.ContInfo, s.LoadData, int(bay), s.Config.ContVCGPercent);
         },
         [](const KvState& s) { return std::isnan(double(s.CalcData.Stab.GoM)); }},
        {"hold density", "GRAIN", [&](KvState& s) { holdLoad(s, HoldNo3).Density = nan; },
         [](const KvState& s) { return std::isnan(double(s.CalcData.Displacement)); }},
        {"hold volume, unnormal", "GRAIN", [&](KvState& s) { holdLoad(s, HoldNo3).Volume = Unnormal(); },
         [](const KvState& s) { return std::isnan(double(s.CalcData.Displacement)); }},
        {"manual VCG", "GRAIN",
         [&](KvState& s) {
             s.LoadData.CGMode = 1;
             s.LoadData.Loads[6].Items[0].VCG = nan;
         },
         [](const KvState& s) { return std::isnan(double(s.CalcData.Stab.GoM)); }},
        {"a constant weighing minus a million tonnes", "FULL CONTAINERS",
         [](KvState& s) { s.LoadData.Loads[8].Items[0].Weight = -1e6L; },
         [](const KvState& s) { return s.CalcData.Displacement < 0; }},
        {"every tank at 150 %", "BALLAST DEPARTURE",
         [](KvState& s) {
             for (int g = 2; g <= 7; ++g)
                 for (size_t i = 0; i < s.LoadData.Loads[size_t(g)].Items.size(); ++i)
                     s.LoadData.Loads[size_t(g)].Items[i].Volume = 1.5L * s.TankGroup.Groups[size_t(g)].Tanks[i].MaxVolume;
         },
         [](const KvState& s) { return s.CalcData.Summaries[3].Items[1].Percent > 149; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KvState s = kvtest::OpenedSample(kvtest::SampleNamed(c.sample));
        RunAll(s);
        ASSERT_TRUE(s.Calc.JudgementFlags[DisplacementOK]);  // judged before the damage
        c.change(s);
        UpdateAllTankItems(s);
        UpdateContainerItems(s);
        BuildBaleSummary(s, s.CalcData.Summaries[1]);
        RunAll(s);
        EXPECT_TRUE(c.shows(s));
        for (JudgementFlag f : {StabilityOK, StrengthOK, GrainOK, FloodStrengthOK, DisplacementOK, CargoMassOK,
                                TorsionOK})
            EXPECT_FALSE(s.Calc.JudgementFlags[size_t(f)]) << "flag " << int(f);
    }
}

// An untrimmed grain hold's level is its top whatever it holds; its grain
// surface is read from the hold's grain table by volume, so a slack untrimmed
// hold heels the ship as much as the same grain trimmed.
TEST(VerdictsR549, SlackUntrimmedGrainHoldTakesItsUllageFromItsGrainTable) {
    Extended moment[2] = {0, 0}, angle[2] = {0, 0};
    bool passed[2] = {true, true};
    const int types[2] = {CargoTGrain, CargoUGrain};
    for (int k = 0; k < 2; ++k) {
        KvState s = kvtest::OpenedSample(kvtest::SampleNamed("GRAIN"));
        loadinfo_rec& hold = s.LoadData.Loads[1].Items[size_t(HoldNo4)];
        hold.CargoType = types[k];
        hold.Volume = 1750;
        UpdateTankItem(s, 1, HoldNo4);
        RunAll(s);
        moment[k] = s.CalcData.Grain.Compartments[size_t(HoldNo4)].HeelingMoment;
        angle[k] = s.CalcData.Grain.StaticAngle;
        passed[k] = s.Calc.JudgementFlags[GrainOK];
        if (k == 1) EXPECT_EQ(s.CalcData.Summaries[2].Items[size_t(HoldNo4)].Level, s.TankGroup.Groups[1].Tanks[size_t(HoldNo4)].MaxLevel);
    }
    std::printf("[figures] NO.4 hold 1750 m3: trimmed %.1f t.m, %.2f deg; untrimmed %.1f t.m, %.2f deg\n",
                double(moment[0]), double(angle[0]), double(moment[1]), double(angle[1]));
    EXPECT_GT(double(moment[0]), 3000);
    EXPECT_NEAR(double(moment[1]), double(moment[0]), 1e-6);
    EXPECT_GT(double(angle[1]), 12);
    EXPECT_FALSE(passed[0]);
    EXPECT_FALSE(passed[1]);
}

// A hold loaded "E.BALLAST" with more ballast than the sea would fill it with
// gets negative flood water: it takes that weight off the hold in the
// flooded strength, so that weight and buoyancy agree and the balancing
// settles in a few passes.
TEST(VerdictsR549, NegativeFloodWaterIsSpreadAsANegativeLoad) {
    KvState s = kvtest::OpenedSample(kvtest::SampleNamed("GRAIN"));
    loadinfo_rec& hold = s.LoadData.Loads[1].Items[size_t(HoldNo3)];
    hold.CargoType = CargoEBallast;
    hold.Volume = 6900;
    hold.Density = 1.025L;
    UpdateTankItem(s, 1, HoldNo3);
    CalculateAll(s);
    FloodHold(s, HoldNo3);
    const fldtkinfo_rec& info = s.CalcData.Flood.Holds[size_t(HoldNo3)];
    const balance_rec& balance = s.CalcData.Flood.HoldStrength[size_t(HoldNo3)].Balance;
    // The flooded run's spread is kept with the hold; the intervals keep the
    // intact ship's.
    const Extended spread = s.CalcData.Flood.HoldStrength[size_t(HoldNo3)].WeightTotal;
    Extended intactSpread = 0;
    for (const sfbmseg_rec& iv : s.Strength.Intervals) intactSpread += iv.LightWeight + iv.DeadWeight;
    EXPECT_NEAR(double(intactSpread), double(s.CalcData.Displacement), 0.001 * double(s.CalcData.Displacement));
    std::printf("[figures] NO.3 E.BALLAST 6900 m3 flooded: water %.1f t, displacement %.1f t, spread %.1f t, "
                "%d passes, tilt %.3f\n",
                double(info.FloodWater), double(s.CalcDataFlood.Displacement), double(spread), balance.Passes,
                double(balance.Tilt));
    EXPECT_LT(double(info.FloodWater), -1000);
    EXPECT_NEAR(double(spread), double(s.CalcDataFlood.Displacement), 0.001 * double(s.CalcDataFlood.Displacement));
    EXPECT_LT(balance.Passes, 20);
}

// At the last sounding of a tank (a full double bottom) a heel between two
// tabulated heels is interpolated between their columns, as at every other
// sounding; taking the lower heel's column alone there would make the
// correction jump at the top of the tank.
TEST(VerdictsR549, HeelCorrectionAtTheLastSoundingInterpolatesBetweenHeels) {
    KvState s = kvtest::OpenedSample(kvtest::SampleNamed("GRAIN"));
    const int tank = FindTankByName(s.TankGroup, 2, "NO.1 DB W.B.TK (P)");
    ASSERT_GE(tank, 0);
    const xyztable_rec& heel = s.TankGroup.Groups[2].Tanks[size_t(tank)].TkTables[TkSoundHeel];
    ASSERT_GE(heel.RowCount, 2);
    // The two tabulated heels around 3 degrees.
    int lower = -1;
    Extended h1 = 0, h2 = 0;
    for (int c = 2; c < heel.ColCount; ++c) {
        Extended a = 0, b = 0;
        if (TryTextToFloat(heel.ColHeads[size_t(c)].str(), a) && TryTextToFloat(heel.ColHeads[size_t(c) + 1].str(), b) &&
            a < 3 && 3 < b) {
            lower = c;
            h1 = a;
            h2 = b;
        }
    }
    ASSERT_GT(lower, 0);
    const auto& last = heel.Values[1];
    const Extended top = last[1][size_t(heel.RowCount)];
    const Extended y1 = last[size_t(lower)][size_t(heel.RowCount)], y2 = last[size_t(lower) + 1][size_t(heel.RowCount)];
    Extended v = 0;
    ASSERT_TRUE(GetTableValue(heel, "3", "SOUND", "", top, v, true, true, s.Tables));
    std::printf("[figures] NO.1 DB W.B.TK (P) at its last sounding %.3f m, heel 3 deg: %.1f mm (%g deg alone: %.1f mm)\n",
                double(top), double(v), double(h1), double(y1));
    EXPECT_NEAR(double(v), double(LinInterp(3, h1, y1, h2, y2)), 1e-9);
    EXPECT_GT(std::fabs(double(v - y1)), 1);
    // Just below the last sounding the same heel gives nearly the same value.
    ASSERT_TRUE(GetTableValue(heel, "3", "SOUND", "", top - 1e-6L, v, true, true, s.Tables));
    EXPECT_NEAR(double(v), double(LinInterp(3, h1, y1, h2, y2)), 0.01);
}
