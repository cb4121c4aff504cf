// Longitudinal strength of the sample conditions of R549: balanced and closed
// at both ends, the deadweight spread in full, the harbour allowables used in
// harbour, and the sea-going point additions at frames 39 and 234 at sea only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "calc/Strength.h"
#include "numerics/Formats.h"
#include "shipgen/Compiler.h"
#include "shipgen/ConditionCompiler.h"
#include "SampleShip.h"

using namespace kv;
using namespace kv::shipgen;

namespace {

const ShipDataSet& Data() { return kvtest::R549Data(); }

// The condition opened as the command-line program opens it, through the
// editing cycle, then the strength for the given selector.
KvState Calculated(const SampleCondition& c, int condition) {
    KvState s = kvtest::OpenedSample(c);
    // The selector is set after the sample is opened, so it overrides the one the condition
    // carries, and it must be in place before the recalculation reads it.
    s.LoadData.VoyageCond = condition;
    EditCycle(s).Recalculate();
    return s;
}

// The point addition inside the SF at the end of every interval: the SF less
// the running sum of weight less balanced buoyancy.
std::vector<double> InferredAdditions(const KvState& s) {
    // A sea density of zero or less falls back to 1.025, so the buoyancy never comes out as zero.
    const double rho = double(s.LoadData.SeaDensity > 0 ? s.LoadData.SeaDensity : Extended(1.025L));
    std::vector<double> out;
    double net = 0;
    for (const sfbmseg_rec& iv : s.Strength.Intervals) {
        // Trapezoid weight: the mean of the light ordinates plus the mean of the dead ordinates,
        // times the length; light 1 and 1 with dead 2 and 2 over 3 m gives 6 / 2 × 3 = 9 t.
        const double w = double((iv.LightOrdinate.At1 + iv.LightOrdinate.At2 + iv.DeadOrdinate.At1 + iv.DeadOrdinate.At2) /
                                2 * iv.Length);
        // The buoyancy ordinates are multiplied by the density to give tonnes over the interval.
        const double b = double((iv.BuoyOrdinate.At1 + iv.BuoyOrdinate.At2) / 2 * iv.Length) * rho;
        net += w - b;
        // Whatever the SF at the fore end holds beyond the running net load is taken as a point
        // addition; where there is none it is about 0.
        out.push_back(double(iv.Intact.SF.At2) - net);
    }
    return out;
}

// A limit of an allowable curve at x, read from the ship data directly.
double CurveAt(const std::vector<allowseg_rec>& segs, double x, bool positive) {
    // Where no segment covers x, the limit stays 0.
    double v = 0;
    for (const allowseg_rec& g : segs) {
        // Both ends are matched with a 1e-5 tolerance, so at a shared end the later segment wins.
        if (x < double(g.AftX) - 1e-5 || x > double(g.ForeX) + 1e-5) continue;
        const double a = double(positive ? g.Pos1Aft : g.Pos2Aft), f = double(positive ? g.Pos1Fore : g.Pos2Fore);
        // Linear in x: AftX 10, ForeX 20, limits 100 and 200 give 150 at x = 15.
        v = a + (f - a) * (x - double(g.AftX)) / double(g.ForeX - g.AftX);
    }
    // The negative curve's limit is returned with its sign flipped.
    return positive ? v : -v;
}

}  // namespace

