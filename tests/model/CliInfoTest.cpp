// Runs the built korvanel-cli on ship data sets written by the file writers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "model/ContainerGeometryFile.h"
#include "model/ShipInfoFile.h"
#include "model/TankGroupFile.h"

using namespace kv;
using nlohmann::json;

namespace {

// Every test here runs the built program at this path; the fixture below skips the test when the
// path does not exist, so a build without the command-line program does not fail.
const std::string& kCli = kvtest::CliPath();
using RunResult = kvtest::CliResult;
using kvtest::RunCli;

using kvtest::Quoted;

// A ship with values that need all 17 digits to come back exactly.
struct DataSet {
    // Records for the ship particulars, tank group and container geometry files, which Write puts
    // under one base name in a Project folder.
    shipinfo_rec ship;
    tankgroup_rec tanks;
    continfo_rec geo;

    // Fills only what the tests read back. Fractions such as 1.0L / 3 + 150 and 25.0L / 7 have no
    // short decimal form, and -1e-17 is far below the other values' scale, so the JSON must print
    // each double with enough digits to parse back to the same double.
    DataSet() {
        ship.ShipName = ShortString<50>("MV \xC4GIR");  // Latin-1 A umlaut
        ship.HullNo = ShortString<50>("H-77");
        ship.DataStatus = ShortString<25>("FINAL");
        ship.LOA = 1.0L / 3 + 150;
        ship.LBP = 142.1L;
        ship.Breadth = 25.0L / 7;
        ship.Depth = 14.2L;
        ship.DesignDisplacement = 20000.0L / 3;
        ship.DesignDeadweight = 15000.1L;
        ship.LightWeight = 5432.123456789012345L;
        ship.LightLCG = 0.1L;
        ship.LightTCG = -1e-17L;
        ship.LightVCG = 10.0L / 9;
        ship.TrimSign = -1;
        ship.HeelSign = 1;
        ship.LongRefMidship = 1;
        ship.LongSign = -1;
        ship.TransSign = 1;
        // Gives GroupCount 0, 2, 4, ... 16. The override of group 2 further down turns this into
        // the 0, 2, 2, 6, ..., 16 that the JSON test expects.
        for (size_t g = 0; g < 9; ++g) ship.GroupCount[g] = int32_t(g * 2);
        // Three frames with numbers -4, 6 and 16 and positions -2800, about -466.67 and about
        // 1866.67 mm. The first and last frames reported are therefore f = 0 and f = 2.
        for (int f = 0; f < 3; ++f) {
            frame_rec fr;
            fr.FrameNo = f * 10 - 4;
            fr.PosMM = f * 7000.0L / 3 - 2800;
            ship.FrameList.push_back(fr);
        }
        // Resize(2, 3, 1) gives two columns, three rows and one layer. Heads go in at index 1 and
        // 2 and come out in the JSON as a two-item list.
        ship.ShipTables.Tables[1].Title = ShortString<50>("HYDRO");
        ship.ShipTables.Tables[1].Resize(2, 3, 1);
        ship.ShipTables.Tables[1].ColHeads[1] = Heading("DISP");
        ship.ShipTables.Tables[1].ColHeads[2] = Heading("DRAFT");
        ship.ShipTables.Tables[1].LayerHeads[1] = Heading("0.0");
        // Option 3 is enabled and has text, while option 19 gets text only. The JSON must
        // therefore report Enabled false for option 19 and still carry its text.
        ship.Options[3].Enabled = 1;
        ship.Options[3].Text = ShortString<50>("2");
        ship.Options[19].Text = ShortString<50>("1");
        // Only sizes are set here. The JSON reports them as counts: ReadoutCount 5, bmcount 2 for
        // intact set 1 and tmcount 1 for flooded set 0.
        ship.ClassAllow.readouts.resize(5);
        ship.ClassAllow.intact[1].bmsegs.resize(2);
        ship.ClassAllow.flooded[0].tmsegs.resize(1);

        // Every item the ship data count has its tank (the start-up refuses
        // counts the tank data file does not hold); two ballast tanks.
        ship.GroupCount[2] = 2;
        // Tanks are sized from the final GroupCount, so group 2 holds two tanks and group 0 none.
        // Only tank index 1 of group 2 gets values.
        for (size_t g = 0; g < 9; ++g) tanks.Groups[g].Tanks.resize(size_t(ship.GroupCount[g]));
        tanks.Groups[2].GroupName = ShortString<50>("BALLAST");
        tanks.Groups[2].Tanks[1].TankName = ShortString<50>("NO.2 WBT(S)");
        // 812/3 is 270.666..., which the text output shows rounded as 270.667.
        tanks.Groups[2].Tanks[1].MaxVolume = 812.0L / 3;
        tanks.Groups[2].Tanks[1].MaxLevel = 12.7L;
        tanks.Groups[2].Tanks[1].AftEnd = 31.3L;
        tanks.Groups[2].Tanks[1].ForeEnd = 45.9L;
        tanks.Groups[2].Tanks[1].DefaultSG = 1.025L;

        // Two bays, with row and tier counts given per entry. bay_count is set by hand to match
        // the size of the bays vector.
        geo.row_count = {3, 2};
        geo.tier_count = {2, 4};
        geo.bays.resize(2);
        geo.bay_count = 2;
        geo.bays[0].bay_name = ShortString<5>("01");
        geo.bays[1].bay_name = ShortString<5>("02");
        geo.bays[1].bay_kind = 3;
        geo.port_list.resize(3);
        geo.imdg_list.resize(1);
    }

