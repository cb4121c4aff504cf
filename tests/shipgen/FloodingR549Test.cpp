// Hold flooding on the compiled sample ship: every hold of the full container
// load and of the ballast departure floods to a settled waterline whose
// water matches the compartment's volume below it, and the flooded strength
// takes the shear force additions of its condition.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "calc/FloatingPosition.h"
#include "calc/Flooding.h"
#include "calc/Strength.h"
#include "calc/TankContents.h"
#include "shipgen/Compiler.h"
#include "shipgen/ConditionCompiler.h"
#include "SampleShip.h"

using namespace kv;
using namespace kv::shipgen;

namespace {


// The condition opened as the program opens it, calculated with its intact
// strength, every hold compartment active.
KvState Calculated(const std::string& file) {
    KvState s = kvtest::OpenedSample(kvtest::SampleNamed(file));
    EditCycle(s).Recalculate();
    return s;
}

const sfbmseg_rec& At(const KvState& s, const char* frame) {
    const sfbmseg_rec* iv = s.Strength.Find(frame);
    if (!iv) throw std::runtime_error(std::string("no interval at frame ") + frame);
    return *iv;
}

}  // namespace

TEST(FloodingR549, EveryHoldSettlesWithTheWaterOfItsWaterline) {
    for (const char* file : {"FULL CONTAINERS", "BALLAST DEPARTURE"}) {
        SCOPED_TRACE(file);
        KvState s = Calculated(file);
        ASSERT_TRUE(s.ShipInfo.OptionOn(OptionHoldFlooding));
        ASSERT_FALSE(s.Strength.Intervals.empty());
        const calcdata_rec intact = s.CalcData;
        const Extended intactWeight = s.Strength.WeightTotal, intactVolume = s.Strength.BuoyantVolume;
        const int holds = s.ShipInfo.GroupCount[0];
        ASSERT_EQ(holds, 7);
        std::printf("[figures] %s: intact %.1f t, trim %.3f m, AP %.3f m, FP %.3f m\n", file,
                    double(intact.Displacement), double(intact.Trim), double(intact.DraftAP), double(intact.DraftFP));

        for (int hold = 0; hold < holds; ++hold) {
            SCOPED_TRACE(hold);
            const auto t0 = std::chrono::steady_clock::now();
            FloodHold(s, hold);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            const fldtkinfo_rec& h = s.CalcData.Flood.Holds[size_t(hold)];
            const holdstrength_rec& st = s.CalcData.Flood.HoldStrength[size_t(hold)];
            const calcdata_rec& f = s.CalcDataFlood;
            ASSERT_TRUE(h.Computed);
            ASSERT_TRUE(st.Computed);
            EXPECT_LT(h.Iterations, 1001);

            // The water of each compartment below the settled waterline.
            double water = 0;
            for (int t : HoldCompartments(s, hold)) {
                const tank_rec& comp = s.TankGroup.Groups[1].Tanks[size_t(t)];
                const Extended tm = MeanDraftOverSpace(s, 1, t, f.Trim, f.DraftMean);
                if (tm <= comp.BottomZ) continue;
                const Extended v = TankVolumeFromLevel(s, 1, t, tm - comp.BottomZ, f.Trim, f.Heel);
                water += double(v * 0.95L * s.LoadData.SeaDensity);  // the holds carry no cargo of their own
            }
            EXPECT_GT(water, 100);
            EXPECT_NEAR(double(h.FloodWater), water, 1e-3 * water);
            // The lower parts of the holds NO.3 to NO.5 are boxes inside the
            // parallel body: the same water without the tank tables.
            if (hold >= 2 && hold <= 4) {
                const int t = HoldCompartments(s, hold).front();
                const tank_rec& comp = s.TankGroup.Groups[1].Tanks[size_t(t)];
                const Extended mid = (comp.AftEnd + comp.ForeEnd) / 2;
                const double tm = double(f.DraftAP + mid * f.Trim / s.ShipInfo.LBP);
                const double box = 0.95 * double(s.LoadData.SeaDensity * (comp.ForeEnd - comp.AftEnd) *
                                                 std::fabs(comp.TransY2 - comp.TransY1)) * (tm - double(comp.BottomZ));
                EXPECT_NEAR(double(h.FloodWater), box, 2e-3 * box);
            }
            EXPECT_NEAR(double(f.Displacement), double(intact.Displacement + h.FloodWater), 1e-6);
            const tank_rec& extent = s.TankGroup.Groups[0].Tanks[size_t(hold)];
            EXPECT_GE(double(h.FloodWaterLCG), double(extent.AftEnd));
            EXPECT_LE(double(h.FloodWaterLCG), double(extent.ForeEnd));
            EXPECT_GT(double(f.DraftMean), double(intact.DraftMean));

            // The flooded strength balances the flooded ship, water included;
            // its totals are the hold's, the intact totals stay.
            EXPECT_NEAR(double(st.WeightTotal), double(s.Strength.LightweightTotal) +
                        double(intact.Deadweight + h.FloodWater), 0.01 * double(f.Displacement));
            EXPECT_EQ(double(s.Strength.WeightTotal), double(intactWeight));
            EXPECT_EQ(double(s.Strength.BuoyantVolume), double(intactVolume));
            EXPECT_LT(std::fabs(double(st.Balance.Residual)), 5.0);

            std::printf("[figures] %s NO.%d hold: water %8.1f t at %6.2f m, displ %8.1f t, trim %7.3f m, "
                        "AP %6.3f m, FP %6.3f m, passes %d/%d, max SF %6.1f%% fr %.1f, max corr SF %6.1f%%, "
                        "max BM %6.1f%% fr %.1f, %.1f ms\n",
                        file, hold + 1, double(h.FloodWater), double(h.FloodWaterLCG), double(h.Displacement),
                        double(h.Trim), double(h.DraftAP), double(h.DraftFP), h.Iterations, st.Balance.Passes,
                        double(st.Extremes.MaxSFPct.Percent), double(st.Extremes.MaxSFPct.Frame),
                        double(st.Extremes.MaxCorrSFPct.Percent), double(st.Extremes.MaxBMPct.Percent),
                        double(st.Extremes.MaxBMPct.Frame), ms);
        }

        // The intervals hold the hold flooded last; the intact results stand.
        const strengthextremes_rec last = StrengthExtremes(s.Strength, true);
        const holdstrength_rec& seventh = s.CalcData.Flood.HoldStrength[6];
        EXPECT_EQ(double(last.MaxBM.Value), double(seventh.Extremes.MaxBM.Value));
        EXPECT_EQ(double(last.MaxCorrSFPct.Percent), double(seventh.Extremes.MaxCorrSFPct.Percent));
        EXPECT_EQ(s.Calc.JudgementFlags[FloodStrengthOK],
                  StrengthWithinLimits(s.Strength, true, s.ShipInfo.OptionOn(3)));
        EXPECT_EQ(double(s.CalcData.Displacement), double(intact.Displacement));
        EXPECT_EQ(double(s.CalcData.Trim), double(intact.Trim));
        EXPECT_EQ(double(StrengthExtremes(s.Strength, false).MaxBM.Value),
                  double(intact.Strength.Extremes.MaxBM.Value));
    }
}

