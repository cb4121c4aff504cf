// korvanel-cli edi-header, edi-import and edi-export on the sample ship data
// set: JSON output, what is written (only with --out), the calculation after
// an import, and damaged files that leave every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "EdiTestSupport.h"
#include "SampleCliFixture.h"
#include "TestSupport.h"
#include "model/CodeFiles.h"
#include "model/ContainerGeometryFile.h"

using nlohmann::json;

namespace {

// Each test drives the command line through the inherited Run, which returns the exit code,
// standard output and standard error. Save and Project give paths of sample condition and project
// files, and dir is a scratch folder of the fixture.
class EdiCli : public kvtest::SampleCliTest {
protected:
    // json::parse throws on output that is not JSON, so a command that printed nothing or plain
    // text ends the test with an exception rather than a field mismatch.
    static json Json(const kvtest::CliResult& r) { return json::parse(r.out); }
    // Paths are quoted so that names with spaces, such as "FULL CONTAINERS.LCF", stay one argument
    // on the command line.
    static std::string Q(const std::string& s) { return kvtest::Quoted(s); }
};

TEST_F(EdiCli, HeaderShowsKindTypeVersionAssociationAndTheHeaderTexts) {
    const kvtest::CliResult r = Run("edi-header " + Q(kvtest::EdiFixturePath("movins.edi")) + " --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = Json(r);
    // The same numbers appear in ImportsEveryMessageKind: 0 is BAPLIE 1.5, 1 is BAPLIE 2.0, 3 is a
    // 1.5 message inside a functional group and 4 is MOVINS, while -1 below marks a message that
    // is not read.
    EXPECT_EQ(j["MessageKind"], 4);
    EXPECT_EQ(j["MessageType"], "MOVINS");
    EXPECT_EQ(j["Version"], "D");
    EXPECT_EQ(j["Release"], "95B");
    EXPECT_EQ(j["AssociationCode"], "SMDG20");
    EXPECT_EQ(j["Header"].size(), 23u);
    EXPECT_EQ(j["Header"]["Vessel call sign"], "DCKV2");
    EXPECT_EQ(j["Positions"]["Total"], 3);

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line runs the command on it.
    std::ofstream(dir->file("b3.edi")) << kvtest::Interchange({}, "BAPLIE:D:13B:UN:SMDG31");
    const kvtest::CliResult b3 = Run("edi-header " + Q(dir->file("b3.edi")) + " --json");
    EXPECT_EQ(b3.exitCode, 1);
    EXPECT_EQ(Json(b3)["MessageKind"], -1);
    // dump() turns the Refusal value into text whatever its JSON type, so the search for the
    // association code works on a string or an object alike.
    EXPECT_NE(Json(b3)["Refusal"].dump().find("SMDG31"), std::string::npos);
}

TEST_F(EdiCli, ImportWritesOnlyWithOutAndTheCalculationShowsTheImportedWeight) {
    // The byte snapshot taken before the dry run is compared afterwards to prove that nothing was
    // written without --out.
    const std::string empty = Save("LIGHTSHIP.LCF");
    const std::vector<uint8_t> emptyBefore = kvtest::ReadBytes(empty);
    const std::string edi = Q(kvtest::EdiFixturePath("baplie20.edi"));

    // Without --out nothing is written, but the counts are there.
    kvtest::CliResult dry = Run("edi-import " + edi + " " + Q(empty) + " --merge clear --json");
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    json j = Json(dry);
    EXPECT_EQ(j["MessageKind"], 1);
    // Three on deck plus two in hold gives the Total of 5, with no errors, skips or duplicates.
    EXPECT_EQ(j["Counts"], json::parse(R"({"OnDeck":3,"InHold":2,"Errors":0,"Total":5,"Skipped":0,"Duplicates":0})"));
    // IDJKT is the one code of this fixture that the sample port database lacks; without --ports
    // add it is only reported.
    EXPECT_EQ(j["UnknownPorts"], json::array({"IDJKT"}));
    EXPECT_TRUE(j["Written"].is_null());
    EXPECT_EQ(kvtest::ReadBytes(empty), emptyBefore);

    const std::string out = Save("IMPORTED.LCF");
    // The base displacement is that of the unchanged lightship condition, so the difference below
    // is only the imported cargo.
    const kvtest::CliResult base = Run("calc " + Q(empty) + " --json");
    ASSERT_EQ(base.exitCode, 0);
    kvtest::CliResult imp = Run("edi-import " + edi + " " + Q(empty) + " --merge clear --out " + Q(out) + " --json");
    ASSERT_EQ(imp.exitCode, 0) << imp.err;
    EXPECT_EQ(Json(imp)["Written"], out);
    const kvtest::CliResult after = Run("calc " + Q(out) + " --json");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    const double added = double(Json(after)["Displacement"]) - double(Json(base)["Displacement"]);
    // Displacement is compared in tonnes, so the difference times 1000 must match the five
    // container weights: 21500 + 28400 + 18000 + 12000 + 32500 = 112400 kg, within 1 kg.
    EXPECT_NEAR(added * 1000, 21500 + 28400 + 18000 + 12000 + 32500, 1.0);
    // The displacement that edi-import reports equals a fresh calc on the written file, so the
    // import recalculates with the new containers.
    EXPECT_NEAR(double(Json(imp)["Displacement"]), double(Json(after)["Displacement"]), 1e-6);

    const kvtest::CliResult shown = Run("show " + Q(out) + " --json");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const json condition = Json(shown);
    int n = 0;
    // The show output lists containers per bay; summing them over every bay must give the five
    // imported units.
    for (const json& bay : condition["Bays"]) n += int(bay["Containers"].size());
    EXPECT_EQ(n, 5);
}

TEST_F(EdiCli, ImportsEveryMessageKind) {
    // The 1.5 message inside a functional group still reads with the 1.5 qualifiers.
    std::string grouped = kvtest::EdiFixture("baplie15.edi");
    // replace with a length of 0 inserts: the UNG group header goes just before the first UNH and
    // the UNE trailer just before UNZ, wrapping the message in a functional group with 1.5 version
    // fields.
    grouped.replace(grouped.find("UNH"), 0, "UNG+BAPLIE+A+B+230601:0815+1+UN+1:911'");
    grouped.replace(grouped.find("UNZ"), 0, "UNE+1+1'");
    // Binary mode keeps the segment text byte for byte, with no line-ending translation.
    std::ofstream(dir->file("grouped.edi"), std::ios::binary) << grouped;
    struct Case {
        std::string file;
        int kind;
        int onDeck, inHold;
    };
    // The grouped file is baplie15.edi with a group around it, so its counts equal the plain 1.5
    // ones while its kind differs.
    const Case cases[] = {{kvtest::EdiFixturePath("baplie15.edi"), 0, 3, 0},
                          {kvtest::EdiFixturePath("baplie20.edi"), 1, 3, 2},
                          {dir->file("grouped.edi"), 3, 3, 0},
                          {kvtest::EdiFixturePath("movins.edi"), 4, 2, 1}};
    for (const Case& c : cases) {
        const kvtest::CliResult r =
            Run("edi-import " + Q(c.file) + " " + Q(Save("LIGHTSHIP.LCF")) + " --merge clear --json");
        ASSERT_EQ(r.exitCode, 0) << c.file << "\n" << r.err;
        const json j = Json(r);
        EXPECT_EQ(j["MessageKind"], c.kind) << c.file;
        EXPECT_EQ(j["Imported"], true) << c.file;
        EXPECT_EQ(j["Counts"]["OnDeck"], c.onDeck) << c.file;
        EXPECT_EQ(j["Counts"]["InHold"], c.inHold) << c.file;
        EXPECT_EQ(j["Counts"]["Errors"], 0) << c.file;
        // Read.Total must equal on deck plus in hold because Errors is 0 for each fixture.
        EXPECT_EQ(j["Read"]["Total"], c.onDeck + c.inHold) << c.file;
    }
}

TEST_F(EdiCli, AddedPortsGoIntoTheGeometryFileAndTheVoyageList) {
    // A private copy of the sample data is used because this import writes the geometry file and
    // the voyage list, which the shared copy must not see.
    kvtest::TempDir own;
    kvtest::CopySampleData(own.path());
    const std::string cnt = own.path() + "/Project/R549.CNT";
    const size_t before = kvtest::ReadBytes(cnt).size();
    // --data points the command at the copy, so the project files it changes are the ones checked
    // below.
    const kvtest::CliResult r = kvtest::RunCli(
        "--data " + Q(own.path()) + " edi-import " + Q(kvtest::EdiFixturePath("baplie20.edi")) + " " +
        Q(own.path() + "/Save/LIGHTSHIP.LCF") + " --merge clear --ports add --port-name 'IDJKT=Jakarta' --out " +
        Q(own.path() + "/Save/X.LCF") + " --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Json(r)["PortsAdded"], json::array({"IDJKT"}));
    // Adding one port makes R549.CNT grow by exactly one port record.
    EXPECT_EQ(kvtest::ReadBytes(cnt).size(), before + kv::PortRecBytes);
    std::vector<kv::portcode_rec> list;
    // The voyage list in Container.code gets the code as well, with the name given by --port-name.
    kv::ReadContainerCodeFile(list, own.path() + "/Project/Container.code");
    ASSERT_GE(kv::FindPortCode(list, "IDJKT"), 0);
    EXPECT_EQ(list[size_t(kv::FindPortCode(list, "IDJKT"))].name.str(), "Jakarta");
}

TEST_F(EdiCli, DamagedFilesLeaveConditionAndGeometryFileByteIdentical) {
    const std::string full = Save("FULL CONTAINERS.LCF");
    const std::string text = kvtest::EdiFixture("baplie20.edi");
    // The cut keeps the text up to and including "KGM:28", stopping inside a weight and dropping
    // the trailers.
    const std::string cut = text.substr(0, text.find("KGM:28") + 6);
    std::ofstream(dir->file("cut.edi"), std::ios::binary) << cut;
    std::ofstream(dir->file("nowhere.edi"), std::ios::binary)
        << kvtest::Interchange({"LOC+147+0990282::5", "MEA+WT++KGM:1000", "LOC+9+ZZABC"});
    // The length 11 is passed because the literal starts with a NUL, which would end the string at
    // once if it were built from the pointer alone.
    std::ofstream(dir->file("noise.edi"), std::ios::binary) << std::string("\x00\x01\xff garbage", 11);
    const std::vector<uint8_t> cntBefore = kvtest::ReadBytes(Project("R549.CNT"));
    const std::vector<uint8_t> fullBefore = kvtest::ReadBytes(full);
    // missing.edi is never created, so it stands for a file that cannot be opened.
    for (const char* name : {"cut.edi", "nowhere.edi", "noise.edi", "missing.edi"}) {
        for (const char* merge : {"clear", "overwrite"}) {
            const kvtest::CliResult r = Run(std::string("edi-import ") + Q(dir->file(name)) + " " + Q(full) +
                                            " --merge " + merge + " --ports add --out " + Q(full) + " --json");
            EXPECT_EQ(r.exitCode, 1) << name;
            EXPECT_EQ(Json(r)["Imported"], false) << name;
            EXPECT_EQ(kvtest::ReadBytes(full), fullBefore) << name;
            EXPECT_EQ(kvtest::ReadBytes(Project("R549.CNT")), cntBefore) << name;
        }
    }
}

TEST_F(EdiCli, ExportNeedsAHeaderAndWritesBothVersions) {
    const std::string full = Save("FULL CONTAINERS.LCF");
    const std::string out = dir->file("full.edi");
    // Without --header the export has no sender, so it fails with exit code 1 and must not create
    // the output file.
    kvtest::CliResult r = Run("edi-export " + Q(full) + " " + Q(out) + " --version 2.0");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Sender is empty"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out));

    // The header as edi-header prints it.
    const kvtest::CliResult h = Run("edi-header " + Q(kvtest::EdiFixturePath("baplie20.edi")) + " --json");
    // The JSON printed by edi-header is saved as the header file for edi-export, feeding one
    // command's output into the other.
    std::ofstream(dir->file("h.json")) << h.out;
    for (const char* version : {"1.5", "2.0"}) {
        r = Run("edi-export " + Q(full) + " " + Q(out) + " --version " + version + " --header " + Q(dir->file("h.json")) +
                " --json");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // FULL CONTAINERS holds 456 containers, and each one must be written and then read back
        // with no warnings in both versions.
        EXPECT_EQ(Json(r)["Containers"], 456);
        const kvtest::CliResult back = Run("edi-import " + Q(out) + " " + Q(Save("LIGHTSHIP.LCF")) + " --merge clear --json");
        ASSERT_EQ(back.exitCode, 0) << back.err;
        EXPECT_EQ(Json(back)["Counts"]["Total"], 456) << version;
        EXPECT_EQ(Json(back)["Warnings"].size(), 0u) << Json(back)["Warnings"].dump();
    }
    // An unsupported version gives exit code 2, apart from the 1 used above for work that failed.
    EXPECT_EQ(Run("edi-export " + Q(full) + " " + Q(out) + " --version 3.1").exitCode, 2);
}

}  // namespace