    // All three writers take the same name ending in .LSI. The later tests read Project/R549.TGP
    // and expect R549.CNT, so each writer lays down its own file beside the others.
    void Write(const std::string& dir) const {
        std::filesystem::create_directories(dir + "/Project");
        const std::string name = dir + "/Project/R549.LSI";
        WriteShipInfoFile(name, ship);
        WriteTankGroupFile(name, tanks);
        WriteContainerGeometry(name, geo);
    }
};

class CliInfo : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp keeps the test body from running, so a missing program counts as
        // skipped, not failed.
        if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "korvanel-cli is not built: " << kCli;
    }
};

}  // namespace

// Writes the data set, runs info --json and checks each part of the output against the record it
// came from.
TEST_F(CliInfo, JsonCarriesEveryFieldAtFullPrecision) {
    kvtest::TempDir dir;
    DataSet d;
    d.Write(dir.path());
    // --data after the command works as well as before it.
    RunResult r = RunCli("info --json --data " + Quoted(dir.path()));
    // The error stream is printed on failure, to show why the program refused.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json j = json::parse(r.out);
    const shipinfo_rec& s = d.ship;

    EXPECT_TRUE(j["MissingFiles"].empty());
    // The Latin-1 byte in the ship name must come back as the same letter encoded in UTF-8, as
    // JSON text requires.
    EXPECT_EQ(j["ShipName"], "MV \xC3\x84GIR");
    EXPECT_EQ(j["HullNo"], "H-77");
    EXPECT_EQ(j["DataStatus"], "FINAL");
    const std::pair<const char*, Extended> numbers[] = {
        {"LOA", s.LOA},
        {"LBP", s.LBP},
        {"Breadth", s.Breadth},
        {"Depth", s.Depth},
        {"DesignDisplacement", s.DesignDisplacement},
        {"DesignDeadweight", s.DesignDeadweight},
        {"LightWeight", s.LightWeight},
        {"LightLCG", s.LightLCG},
        {"LightTCG", s.LightTCG},
        {"LightVCG", s.LightVCG},
    };
    // Each Extended is narrowed to double before the compare. An exact match means the printed
    // decimal parsed back to that very double.
    for (auto [key, v] : numbers) EXPECT_EQ(j[key].get<double>(), double(v)) << key;
    EXPECT_EQ(j["TrimSign"], -1);
    EXPECT_EQ(j["HeelSign"], 1);
    EXPECT_EQ(j["LongRefMidship"], 1);
    EXPECT_EQ(j["LongSign"], -1);
    EXPECT_EQ(j["TransSign"], 1);
    EXPECT_EQ(j["GroupCount"].get<std::vector<int>>(), (std::vector<int>{0, 2, 2, 6, 8, 10, 12, 14, 16}));

    // All nine groups appear, even those with no tanks.
    ASSERT_EQ(j["Groups"].size(), 9u);
    const json& ballast = j["Groups"][2];
    EXPECT_EQ(ballast["GroupName"], "BALLAST");
    EXPECT_EQ(ballast["GroupIndex"], 2);
    ASSERT_EQ(ballast["Tanks"].size(), 2u);
    const tank_rec& t = d.tanks.Groups[2].Tanks[1];
    const json& jt = ballast["Tanks"][1];
    EXPECT_EQ(jt["TankName"], "NO.2 WBT(S)");
    EXPECT_EQ(jt["MaxVolume"].get<double>(), double(t.MaxVolume));
    EXPECT_EQ(jt["MaxLevel"].get<double>(), double(t.MaxLevel));
    EXPECT_EQ(jt["AftEnd"].get<double>(), double(t.AftEnd));
    EXPECT_EQ(jt["ForeEnd"].get<double>(), double(t.ForeEnd));
    EXPECT_EQ(jt["DefaultSG"].get<double>(), double(t.DefaultSG));

    // Frames are summarized by count and by their first and last entries, not listed one by one.
    EXPECT_EQ(j["FrameCount"], 3);
    EXPECT_EQ(j["FirstFrameNo"].get<double>(), -4.0);
    EXPECT_EQ(j["FirstFramePosMM"].get<double>(), -2800.0);
    EXPECT_EQ(j["LastFrameNo"].get<double>(), 16.0);
    EXPECT_EQ(j["LastFramePosMM"].get<double>(), double(s.FrameList[2].PosMM));

    // Twelve tables come out although only slot 1 was filled, so empty slots are reported too.
    ASSERT_EQ(j["Tables"].size(), 12u);
    const json& hydro = j["Tables"][1];
    EXPECT_EQ(hydro["Title"], "HYDRO");
    EXPECT_EQ(hydro["ColCount"], 2);
    EXPECT_EQ(hydro["RowCount"], 3);
    EXPECT_EQ(hydro["LayerCount"], 1);
    EXPECT_EQ(hydro["ColHeads"].get<std::vector<std::string>>(), (std::vector<std::string>{"DISP", "DRAFT"}));
    EXPECT_EQ(hydro["LayerHeads"].get<std::vector<std::string>>(), std::vector<std::string>{"0.0"});

    // All 51 options are reported, unset ones included.
    ASSERT_EQ(j["Options"].size(), 51u);
    EXPECT_EQ(j["Options"][3]["Enabled"], true);
    EXPECT_EQ(j["Options"][3]["Text"], "2");
    EXPECT_EQ(j["Options"][19]["Enabled"], false);
    EXPECT_EQ(j["Options"][19]["Text"], "1");

    EXPECT_EQ(j["ReadoutCount"], 5);
    // Index 1 of the allowable sets is flooded set 0 and index 2 is intact set 1, matching the
    // sizes set in DataSet.
    ASSERT_EQ(j["AllowSets"].size(), 4u);
    EXPECT_EQ(j["AllowSets"][1]["Name"], "flooded SEA");
    EXPECT_EQ(j["AllowSets"][1]["tmcount"], 1);
    EXPECT_EQ(j["AllowSets"][2]["Name"], "intact PORT");
    EXPECT_EQ(j["AllowSets"][2]["bmcount"], 2);

    EXPECT_EQ(j["bay_count"], 2);
    EXPECT_EQ(j["row_count"].get<std::vector<int>>(), (std::vector<int>{3, 2}));
    EXPECT_EQ(j["tier_count"].get<std::vector<int>>(), (std::vector<int>{2, 4}));
    ASSERT_EQ(j["Bays"].size(), 2u);
    EXPECT_EQ(j["Bays"][1]["bay_name"], "02");
    EXPECT_EQ(j["Bays"][1]["bay_kind"], 3);
    EXPECT_EQ(j["PortCount"], 3);
    EXPECT_EQ(j["ImdgCount"], 1);
}

