// The sample ship's stability where the water is not sea water, and its
// weather criterion: the hull's tables read by the sea-water displacement,
// through the command line as an officer would check them, and the weather
// criterion of the listed lightship.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "calc/GlobalProc.h"
#include "calc/StabProc.h"
#include "calc/WindProc.h"
#include "model/ConditionFile.h"
#include "numerics/Formats.h"
#include "numerics/TableLookup.h"
#include "shipgen/Compiler.h"
#include "SampleShip.h"

using nlohmann::json;

namespace {

std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// FULL CONTAINERS in water of density 1.000: the mass stays, the immersed
// volume grows by 1.025.
kv::KvState FreshWaterCondition() {
    kv::KvState s = kvtest::OpenedSample(kvtest::SampleNamed("FULL CONTAINERS"));
    s.LoadData.SeaDensity = 1.000L;
    return s;
}

TEST(StabilityR549, FreshWaterReadsTheHullTablesBySeaWaterDisplacement) {
    kv::KvState s = FreshWaterCondition();
    kv::CalculateAll(s);
    const kv::calcdata_rec& c = s.CalcData;
    ASSERT_NEAR(double(c.DisplacementSW), double(c.Displacement) * 1.025, 1e-6);

    // The wind area of the weather criterion is the wind table's at the
    // sea-water displacement, on the layer the condition uses.
    ASSERT_TRUE(s.ShipInfo.OptionOn(6));
    const kv::xyztable_rec& wind = s.ShipInfo.ShipTables.WindTable();
    ASSERT_TRUE(kv::TableHasColumn(wind, "DISP"));
    kv::Extended atSW = 0, atMass = 0;
    kv::GetTableValue(wind, "AREA", "DISP", kv::WindLayerKey(s), c.DisplacementSW, atSW, true, false, s.Tables);
    kv::GetTableValue(wind, "AREA", "DISP", kv::WindLayerKey(s), c.Displacement, atMass, true, false, s.Tables);
    ASSERT_GT(std::fabs(double(atSW - atMass)), 1.0);  // the two keys tell apart
    EXPECT_NEAR(double(s.Calc.WindArea), double(atSW), 1e-9);
}

class StabilityR549Cli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new kvtest::TempDir();
        kv::shipgen::WriteShipDataSet(kvtest::R549Data(), dir->path());
    }
    static void TearDownTestSuite() { delete dir; }
    void SetUp() override {
        if (!std::filesystem::exists(kvtest::CliPath())) GTEST_SKIP() << "korvanel-cli is not built";
    }
    static json Run(const std::string& args) {
        const kvtest::CliResult r = kvtest::RunCli("--data " + kvtest::Quoted(dir->path()) + " " + args);
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json::object();
    }
    static kvtest::TempDir* dir;
};
kvtest::TempDir* StabilityR549Cli::dir = nullptr;

// The cross-curve values the calculation used are those the officer reads
// with `kn --disp <DisplacementSW>` at the condition's trim.
TEST_F(StabilityR549Cli, CrossCurvesOfAFreshWaterConditionAreThoseAtTheSeaWaterDisplacement) {
    kv::KvState s = FreshWaterCondition();
    const std::string file = dir->path() + "/Save/FRESH WATER.LCF";
    kvtest::WriteBytes(file, kv::EncodeConditionFile(s));
    const json calc = Run("calc " + kvtest::Quoted(file) + " --json");
    ASSERT_TRUE(calc.contains("Stab"));
    const double disp = calc["Displacement"].get<double>(), dispSW = calc["DisplacementSW"].get<double>();
    ASSERT_NEAR(dispSW, disp * 1.025, 1e-6);
    const double sign = s.ShipInfo.TrimSign == 0 ? 1 : s.ShipInfo.TrimSign;
    const std::string trim = Number(calc["Trim"].get<double>() * sign);

    const json kn = Run("kn --disp " + Number(dispSW) + " --trim " + trim + " --json");
    const json& used = calc["Stab"]["KNValues"];
    ASSERT_EQ(kn["KN"].size() + 1, used.size());  // the calculation keeps 0 at the upright
    for (size_t i = 0; i < kn["KN"].size(); ++i)
        EXPECT_NEAR(used[i + 1].get<double>(), kn["KN"][i].get<double>(), 1e-9) << kn["angles"][i];

    // Read by the mass instead, the cross curves give other values.
    const json byMass = Run("kn --disp " + Number(disp) + " --trim " + trim + " --json");
    double largest = 0;
    for (size_t i = 0; i < byMass["KN"].size(); ++i)
        largest = std::max(largest, std::fabs(byMass["KN"][i].get<double>() - used[i + 1].get<double>()));
    EXPECT_GT(largest, 0.01);
}

// The lightship lists by 0.73 m: rolled to windward past the upright, its
// real curve lies far lower than the upright curve mirrored, area a grows
// beyond area b and the weather criterion fails. Its range of validity is
// named in the criteria's message, as text and as JSON.
TEST_F(StabilityR549Cli, ListedLightshipFailsTheWeatherCriterion) {
    const json j = Run("calc " + kvtest::Quoted(dir->path() + "/Save/LIGHTSHIP.LCF") + " --json");
    ASSERT_TRUE(j.contains("Weather"));
    ASSERT_GT(std::fabs(j["TCG"].get<double>()), 0.5);
    const json& w = j["Weather"];
    EXPECT_GT(w["AreaA"].get<double>(), w["AreaB"].get<double>());
    const json& row = j["Criteria"][7];
    ASSERT_EQ(row["name"], "IMO weather criterion");
    EXPECT_EQ(row["judge"], "NOT OK");
    EXPECT_FALSE(j["JudgementFlags"]["StabilityOK"].get<bool>());

    ASSERT_FALSE(w["OutOfRange"].empty());
    ASSERT_EQ(j["CriteriaMessages"].size(), 1u);
    const std::string line = j["CriteriaMessages"][0];
    for (const json& q : w["OutOfRange"]) EXPECT_NE(line.find(q["name"].get<std::string>() + " "), std::string::npos);
    const kvtest::CliResult text =
        kvtest::RunCli("--data " + kvtest::Quoted(dir->path()) + " calc " +
                       kvtest::Quoted(dir->path() + "/Save/LIGHTSHIP.LCF"));
    EXPECT_NE(text.out.find(line), std::string::npos) << text.out;
}

}  // namespace