TEST(StrengthR549, SampleConditionsBalanceAndClose) {
    ASSERT_FALSE(Data().conditions.empty());
    for (const SampleCondition& k : Data().conditions)
        for (int cond : {ConditionSea, ConditionPort}) {
            const KvState s = Calculated(k, cond);
            const std::string name = k.fileName + (cond == ConditionSea ? " SEA" : " PORT");
            const strengthsummary_rec& sum = s.CalcData.Strength;
            ASSERT_TRUE(sum.Computed) << name;
            ASSERT_GT(s.Strength.Intervals.size(), 100u) << name;
            // The balancing must settle in at most 1000 passes.
            EXPECT_LT(sum.Balance.Passes, 1001) << name;
            EXPECT_LT(std::fabs(double(sum.Balance.Residual)), 5.0) << name;
            const sfbmseg_rec& first = s.Strength.Intervals.front();
            const sfbmseg_rec& last = s.Strength.Intervals.back();
            // Both SF and BM start at zero at the aft end.
            EXPECT_NEAR(double(first.Intact.SF.At1), 0, 1e-6) << name;
            EXPECT_NEAR(double(first.Intact.BM.At1), 0, 1e-6) << name;
            EXPECT_NEAR(double(last.Intact.SF.At2), 0, 1e-6) << name;
            // The fore-end BM is what the balancing leaves, so it gets the same 5.0 tolerance as
            // the residual.
            EXPECT_LT(std::fabs(double(last.Intact.BM.At2)), 5.0) << name;
            // Every tonne of the ship is spread over the intervals.
            const double disp = double(s.CalcData.Displacement);
            // The spread weight must match the displacement to one part in a million.
            EXPECT_NEAR(double(s.Strength.WeightTotal), disp, disp * 1e-6) << name;
            if (cond == ConditionSea) {
                const strengthextremes_rec& x = sum.Extremes;
                std::printf("[figures] %-22s SEA: max SF %7.1f t (%5.1f %%, fr %.1f), max corr. SF %5.1f %%, max BM %8.0f t-m "
                            "(%5.1f %%, fr %.1f), %d passes, %s\n",
                            k.fileName.c_str(), double(x.MaxSF.Value), double(x.MaxSFPct.Percent),
                            double(x.MaxSFPct.Frame), double(x.MaxCorrSFPct.Percent), double(x.MaxBM.Value),
                            double(x.MaxBMPct.Percent), double(x.MaxBMPct.Frame), sum.Balance.Passes,
                            s.Calc.JudgementFlags[StrengthOK] ? "within limits" : "OVER LIMITS");
            }
        }
}

TEST(StrengthR549, HarbourAllowablesInHarbour) {
    const SampleCondition& k = Data().conditions.front();
    for (int cond : {ConditionSea, ConditionPort}) {
        const KvState s = Calculated(k, cond);
        // The selector value indexes the intact allowable sets, so sea and harbour read different
        // curves.
        const allow_rec& set = s.ShipInfo.ClassAllow.intact[size_t(cond)];
        const strengthextremes_rec& x = s.CalcData.Strength.Extremes;
        for (const extreme_rec* e : {&x.MaxSFPct, &x.MaxSF})
            EXPECT_NEAR(double(e->Allow), CurveAt(set.sfsegs, double(e->Pos), e->Value >= 0), 1e-6) << cond;
        for (const extreme_rec* e : {&x.MaxBMPct, &x.MaxBM})
            EXPECT_NEAR(double(e->Allow), CurveAt(set.bmsegs, double(e->Pos), e->Value >= 0), 1e-6) << cond;
        // The percentage is the value over the allowable times 100, so 800 against 1000 gives 80.
        EXPECT_NEAR(double(x.MaxBMPct.Percent), double(x.MaxBMPct.Value / x.MaxBMPct.Allow * 100), 1e-9);
    }
}

TEST(StrengthR549, SeaAdditionsAtFrames39And234AtSeaOnly) {
    const SampleCondition& k = Data().conditions.back();
    for (int cond : {ConditionSea, ConditionPort}) {
        const KvState s = Calculated(k, cond);
        const std::vector<double> add = InferredAdditions(s);
        double at39 = 0, at234 = 0, largest = 0;
        for (size_t i = 0; i < add.size(); ++i) {
            const sfbmseg_rec& iv = s.Strength.Intervals[i];
            // Intervals are found by their Key text; a frame without a matching interval leaves
            // its addition at 0.
            if (iv.Key == "39.000") at39 = add[i];
            if (iv.Key == "234.000") at234 = add[i];
            largest = std::max(largest, std::fabs(add[i]));
        }
        if (cond == ConditionSea) {
            // At sea the additions are −20 t at frame 39 and +50 t at frame 234. No addition
            // elsewhere exceeds 50 t in size.
            EXPECT_NEAR(at39, -20, 1e-6);
            EXPECT_NEAR(at234, 50, 1e-6);
            EXPECT_NEAR(largest, 50, 1e-6);
        } else {
            // In harbour no point addition is applied anywhere.
            EXPECT_NEAR(largest, 0, 1e-6);
        }
    }
}