// The plain text output must show values with their units and rounding: 142.1 as 142.100 m,
// 5432.123... as 5432.12 t, and the table heads as DISP, DRAFT | 0.0.
TEST_F(CliInfo, TextShowsTheParticularsWithUnits) {
    kvtest::TempDir dir;
    DataSet d;
    d.Write(dir.path());
    // Here --data comes before the command, the opposite order from the JSON test.
    RunResult r = RunCli("--data " + Quoted(dir.path()) + " info");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* expected : {"MV \xC3\x84GIR", "142.100 m", "5432.12 t", "NO.2 WBT(S)", "270.667", "HYDRO",
                                 "DISP, DRAFT | 0.0", "Frames: 3", "intact PORT"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    // With all three files present, no missing-files section is printed.
    EXPECT_EQ(r.out.find("Missing files"), std::string::npos);
}

// Only the tank group file exists. The program must still succeed, list the two absent files and
// report an empty ship.
TEST_F(CliInfo, MissingFilesAreNamedAndTheShipIsEmpty) {
    kvtest::TempDir dir;
    DataSet d;
    std::filesystem::create_directories(dir.file("Project"));
    // The writer is given a name with no extension, yet it still yields the file the program looks
    // for, since that file is not listed as missing.
    WriteTankGroupFile(dir.file("Project/R549"), d.tanks);
    RunResult r = RunCli("--data " + Quoted(dir.path()) + " info --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json j = json::parse(r.out);
    EXPECT_EQ(j["MissingFiles"].get<std::vector<std::string>>(),
              (std::vector<std::string>{"Project/R549.LSI", "Project/R549.CNT"}));
    EXPECT_EQ(j["ShipName"], "");
    EXPECT_EQ(j["FrameCount"], 0);
    // With no frames, the first frame number is null in the JSON rather than a number.
    EXPECT_TRUE(j["FirstFrameNo"].is_null());
    EXPECT_EQ(j["bay_count"], 0);
    // The tank data is read even though the ship data that counts its tanks is absent.
    EXPECT_EQ(j["Groups"][2]["Tanks"].size(), 2u);

    // The text form must name the same missing files.
    RunResult text = RunCli("--data " + Quoted(dir.path()) + " info");
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("Project/R549.LSI"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Project/R549.CNT"), std::string::npos) << text.out;
}

// Each case must leave standard output empty and put a telling word on standard error. It must
// exit 1 for bad data and 2 for wrong usage; the last case is --data with nothing after it.
TEST_F(CliInfo, ErrorsGoToStandardErrorWithANonZeroExit) {
    kvtest::TempDir dir;
    DataSet d;
    d.Write(dir.path());
    std::vector<uint8_t> tgp = kvtest::ReadBytes(dir.file("Project/R549.TGP"));
    // Cutting the tank file to half its length makes it unreadable, which must give exit 1 and
    // name R549.TGP.
    tgp.resize(tgp.size() / 2);
    kvtest::WriteBytes(dir.file("Project/R549.TGP"), tgp);

    struct Case {
        std::string args;
        int exitCode;
        std::string inErr;
    } cases[] = {
        {"--data " + Quoted(dir.path()) + " info --json", 1, "R549.TGP"},
        {"--data " + Quoted(dir.file("nowhere")) + " info", 1, "nowhere"},
        {"--data " + Quoted(dir.path()) + " info --bogus", 2, "--bogus"},
        {"--data " + Quoted(dir.path()) + " frobnicate", 2, "frobnicate"},
        {"", 2, "usage"},
        {"info --data", 2, "--data"},
    };
    for (const Case& c : cases) {
        RunResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.args << ": " << r.err;
    }
}