TEST(FloodingR549, ShearForceAdditionsOfTheFloodedShip) {
    KvState s = Calculated("FULL CONTAINERS");
    s.LoadData.VoyageCond = ConditionPort;
    EXPECT_TRUE(FloodedShearAdditions(s, 3).empty());
    struct Case {
        const char* what;
        void (*change)(KvState&);
        std::vector<ShearTriangle> add;
    } cases[] = {
        {"at sea", [](KvState& k) { k.LoadData.VoyageCond = ConditionSea; }, {{100, 220, 234, 250}}},
        {"NO.12 GRAIN", [](KvState& k) { k.LoadData.VoyageDesc = ShortString<150>("HOMOGENEOUS NO.12 GRAIN"); },
         {{-100, 177, 180, 185}, {-130, 204, 207, 220}}},
        {"no.12 grain is another text", [](KvState& k) { k.LoadData.VoyageDesc = ShortString<150>("no.12 grain"); },
         {}},
        {"ballast in the flooded hold", [](KvState& k) { k.LoadData.Loads[1].Items[3].CargoType = CargoEBallast; },
         {{200, 123, 150, 177}}},
        {"ballast in another hold", [](KvState& k) { k.LoadData.Loads[1].Items[2].CargoType = CargoEBallast; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KvState k = s;
        c.change(k);
        const std::vector<ShearTriangle> got = FloodedShearAdditions(k, 3);
        ASSERT_EQ(got.size(), c.add.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(double(got[i].Value), double(c.add[i].Value));
            EXPECT_EQ(double(got[i].Start), double(c.add[i].Start));
            EXPECT_EQ(double(got[i].Peak), double(c.add[i].Peak));
            EXPECT_EQ(double(got[i].End), double(c.add[i].End));
        }
    }
}

// The same loads flooded with and without a triangle: the change of the
// flooded shear force from just aft of the triangle to its peak (at the end
// of the intervals starting there, which carry the addition of their start
// frame) is the triangle's value, the balancing moving the rest of the curve
// only slightly; the intact shear force changes only by the sea-going
// additions of the intact ship (+50 t at frame 234, half of it at 219).
TEST(FloodingR549, FloodedShearForceTakesTheAdditions) {
    struct Case {
        const char* what;
        void (*change)(KvState&);
        const char* before;  // a frame just aft of the triangle
        const char* peak;
        double flooded, intact;
    } cases[] = {
        {"NO.12 GRAIN, first triangle",
         [](KvState& s) { s.LoadData.VoyageDesc = ShortString<150>("LOADED NO.12 GRAIN HOLD"); }, "176.000",
         "180.000", -100, 0},
        {"NO.12 GRAIN, second triangle",
         [](KvState& s) { s.LoadData.VoyageDesc = ShortString<150>("NO.12 GRAIN"); }, "203.000", "207.000", -130, 0},
        {"sea-going", [](KvState& s) { s.LoadData.VoyageCond = ConditionSea; }, "219.000", "234.000", 100, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KvState base = Calculated("FULL CONTAINERS");
        base.LoadData.VoyageCond = ConditionPort;
        KvState changed = base;
        c.change(changed);
        for (KvState* k : {&base, &changed}) {
            EditCycle(*k).Recalculate();
            CalcStrength(*k);
        }
        auto rise = [&](const KvState& k, bool flooded) {
            const strengthvalues_rec& p = flooded ? At(k, c.peak).Flooded : At(k, c.peak).Intact;
            const strengthvalues_rec& b = flooded ? At(k, c.before).Flooded : At(k, c.before).Intact;
            return double(p.SF.At2 - b.SF.At2);
        };
        EXPECT_NEAR(rise(changed, false) - rise(base, false), c.intact, 2.0);

        FloodHold(base, 3);
        FloodHold(changed, 3);
        const double added = rise(changed, true) - rise(base, true);
        std::printf("[figures] flooded SF addition, %s: %+.2f t (triangle %+.0f t)\n", c.what, added, c.flooded);
        EXPECT_NEAR(added, c.flooded, 2.0);
    }
}

// With every hold flooded in turn the flooded strength passes only if it
// passes for each hold: with the flooded SF allowables cut to 70 % the
// forward holds exceed them while the last hold still passes.
TEST(FloodingR549, AllHoldsPassOnlyWhenEachHoldPasses) {
    KvState s = Calculated("FULL CONTAINERS");
    for (allowseg_rec& g : s.ShipInfo.ClassAllow.flooded[ConditionSea].sfsegs)
        for (Extended* v : {&g.Pos1Aft, &g.Pos1Fore, &g.Pos2Aft, &g.Pos2Fore}) *v *= 0.7L;
    s.LoadData.VoyageCond = ConditionSea;
    EditCycle(s).Recalculate();
    const bool corrected = s.ShipInfo.OptionOn(3);
    std::vector<bool> each;
    for (int hold = 0; hold < s.ShipInfo.GroupCount[0]; ++hold) {
        FloodHold(s, hold);
        each.push_back(s.Calc.JudgementFlags[FloodStrengthOK]);
    }
    ASSERT_EQ(each.size(), 7u);
    EXPECT_TRUE(each.back()) << "the last hold alone passes";
    EXPECT_NE(std::count(each.begin(), each.end(), false), 0) << "some hold exceeds";
    FloodAllHolds(s);
    EXPECT_FALSE(s.Calc.JudgementFlags[FloodStrengthOK]);
    // The intervals hold the last hold, which passes on its own.
    EXPECT_TRUE(StrengthWithinLimits(s.Strength, true, corrected));
}

// The editing cycle asked to flood several holds judges the flooded strength
// by every one of them, as FloodAllHolds does, and not by the last alone.
TEST(FloodingR549, RequestedHoldsPassOnlyWhenEachHoldPasses) {
    KvState s = Calculated("FULL CONTAINERS");
    for (allowseg_rec& g : s.ShipInfo.ClassAllow.flooded[ConditionSea].sfsegs)
        for (Extended* v : {&g.Pos1Aft, &g.Pos1Fore, &g.Pos2Aft, &g.Pos2Fore}) *v *= 0.7L;
    s.LoadData.VoyageCond = ConditionSea;
    CycleRequest request;
    for (int hold = 0; hold < s.ShipInfo.GroupCount[0]; ++hold) request.FloodHolds.push_back(hold);
    ASSERT_EQ(request.FloodHolds.size(), 7u);
    EditCycle(s).Recalculate(request);
    EXPECT_FALSE(s.Calc.JudgementFlags[FloodStrengthOK]);
    request.FloodHolds = {6};
    EditCycle(s).Recalculate(request);
    EXPECT_TRUE(s.Calc.JudgementFlags[FloodStrengthOK]) << "the last hold alone passes";
}
