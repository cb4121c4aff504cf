// korvanel-cli calc and bench on a data set holding the box barge: the
// results of a condition in internal units, as text and as JSON, and the
// exit codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoxBarge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "model/ContainerGeometryFile.h"
#include "model/ShipInfoFile.h"
#include "model/TankGroupFile.h"
#include "shipgen/Builders.h"

using namespace kv::shipgen;
using nlohmann::json;

namespace {

// Every test here runs the binary at this path and skips when it has not been built.
const std::string& kCli = kvtest::CliPath();
using RunResult = kvtest::CliResult;
using kvtest::RunCli;

// One temporary data set is shared by the whole suite: it is created in SetUpTestSuite and deleted
// in TearDownTestSuite.
class CycleCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new kvtest::TempDir();
        // The tables are built for 6150 t, the same figure as the lightweight set below.
        const HullTables t = kvtest::BoxBargeTables(6150);
        kv::shipinfo_rec ship;
        ship.LBP = 100;
        ship.LOA = 100;
        ship.Breadth = 20;
        ship.Depth = 10;
        ship.ForeEndX = 100;
        // Checked against the box form: 1.025 × 100 × 20 × 3 = 6150 t.
        ship.LightWeight = 6150;  // 3 m of draft
        ship.LightLCG = 50;
        ship.LightVCG = 5;
        // The small transverse centre of the lightship gives the starboard heel that the JSON test
        // checks.
        ship.LightTCG = 0.1;
        ship.ShipTables.Tables[kv::KNTableSlot] = t.KN;
        ship.ShipTables.Tables[kv::HydroTableSlot] = t.Hydro;
        ship.ShipTables.Tables[kv::FloodAngleTableSlot] = t.FloodAngle;
        ship.ShipTables.Tables[kv::ImmersionTableSlot] = t.Immersion;
        // The Save directory must exist before the data set is written, and EMPTY.LCF is created
        // in it.
        std::filesystem::create_directories(dir->path() + "/Save");
        kvtest::WriteShipOnlyDataSet(dir->path(), ship);
    }
    static void TearDownTestSuite() { delete dir; }
    void SetUp() override {
        // Each test skips before it tries to run a missing binary.
        if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "korvanel-cli is not built: " << kCli;
        const std::string lcf = dir->path() + "/Save/EMPTY.LCF";
        // The empty condition is created with "new" only once and then reused by later tests.
        if (!std::filesystem::exists(lcf)) {
            ASSERT_EQ(Run("new '" + lcf + "'").exitCode, 0);
        }
    }
    // The paths are wrapped in single quotes so that spaces in the temporary directory survive the
    // command line.
    static RunResult Run(const std::string& args) { return RunCli("--data '" + dir->path() + "' " + args); }
    static std::string Lcf() { return "'" + dir->path() + "/Save/EMPTY.LCF'"; }
    static kvtest::TempDir* dir;
};
kvtest::TempDir* CycleCli::dir = nullptr;

}  // namespace

