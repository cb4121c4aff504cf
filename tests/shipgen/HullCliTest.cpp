// korvanel-cli hydro and kn on a data set holding the box barge's tables.
#include <gtest/gtest.h>

#include "BoxBarge.h"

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

// Tests are skipped when no executable exists at this path.
const std::string& kCli = kvtest::CliPath();
using RunResult = kvtest::CliResult;
using kvtest::RunCli;
constexpr double kPi = 3.14159265358979323846;

// One data set, written once into a temporary directory in SetUpTestSuite, is shared by every test
// and removed in TearDownTestSuite.
class HullCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new kvtest::TempDir();
        const HullTables t = kvtest::BoxBargeTables(1500);
        // A 100 x 20 x 10 m box carrying only the KN and hydrostatic tables, which is all the
        // hydro and kn commands read.
        kv::shipinfo_rec ship;
        ship.LBP = 100;
        ship.Breadth = 20;
        ship.Depth = 10;
        ship.ShipTables.Tables[kv::KNTableSlot] = t.KN;
        ship.ShipTables.Tables[kv::HydroTableSlot] = t.Hydro;
        kvtest::WriteShipOnlyDataSet(dir->path(), ship);
    }
    static void TearDownTestSuite() { delete dir; }
    void SetUp() override {
        if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "korvanel-cli is not built: " << kCli;
    }
    // The data directory is passed in quotes ahead of the command's own arguments.
    static RunResult Run(const std::string& args) { return RunCli("--data '" + dir->path() + "' " + args); }
    static kvtest::TempDir* dir;
};
kvtest::TempDir* HullCli::dir = nullptr;

}  // namespace

TEST_F(HullCli, HydroReadsEveryColumnAtTheKeyAndTrim) {
    struct Case {
        const char* args;
        double draft, lcb, kmt;
    };
    // Box L 100, B 20: DISP = 2050 T; LCB = 50 + 100 t / (12 T) is linear in
    // trim, so reading between the trim layers 0 and 2 is exact.
    const Case cases[] = {
        {"hydro --draft 5 --json", 5, 50, 2.5 + 400.0 / 60},
        {"hydro --disp 11275 --json", 5.5, 50, 2.75 + 400.0 / 66},
        {"hydro --disp 11275 --trim 1 --json", 5.5, 50 + 100.0 / 66, NAN},
        {"hydro --json --trim -2 --draft 7", 7, 50 - 200.0 / 84, 3.5 + 4.0 / 168 + 400.0 / 84},
    };
    // For the box, DISP = 2050 x draft, KB = draft / 2 and BM = B²/(12 T) = 400 / T. At draft 5
    // this gives 10250 t and KMT 2.5 + 6.67. A displacement of 11275 t gives draft 5.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Run(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const json j = json::parse(r.out);
        const char* keys[] = {"DISP", "DRAFT", "KMT", "LCB", "VCB", "LCF", "TPC", "MTC", "LWL"};
        ASSERT_EQ(j.size(), 10u);  // the nine columns and whether the table's range was exceeded
        EXPECT_FALSE(j["TableRangeExceeded"].get<bool>());
        for (const char* k : keys) EXPECT_TRUE(j.contains(k)) << k;
        EXPECT_NEAR(j["DRAFT"].get<double>(), c.draft, 1e-9);
        EXPECT_NEAR(j["DISP"].get<double>(), 2050 * c.draft, 1e-6);
        EXPECT_NEAR(j["LCB"].get<double>(), c.lcb, 1e-9);
        // The trim 1 case carries NaN for KMT and so checks only draft, displacement and LCB.
        if (!std::isnan(c.kmt)) {
            EXPECT_NEAR(j["KMT"].get<double>(), c.kmt, 1e-9);
        }
    }
}

TEST_F(HullCli, RangeExcursionIsHeldAndSaid) {
    // Beyond the deepest row (T 9) the values are held there.
    RunResult r = Run("hydro --disp 30000");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("DRAFT            9.000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Table range exceeded"), std::string::npos);
    // With --json the excursion is part of the JSON.
    r = Run("hydro --disp 30000 --json");
    ASSERT_EQ(r.exitCode, 0);
    json j = json::parse(r.out);
    EXPECT_NEAR(j["DRAFT"].get<double>(), 9, 1e-9);
    EXPECT_TRUE(j["TableRangeExceeded"].get<bool>());
    // Inside the table nothing is said.
    r = Run("hydro --disp 10250");
    EXPECT_EQ(r.out.find("Table range exceeded"), std::string::npos);
    EXPECT_FALSE(json::parse(Run("hydro --disp 10250 --json").out)["TableRangeExceeded"].get<bool>());
    // 1000 t lies outside the KN table's range, so the flag is set; 10250 t (draft 5) lies inside.
    r = Run("kn --disp 1000 --json");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(json::parse(r.out)["TableRangeExceeded"].get<bool>());
    EXPECT_FALSE(json::parse(Run("kn --disp 10250 --json").out)["TableRangeExceeded"].get<bool>());
}

TEST_F(HullCli, KnGivesEveryAngle) {
    const RunResult r = Run("kn --disp 10250 --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);
    ASSERT_EQ(j.size(), 3u);  // angles, KN and whether the table's range was exceeded
    const std::vector<double> angles = j["angles"].get<std::vector<double>>();
    const std::vector<double> kn = j["KN"].get<std::vector<double>>();
    // The eleven tabulated heel angles, in degrees.
    const std::vector<double> want = {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80};
    EXPECT_EQ(angles, want);
    ASSERT_EQ(kn.size(), want.size());
    // Draft 5: wall-sided up to the deck edge, tan(phi) <= 5 / 10.
    for (size_t i = 0; i < 5; ++i) {
        // Wall-sided KN is sin φ (KB + BM + BM/2 tan² φ) with KB 2.5 and BM 400/60 ≈ 6.67. The
        // first five angles reach 25 degrees, whose tangent of 0.466 stays below the deck-edge
        // 0.5.
        const double h = angles[i] * kPi / 180, bm = 400.0 / 60;
        EXPECT_NEAR(kn[i], std::sin(h) * (2.5 + bm + bm / 2 * std::tan(h) * std::tan(h)), 1e-9) << angles[i];
    }
    const RunResult text = Run("kn --disp 10250");
    EXPECT_NE(text.out.find("80 deg"), std::string::npos) << text.out;
}

// Missing, doubled, valueless, non-numeric or unknown options each end with exit code 2, a message
// on stderr and nothing on stdout. The doubled case gives both --disp and --draft, and kn also
// refuses --draft in place of --disp.
TEST_F(HullCli, RefusesWrongArguments) {
    for (const char* args : {"hydro", "hydro --disp 1 --draft 2", "hydro --disp", "hydro --disp abc", "hydro --bogus",
                             "kn", "kn --draft 5", "kn --disp 5 --trim"}) {
        SCOPED_TRACE(args);
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err, "");
        EXPECT_EQ(r.out, "");
    }
}
