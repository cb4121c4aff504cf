#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "TestSupport.h"
#include "app/forms/StartWarningDialog.h"
#include "model/ConfigFile.h"
#include "model/ShipInfoFile.h"
#include "model/UnitSettings.h"
#include "model/TankGroupFile.h"
#include "startup/Initialize.h"
#include "startup/PrintIni.h"

using namespace kv;

namespace {

// Runs the body with the process's current directory set to dir.
class CurrentDir {
public:
    explicit CurrentDir(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDir() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(Startup, MissingShipFilesGiveTheEmptyShipSilently) {
    kvtest::TempDir data, cwd;
    CurrentDir in(cwd.path());
    KvState s;
    RecordingSink sink;
    s.SetMessages(&sink);
    InitReport r = InitShipData(s, data.path());
    EXPECT_EQ(r.MissingFiles, (std::vector<std::string>{"Project/R549.LSI", "Project/R549.TGP", "Project/R549.CNT"}));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(s.ExePath, data.path() + "/");
    for (int g = 0; g < LoadGroupCount; ++g) EXPECT_EQ(s.ShipInfo.GroupCount[size_t(g)], 0);
    EXPECT_EQ(s.ContInfo.bay_count, 0);
    EXPECT_EQ(s.LoadData.SeaDensity, 1.025L);
    EXPECT_EQ(s.MaxDisplacement, 0.0);
    EXPECT_FALSE(r.PrintIniFound);
    EXPECT_EQ(s.PrintTailLines, 4);
}

// A damaged ship file stops the start-up with a message that names the file.
TEST(Startup, ADamagedShipFileStopsTheStartUpNamingTheFile) {
    for (const char* name : {"R549.LSI", "R549.TGP", "R549.CNT"}) {
        kvtest::TempDir data, cwd;
        CurrentDir in(cwd.path());
        std::filesystem::create_directories(data.file("Project"));
        kvtest::WriteBytes(data.file(std::string("Project/") + name), {1, 0, 0});
        KvState s;
        try {
            InitShipData(s, data.path());
            ADD_FAILURE() << name << ": no error";
        } catch (const IoError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("Read beyond end of file"), std::string::npos) << m;
            EXPECT_NE(m.find(name), std::string::npos) << m;
        }
    }
}

// "Print.INI" is read from the data folder like every other settings file; a
// stray one in the folder the program runs in is not looked at, and a bad
// print setting keeps its default with a message instead of stopping.
TEST(Startup, PrintIniIsReadFromTheDataFolder) {
    kvtest::TempDir data, cwd;
    WriteText(data.file("Project/Print.INI"), "; footer\n[print]\n tail = 7 \n");
    WriteText(cwd.file("Project/Print.INI"), "[Print]\nTAIL=oops\n");  // not looked at
    CurrentDir in(cwd.path());
    KvState s;
    RecordingSink sink;
    s.SetMessages(&sink);
    InitReport r = InitShipData(s, data.path());
    EXPECT_TRUE(r.PrintIniFound);
    EXPECT_EQ(s.PrintTailLines, 7);
    EXPECT_TRUE(sink.messages.empty());

    for (const char* text : {"[Print]\nTAIL=abc\n", "[Other]\nTAIL=3\n"}) {
        WriteText(data.file("Project/Print.INI"), text);
        KvState t;
        RecordingSink told;
        t.SetMessages(&told);
        InitReport bad = InitShipData(t, data.path());
        EXPECT_EQ(t.PrintTailLines, 4) << text;
        ASSERT_EQ(told.messages.size(), 1u) << text;
        EXPECT_NE(told.messages[0].find(data.file("Project/Print.INI")), std::string::npos) << told.messages[0];
        EXPECT_NE(told.messages[0].find("default of 4 lines"), std::string::npos) << told.messages[0];
        EXPECT_EQ(bad.Messages, told.messages);
    }
}

// A damaged code list leaves it empty, and the officer is told so.
TEST(Startup, DamagedCodeListsAreReportedAndLeftEmpty) {
    kvtest::TempDir data, cwd;
    CurrentDir in(cwd.path());
    std::filesystem::create_directories(data.file("Project"));
    kvtest::WriteBytes(data.file("Project/Cargo.code"), {2, 0, 0, 0, 1});
    kvtest::WriteBytes(data.file("Project/Container.code"), {1, 0, 0, 0});
    KvState s;
    RecordingSink sink;
    s.SetMessages(&sink);
    InitShipData(s, data.path());
    EXPECT_TRUE(s.CargoCodeList.empty());
    EXPECT_TRUE(s.ContCodeList.empty());
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_NE(sink.messages[0].find("cargo code list is empty"), std::string::npos) << sink.messages[0];
    EXPECT_NE(sink.messages[0].find("Cargo.code"), std::string::npos) << sink.messages[0];
    EXPECT_NE(sink.messages[1].find("port code list is empty"), std::string::npos) << sink.messages[1];
    EXPECT_NE(sink.messages[1].find("Container.code"), std::string::npos) << sink.messages[1];
}

// The item counts of the ship data size the condition: they must fit the
// tank data file, and without one a condition of reasonable size.
TEST(Startup, ItemCountsBeyondTheTankDataAreRefused) {
    kvtest::TempDir data, cwd;
    CurrentDir in(cwd.path());
    std::filesystem::create_directories(data.file("Project"));
    shipinfo_rec ship;
    ship.GroupCount[3] = 50000000;
    WriteShipInfoFile(data.file("Project/R549.LSI"), ship);
    auto refusal = [&] {
        KvState s;
        try {
            InitShipData(s, data.path());
        } catch (const RecordError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // No tank data file: a condition of 50,000,000 items is not one.
    std::string m = refusal();
    EXPECT_NE(m.find("R549.LSI: ship particulars, fields GroupCount"), std::string::npos) << m;

    // With a tank data file of two tanks in group 3.
    tankgroup_rec tanks;
    tanks.Groups[3].Tanks.resize(2);
    WriteTankGroupFile(data.file("Project/R549.TGP"), tanks);
    m = refusal();
    EXPECT_NE(m.find("field GroupCount[3] is 50000000, but the tank data file holds 2 items in that group"),
              std::string::npos)
        << m;
    ship.GroupCount[3] = -1;
    WriteShipInfoFile(data.file("Project/R549.LSI"), ship);
    EXPECT_NE(refusal().find("GroupCount[3] is -1"), std::string::npos);
    ship.GroupCount[3] = 2;
    WriteShipInfoFile(data.file("Project/R549.LSI"), ship);
    EXPECT_EQ(refusal(), "");
}

TEST(Startup, PrintIniWithoutAnIntegerTailIsAnError) {
    for (const char* text : {"[Print]\nTAIL=\n", "[Print]\nTAIL=abc\n", "[Other]\nTAIL=3\n", "[Print]\nTAIL=3x\n"}) {
        kvtest::TempDir cwd;
        WriteText(cwd.file("Project/Print.INI"), text);
        int tail = 0;
        EXPECT_THROW(ReadPrintIni(cwd.file("Project/Print.INI"), tail), ConversionError) << text;
    }
}

// The maximum displacement is the chosen load line's deadweight plus the
// lightweight, or the design displacement without a "DWT" column.
TEST(Startup, MaxDisplacementFromTheLoadLineTable) {
    kvtest::TempDir data, cwd;
    CurrentDir in(cwd.path());
    std::filesystem::create_directories(data.file("Project"));
    shipinfo_rec ship;
    ship.DesignDisplacement = 12000;
    ship.LightWeight = 6500;
    WriteShipInfoFile(data.file("Project/R549.LSI"), ship);
    {
        KvState s;
        InitShipData(s, data.path());
        EXPECT_EQ(s.MaxDisplacement, 12000.0);
    }
    xyztable_rec& ll = ship.ShipTables.Tables[LoadLineTableSlot];
    ll.Resize(4, 1, 2);
    const char* heads[] = {"FB", "DRAFT", "DWT", "DISP"};
    for (int c = 1; c <= 4; ++c) ll.ColHeads[size_t(c)].set(heads[c - 1]);
    ll.LayerHeads[1].set("SUMMER");
    ll.LayerHeads[2].set("WINTER");
    ll.Values[1][3][1] = 15000;
    ll.Values[2][3][1] = 14600;
    WriteShipInfoFile(data.file("Project/R549.LSI"), ship);
    config_rec config;
    config.LoadLineIndex = 1;  // the second page
    config.WeightUnit = 1;     // long tons on screen; the maximum stays in tonnes
    WriteConfigFile(config, data.file("Project/config.cfg"));
    KvState s;
    InitShipData(s, data.path());
    EXPECT_DOUBLE_EQ(s.MaxDisplacement, 14600.0 + 6500.0);
}

TEST(Startup, StartWarningThirdLine) {
    struct Case { const char* option19; int lengthUnit; double minDraft; const char* ending; };
    const Case cases[] = {
        {"1", 0, 3.5, "less than 3.500m(extreme)"},
        {"0", 0, 3.5, "less than 3.500m(mould)"},
        {"0", 1, 3.5, "less than 11.483ft(mould)"},
        {"", 0, 0.0, "less than 0.000m()"},
    };
    for (const auto& c : cases) {
        KvState s;
        s.ShipInfo.Options[19].Text.set(c.option19);
        s.ShipInfo.Options[19].Enabled = 0;  // read through its text, not its flag
        s.Config.LengthUnit = c.lengthUnit;
        s.Config.Limits[0] = c.minDraft;
        RefreshUnits(s.Config, s.Units);
        std::string line = StartWarningLine3(s);
        EXPECT_EQ(line.rfind("when the forward draught during these operations is less than ", 0), 0u);
        EXPECT_TRUE(line.size() >= strlen(c.ending) && line.compare(line.size() - strlen(c.ending), std::string::npos, c.ending) == 0)
            << line;
    }
}
