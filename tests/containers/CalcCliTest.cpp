// What korvanel-cli calc says about the sample conditions: a judgement that
// was not computed is never a "no", a flooding run leaves the intact results
// alone, --strict refuses a failing condition by its exit code, and the text
// names its figures with their units.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SampleCliFixture.h"

using nlohmann::json;
using kvtest::Quoted;

namespace {

const char* const kConditions[] = {"LIGHTSHIP",  "BALLAST DEPARTURE", "BALLAST ARRIVAL",
                                   "FULL CONTAINERS", "HEAVY LIFT", "GRAIN"};

class CalcCli : public kvtest::SampleCliTest {
protected:
    static std::string Lcf(const std::string& name) { return Quoted(Save(name + ".LCF")); }
    static json Json(const std::string& args) {
        const kvtest::CliResult r = Run(args + " --json");
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json::object();
    }
};

TEST_F(CalcCli, FloodingLeavesTheIntactStrengthAsItIs) {
    for (const char* name : kConditions) {
        SCOPED_TRACE(name);
        const json intact = Json("calc " + Lcf(name) + " --intervals");
        const json flooded = Json("calc " + Lcf(name) + " --intervals --flood-all");
        ASSERT_TRUE(intact["Strength"].is_object());
        // Each interval lists the flooded values beside the intact ones when
        // a hold was flooded; everything else is the intact ship's, byte for
        // byte.
        json stripped = flooded["Strength"];
        for (json& iv : stripped["Intervals"]) {
            EXPECT_TRUE(iv.contains("Flooded"));
            iv.erase("Flooded");
        }
        const json diff = json::diff(intact["Strength"], stripped);
        EXPECT_TRUE(diff.empty()) << diff.dump().substr(0, 2000);
        ASSERT_TRUE(flooded["Flooding"].is_object());
        // The flooded totals are kept with each hold: the flood water is in
        // the weight spread (less the ballast a hold loses, which is none here).
        for (const json& h : flooded["Flooding"]["Holds"]) {
            ASSERT_TRUE(h["Strength"].is_object()) << h.dump();
            const double water = h["FloodWater"].get<double>();
            EXPECT_NEAR(h["Strength"]["WeightTotal"].get<double>(),
                        intact["Strength"]["WeightTotal"].get<double>() + water, 1e-6 * (1 + std::abs(water)))
                << h["name"];
        }
    }
}

TEST_F(CalcCli, NotComputedIsNeitherYesNorNo) {
    json j = Json("calc " + Lcf("GRAIN"));
    EXPECT_TRUE(j["JudgementFlags"]["FloodStrengthOK"].is_null());
    EXPECT_TRUE(j["JudgementFlags"]["StabilityOK"].is_boolean());
    EXPECT_TRUE(j["JudgementFlags"]["DisplacementOK"].is_boolean());
    const json& nc = j["NotComputed"];
    EXPECT_NE(std::find(nc.begin(), nc.end(), "FloodStrengthOK"), nc.end()) << nc.dump();
    EXPECT_NE(std::find(nc.begin(), nc.end(), "Flooding"), nc.end()) << nc.dump();

    j = Json("calc " + Lcf("GRAIN") + " --flood-hold 3");
    EXPECT_TRUE(j["JudgementFlags"]["FloodStrengthOK"].is_boolean());
    EXPECT_EQ(std::find(j["NotComputed"].begin(), j["NotComputed"].end(), "FloodStrengthOK"), j["NotComputed"].end());

    const kvtest::CliResult r = Run("calc " + Lcf("GRAIN"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Strength, hold flooded    not computed"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("=no"), std::string::npos);
}

// --strict: 0 for a condition whose computed judgements pass, 3 for one that
// fails (made here from FULL CONTAINERS with a tier of 30 t boxes high on deck:
// GoM about 0.08 m), the output printed as usual; without --strict 0.
TEST_F(CalcCli, StrictRefusesAFailingConditionByItsExitCode) {
    std::string slots;
    for (const char* bay : {"02", "06", "10", "14", "18", "22", "26", "30"})
        for (const char* row : {"01", "02", "03", "04", "05", "06", "07", "08"})
            slots += std::string(" --slot ") + bay + row + "86";
    const std::string heavy = Save("TOP HEAVY.LCF");
    const kvtest::CliResult load = Run("load " + Lcf("FULL CONTAINERS") + slots +
                                       " --weight 30 --iso 45G1 --pol HAM --pod RTM --answers yestoall --out " +
                                       Quoted(heavy));
    ASSERT_EQ(load.exitCode, 0) << load.err;

    const json j = Json("calc " + Quoted(heavy));
    ASSERT_LT(j["Stab"]["GoM"].get<double>(), 0.15);
    EXPECT_EQ(j["JudgementFlags"]["StabilityOK"], false);

    kvtest::CliResult r = Run("calc " + Quoted(heavy) + " --strict");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.out.find("Intact stability          NOT OK"), std::string::npos) << r.out;
    EXPECT_EQ(Run("calc " + Quoted(heavy) + " --strict --json").exitCode, 3);
    EXPECT_EQ(Run("calc " + Quoted(heavy)).exitCode, 0);

    // BALLAST DEPARTURE passes every computed judgement; the one not computed
    // (flooded strength) does not make it fail.
    r = Run("calc " + Lcf("BALLAST DEPARTURE") + " --strict");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(CalcCli, TextNamesEachFigureWithItsUnit) {
    const kvtest::CliResult r = Run("calc " + Lcf("GRAIN"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* text :
         {" t  Displacement ", "Centre of gravity: LCG ", "Trim -0.639 m", "max GZ at 30° or more 1.622 m",
          "range of positive stability ", "m·rad", "GM corrected (GoM) 1.534 m", "tonnes per cm immersion",
          "t·m/cm", "Weather criterion: steady wind lever Lw1 ", "roll period 15.60 s", "Warnings: none"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    EXPECT_EQ(r.out.find("GZ30"), std::string::npos);
}

// A load that is refused writes nothing and says so; the figures it prints
// are those of the condition, not zeros.
TEST_F(CalcCli, RefusedLoadWritesNoFile) {
    const std::string out = Save("REFUSED.LCF");
    const kvtest::CliResult r = Run("load " + Lcf("BALLAST DEPARTURE") +
                                    " --slot 300282 --weight 30 --iso 45G1 --pol XXX --pod RTM --out " + Quoted(out));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_NE(r.out.find("not written"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("displacement 0.000"), std::string::npos) << r.out;
}

}  // namespace
