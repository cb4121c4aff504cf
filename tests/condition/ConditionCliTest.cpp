// The condition commands of korvanel-cli on a small ship written by the ship
// data writers, checked against the same ship loaded in this process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "ConditionFixture.h"
#include "TestSupport.h"
#include "app/ConditionFile.h"
#include "containers/BayGeometry.h"
#include "model/ContainerGeometryFile.h"
#include "model/ShipInfoFile.h"
#include "model/TankGroupFile.h"
#include "startup/Initialize.h"

using namespace kv;

namespace {

const std::string& kCli = kvtest::CliPath();
using RunResult = kvtest::CliResult;
using kvtest::RunCli;

std::string Q(const std::string& s) { return kvtest::Quoted(s); }

}  // namespace

TEST(ConditionCli, NewFilledSavedReopenedAndShown) {
    // The test is skipped, not failed, when the command-line program has not been built at the
    // expected path.
    if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "korvanel-cli is not built: " << kCli;
    kvtest::TempDir data;
    std::filesystem::create_directories(data.file("Project"));
    std::filesystem::create_directories(data.file("Save"));
    {
        // The ship built here is only used to write the ship files; everything after this block
        // reads the ship back from the data folder. All three writers take the same base path
        // under Project.
        KvState ship = kvtest::MakeShipState();
        const std::string base = data.file("Project/R549.LSI");
        WriteShipInfoFile(base, ship.ShipInfo);
        WriteTankGroupFile(base, ship.TankGroup);
        WriteContainerGeometry(base, ship.ContInfo);
    }
    const std::string file = data.file("Save/voyage.LCF");
    RunResult made = RunCli("--data " + Q(data.path()) + " new " + Q(file));
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // This is the byte length of a fresh condition, laid out the way ExpectedLength in
    // ConditionFileTest sums it: the 744-byte head, a bale count with no bales, 11 load items of
    // 136 bytes, a count for each of the two empty bays, two 4-byte comp codes and an empty panel
    // count.
    EXPECT_EQ(kvtest::ReadBytes(file).size(), 744u + 4 + 136u * 11 + 2 * 4 + 2 * 4 + 4);

    // The program starts with a new condition; the one written by the
    // command-line program opens into it.
    KvState s;
    RecordingSink sink;
    s.SetMessages(&sink);
    InitShipData(s, data.path());
    EXPECT_EQ(s.ConditionFileName, "Untitled");
    EXPECT_EQ(s.LoadData.SeaDensity, 1.025L);
    EXPECT_EQ(s.LoadData.Loads[2].Items.size(), 1u);
    ASSERT_EQ(s.CargoCodeList.size(), 1u);
    EXPECT_EQ(s.CargoCodeList[0].Code.str(), "BOX");
    ASSERT_EQ(s.DwcList.size(), 1u);
    // On failure, the sink's first message is printed so the reason shows in the test output.
    ASSERT_EQ(OpenConditionFile(s, file), OpenResult::Opened) << (sink.messages.empty() ? "" : sink.messages[0]);
    EXPECT_EQ(s.LoadData.Loads[2].Items[0].Density, 1.2L);

    s.LoadData.VoyageNo.set("V-42");
    s.LoadData.Loads[2].Items[0].Volume = 120.5L;
    s.LoadData.Loads[2].Items[0].Weight = 123.5L;
    container_rec c;
    c.position.set(" 020102");
    c.container_id.set("CSQU3054383");
    c.iso_code.set("45G1");
    c.weight = 21.5f;
    c.section = InHold;
    c.ports[PortOfLoading].set("DEHAM");
    c.dg_items = std::vector<dgitem_rec>(1);
    (*c.dg_items)[0].un_no.set("1263");
    s.LoadData.BayLists[1].push_back(c);
    // The geometry of bay list 1 is recomputed after the container is added, before saving; the
    // JSON check of bottom_z below relies on it.
    UpdateBayGeometry(s.ContInfo, s.LoadData, 1, s.Config.ContVCGPercent);
    SaveConditionFile(s, file);
    const auto saved = kvtest::ReadBytes(file);

    // A second state opens the saved file and saves a copy. Identical bytes show that open
    // followed by save loses nothing the first save wrote.
    KvState again;
    InitShipData(again, data.path());
    again.SetMessages(&sink);
    ASSERT_EQ(OpenConditionFile(again, file), OpenResult::Opened);
    SaveConditionFile(again, data.file("Save/copy.LCF"));
    EXPECT_EQ(kvtest::ReadBytes(data.file("Save/copy.LCF")), saved);

    // The --json form is parsed so that single named fields can be compared.
    RunResult shown = RunCli("--data " + Q(data.path()) + " show " + Q(file) + " --json");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    nlohmann::json j = nlohmann::json::parse(shown.out);
    EXPECT_EQ(j["VoyageNo"], "V-42");
    EXPECT_EQ(j["SeaDensity"], 1.025);
    // Loads lists the eight groups starting with group 1, so index 1 is group 2.
    ASSERT_EQ(j["Loads"].size(), 8u);
    EXPECT_EQ(j["Loads"][1]["group"], 2);
    EXPECT_EQ(j["Loads"][1]["Items"][0]["TankName"], "G2T1");
    EXPECT_EQ(j["Loads"][1]["Items"][0]["Weight"], 123.5);
    ASSERT_EQ(j["Bays"].size(), 2u);
    EXPECT_EQ(j["Bays"][1]["bay_name"], "02");
    const auto& cj = j["Bays"][1]["Containers"][0];
    EXPECT_EQ(cj["container_id"], "CSQU3054383");
    EXPECT_EQ(cj["ports"][0], "DEHAM");
    // bundles was never set, so the absent list comes out as null, while the set dg_items comes
    // out as an array.
    EXPECT_TRUE(cj["bundles"].is_null());
    EXPECT_EQ(cj["dg_items"][0]["un_no"], "1263");
    EXPECT_DOUBLE_EQ(cj["bottom_z"].get<double>(), 2.0 - 1.0971);  // bottom hold tier
    EXPECT_EQ(j["CompCodes"].size(), 2u);

    // Without --json, the text output must still mention the container and the tank name.
    RunResult text = RunCli("--data " + Q(data.path()) + " show " + Q(file));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("CSQU3054383"), std::string::npos);
    EXPECT_NE(text.out.find("G2T1"), std::string::npos);

    // Dropping the last byte makes the file one byte short. show must then exit with code 1 and
    // name the file on standard error.
    auto cut = saved;
    cut.pop_back();
    kvtest::WriteBytes(data.file("Save/cut.LCF"), cut);
    RunResult bad = RunCli("--data " + Q(data.path()) + " show " + Q(data.file("Save/cut.LCF")));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("cut.LCF"), std::string::npos);
}