TEST_F(CycleCli, JsonResultsOfTheLightship) {
    const RunResult r = Run("calc " + Lcf() + " --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);
    // An empty condition still reports ten summaries, and the first one carries no weight.
    ASSERT_EQ(j["Summaries"].size(), 10u);
    EXPECT_EQ(j["Summaries"][0]["Weight"].get<double>(), 0);
    EXPECT_NEAR(j["Displacement"].get<double>(), 6150, 1e-6);
    EXPECT_NEAR(j["Deadweight"].get<double>(), 0, 1e-9);
    EXPECT_NEAR(j["DraftMean"].get<double>(), 3, 1e-5);
    EXPECT_NEAR(j["Trim"].get<double>(), 0, 1e-5);
    // For the box form, KMT = T/2 + B²/(12T) = 1.5 + 400/36 ≈ 12.611 and GM ≈ 7.611.
    const double kmt = 1.5 + 400.0 / 36, gm = kmt - 5;
    EXPECT_NEAR(j["KMT"].get<double>(), kmt, 1e-4);
    EXPECT_NEAR(j["Stab"]["GoM"].get<double>(), gm, 1e-4);
    // By the small-angle rule with a TCG of 0.1 m: 0.1 / (7.611 × sin 1°) ≈ 0.753 degrees.
    EXPECT_NEAR(j["Heel"].get<double>(), 0.1 / (gm * std::sin(M_PI / 180)), 1e-4);
    EXPECT_GT(j["Heel"].get<double>(), 0);  // the lightship stands to starboard
    for (const char* key : {"DisplacementSW", "TotalFSM", "LCG", "TCG", "VCG", "DraftAP", "DraftFP", "DraftPort",
                            "DraftStbd", "MarkDraftAft", "MarkDraftMid", "MarkDraftFwd", "DraftAtLCF", "LCB", "VCB",
                            "LCF", "TPC", "MTC", "PropImmersion", "Visibility"})
        EXPECT_TRUE(j.contains(key) && j[key].is_number()) << key;
    for (const char* key : {"GMSolid", "FSC", "Angles", "KNValues", "GZValues", "MaxGZ", "GZ30", "MaxGZAngle",
                            "AreaToMaxGZ", "StabRange", "Area30", "Area40", "Area30to40", "FloodAngle"})
        EXPECT_TRUE(j["Stab"].contains(key)) << key;
    // Every angle has a matching righting lever.
    EXPECT_EQ(j["Stab"]["Angles"].size(), j["Stab"]["GZValues"].size());
    // The barge has no weather criterion (ship option 6 off), and no strength
    // data: neither is computed, and their judgements are neither yes nor no.
    EXPECT_EQ(j["Weather"], "not computed");
    // A value that was not computed is null, while the stability judgement is still a true or
    // false value.
    EXPECT_TRUE(j["JudgementFlags"]["StrengthOK"].is_null());
    EXPECT_TRUE(j["JudgementFlags"]["StabilityOK"].is_boolean());
    // Each part that was not computed is also named in the NotComputed array.
    for (const char* name : {"Weather", "Strength", "StrengthOK", "FloodStrengthOK"})
        EXPECT_NE(std::find(j["NotComputed"].begin(), j["NotComputed"].end(), name), j["NotComputed"].end()) << name;
    EXPECT_TRUE(j["Criteria"].is_array());
    EXPECT_TRUE(j["JudgementFlags"].contains("StabilityOK"));
    EXPECT_TRUE(j["WarningFlags"].contains("GrainNotUpright"));
    EXPECT_TRUE(j["Messages"].is_array());
    EXPECT_TRUE(j["TableRangeExceeded"].is_boolean());
    EXPECT_EQ(j["Strength"], "not computed");
    EXPECT_EQ(j["Flooding"], "not computed");
}

TEST_F(CycleCli, TextAndExitCodes) {
    RunResult r = Run("calc " + Lcf());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Displacement 6150.0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("not computed"), std::string::npos);
    // A missing or extra argument is a usage error with exit code 2, while a missing file gives
    // exit code 1.
    EXPECT_EQ(Run("calc").exitCode, 2);
    EXPECT_EQ(Run("calc " + Lcf() + " extra").exitCode, 2);
    r = Run("calc '" + dir->path() + "/Save/NONE.LCF'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("file not found"), std::string::npos);
    // bench with three runs must report timings for the whole call and for the floating position.
    r = Run("bench " + Lcf() + " --runs 3");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("whole call"), std::string::npos);
    EXPECT_NE(r.out.find("floating position"), std::string::npos);
    // Zero runs is refused as a usage error.
    EXPECT_EQ(Run("bench " + Lcf() + " --runs 0").exitCode, 2);
}

// What cannot be computed is null in the JSON (as in every other JSON output)
// and spelt out in the text; a huge but finite number is written with an
// exponent, not as thousands of digits.
TEST(CycleCliOutput, NoNumbersAreNullAndHugeNumbersStayShort) {
    if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "korvanel-cli is not built: " << kCli;
    kvtest::TempDir dir;
    const HullTables t = kvtest::BoxBargeTables(6150);
    kv::shipinfo_rec ship;
    ship.LBP = ship.LOA = ship.ForeEndX = 100;
    ship.Breadth = 20;
    ship.Depth = 10;
    // The long double literal is finite but far above the largest double, about 1.8e308, so the
    // JSON output writes null for it.
    ship.LightWeight = 1e4900L;  // finite, and far beyond what a double holds
    ship.DesignDisplacement = 20000;  // the maximum displacement
    ship.LightLCG = 50;
    ship.LightVCG = 5;
    // With only the hydrostatic table set there are no KN values, so MaxGZ has nothing to come
    // from.
    ship.ShipTables.Tables[kv::HydroTableSlot] = t.Hydro;  // no cross curves: no righting levers
    std::filesystem::create_directories(dir.path() + "/Save");
    kvtest::WriteShipOnlyDataSet(dir.path(), ship);
    const std::string data = "--data '" + dir.path() + "' ";
    const std::string lcf = "'" + dir.path() + "/Save/E.LCF'";
    ASSERT_EQ(RunCli(data + "new " + lcf).exitCode, 0);

    RunResult r = RunCli(data + "calc " + lcf + " --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_TRUE(j["Displacement"].is_null());
    EXPECT_TRUE(j["Stab"]["MaxGZ"].is_null());
    EXPECT_FALSE(j["JudgementFlags"]["StabilityOK"].get<bool>());
    EXPECT_FALSE(j["JudgementFlags"]["DisplacementOK"].get<bool>());
    // A value that cannot be written as a number must not appear as a "non-finite" word in the
    // JSON output.
    EXPECT_EQ(r.out.find("non-finite"), std::string::npos);

    r = RunCli(data + "calc " + lcf);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The text output keeps the exponent form for this huge number, and the missing lever reads
    // NAN.
    EXPECT_NE(r.out.find("Displacement 1E4900"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("max GZ NAN"), std::string::npos) << r.out;
    size_t longest = 0, start = 0;
    // Only lines that end in a newline are measured, so a final line without one is not counted.
    for (size_t end = r.out.find('\n'); end != std::string::npos; start = end + 1, end = r.out.find('\n', start))
        longest = std::max(longest, end - start);
    // Any line of 400 characters or more would mean a number was written out digit by digit.
    EXPECT_LT(longest, 400u);
}
