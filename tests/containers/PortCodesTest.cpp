// The voyage port codes: the "Container Code Setting" dialog with its
// questions, the ISO port database group, and "Container.code" read so that
// a damaged file is reported and not overwritten without asking.
#include <gtest/gtest.h>

#include <filesystem>

#include "SampleFixture.h"
#include "TestSupport.h"
#include "containers/PortCodes.h"
#include "model/CodeFiles.h"
#include "model/ContainerGeometryFile.h"

namespace {

using Focus = kv::PortCodeDialog::Focus;

// ExePath points at a temporary directory, so everything the dialog writes under Project/ stays
// inside it; the dialog is activated on the voyage list before each test.
class PortCodes : public ::testing::Test {
protected:
    void SetUp() override {
        s = kvtest::EmptySample();
        s.ExePath = dir.path() + "/";
        // Ok and DeleteFromIsoDb write into Project/, which has to exist first.
        std::filesystem::create_directories(dir.path() + "/Project");
        dialog.Activate(s.ContCodeList);
    }
    std::string CodeFile() const { return dir.path() + "/Project/Container.code"; }
    // The index refers to the dialog's working entries, not to s.ContCodeList; it is negative when
    // the code is absent.
    int Find(const std::string& code) const { return kv::FindPortCode(dialog.Entries(), code); }

    kvtest::TempDir dir;
    kv::KvState s;
    kv::PortCodeDialog dialog;
};

TEST_F(PortCodes, ActivationShowsTheFirstEntry) {
    ASSERT_FALSE(s.ContCodeList.empty());
    EXPECT_EQ(dialog.Selected(), 0);
    EXPECT_EQ(dialog.edits.Code, "DEHAM");
    EXPECT_EQ(dialog.edits.Abbr, "HAM");
    EXPECT_EQ(dialog.edits.BackColour, s.ContCodeList[0].back_colour);
    dialog.Select(2);
    // Activating again keeps selection 2, so the edits show the third entry, NLRTM.
    dialog.Activate(s.ContCodeList);  // the selection is kept
    EXPECT_EQ(dialog.edits.Code, "NLRTM");
}

TEST_F(PortCodes, AddAndUpdateWithTheirQuestions) {
    const size_t n = dialog.Entries().size();
    // The edit fields are code, abbreviation, port name, remark, back colour and one more; the
    // blanks around the code are trimmed on Add, as the stored "USNYC" shows.
    dialog.edits = {" USNYC ", "NYC", "New York", "", 0x00FFFF, 0};
    kv::RecordingSink sink(kv::MsgAnswer::Ok);
    // Focus::None means the action went through and no field needs attention.
    EXPECT_EQ(dialog.Add(sink), Focus::None);
    EXPECT_TRUE(sink.questions.empty());
    ASSERT_EQ(dialog.Entries().size(), n + 1);
    EXPECT_EQ(dialog.Entries().back().code.str(), "USNYC");
    EXPECT_EQ(dialog.Entries().back().back_colour, 0x00FFFF);

    // The same code again: asked; Cancel keeps the entry, OK overwrites it.
    dialog.edits.Port = "New York City";
    kv::RecordingSink cancel(kv::MsgAnswer::Cancel);
    // Cancel on a duplicate leaves the entry unchanged and sends focus to the abbreviation.
    EXPECT_EQ(dialog.Add(cancel), Focus::Abbreviation);
    EXPECT_EQ(cancel.questions,
              std::vector<std::string>{"Duplicate port code [USNYC] exists, do you want overwrite information?"});
    EXPECT_EQ(dialog.Entries().back().name.str(), "New York");
    // With Ok the entry is overwritten in place, so the count stays n + 1.
    EXPECT_EQ(dialog.Add(sink), Focus::None);
    EXPECT_EQ(dialog.Entries().size(), n + 1);
    EXPECT_EQ(dialog.Entries().back().name.str(), "New York City");

    // Update of a code that is not there: asked, OK adds it.
    dialog.edits = {"SGSIN", "SIN", "Singapore", "", 0xFFFFFF, 0};
    kv::RecordingSink ok(kv::MsgAnswer::Ok);
    EXPECT_EQ(dialog.Update(ok), Focus::None);
    EXPECT_EQ(ok.questions, std::vector<std::string>{"Can not find [SGSIN] code, do you want overwrite information?"});
    EXPECT_GE(Find("SGSIN"), 0);
    dialog.edits.Code = "JPTYO";
    dialog.edits.Abbr = "TYO";
    // Cancel here means JPTYO is never added.
    EXPECT_EQ(dialog.Update(cancel), Focus::Abbreviation);
    EXPECT_LT(Find("JPTYO"), 0);
    // An update of a code in the list overwrites it without a question.
    dialog.edits = {"SGSIN", "SIN", "Singapore", "remark", 0xFFFFFF, 0};
    kv::RecordingSink quiet;
    // Updating a code that is already listed asks nothing.
    dialog.Update(quiet);
    EXPECT_TRUE(quiet.questions.empty());
    EXPECT_EQ(dialog.Entries()[size_t(Find("SGSIN"))].remark.str(), "remark");
    // An empty code does nothing.
    dialog.edits.Code = "  ";
    const size_t before = dialog.Entries().size();
    EXPECT_EQ(dialog.Add(quiet), Focus::None);
    // A blank code makes both Add and Update return None without changing the list.
    EXPECT_EQ(dialog.Update(quiet), Focus::None);
    EXPECT_EQ(dialog.Entries().size(), before);
}

TEST_F(PortCodes, AnAbbreviationBelongsToOneCode) {
    dialog.edits = {"DEHAJ", "HAM", "Hamburg Jetty", "", 0xFFFFFF, 0};
    kv::RecordingSink sink(kv::MsgAnswer::Ok);
    // An abbreviation clash is reported as a message, not asked as a question, and the new code is
    // not added.
    EXPECT_EQ(dialog.Add(sink), Focus::Abbreviation);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Abbreviation [HAM] is already used by port code [DEHAM]."});
    EXPECT_LT(Find("DEHAJ"), 0);
    // Its own abbreviation is no conflict.
    dialog.edits = {"DEHAM", "HAM", "Hamburg", "new", 0xFFFFFF, 0};
    EXPECT_EQ(dialog.Update(sink), Focus::None);
}

TEST_F(PortCodes, DeleteRemovesTheEntryOfTheCodeEdit) {
    const size_t n = dialog.Entries().size();
    dialog.Select(1);
    dialog.edits.Code = "NLRTM";
    // Delete goes by edits.Code, not by the selected row, and returns false when that code is not
    // listed.
    EXPECT_TRUE(dialog.Delete());
    EXPECT_EQ(dialog.Entries().size(), n - 1);
    EXPECT_LT(Find("NLRTM"), 0);
    EXPECT_GE(Find("DEBRV"), 0);
    dialog.edits.Code = "XXXXX";
    EXPECT_FALSE(dialog.Delete());
}

TEST_F(PortCodes, IsoPortDatabase) {
    const kv::continfo_rec& geo = s.ContInfo;
    const int hamburg = geo.FindPort("DEHAM");
    ASSERT_GE(hamburg, 0);
    // The edits are filled from the geometry's port list; the abbreviation is taken from the code,
    // as IsoPortAbbreviation also does for "BEANR".
    dialog.PickIsoPort(geo, hamburg);
    EXPECT_EQ(dialog.edits.Code, "DEHAM");
    EXPECT_EQ(dialog.edits.Abbr, "HAM");
    EXPECT_EQ(dialog.edits.Port, geo.port_list[size_t(hamburg)].name.str());

    // IsoList returns indices into port_list, ordered by code when false and by name when true;
    // the check below also shows that no code appears twice in the sample.
    const std::vector<int> byCode = dialog.IsoList(geo, false);
    ASSERT_EQ(byCode.size(), geo.port_list.size());
    for (size_t k = 1; k < byCode.size(); ++k)
        EXPECT_LT(geo.port_list[size_t(byCode[k - 1])].code.str(), geo.port_list[size_t(byCode[k])].code.str());
    // By code the nearest entry: "DEH" stands before "DEHAM".
    const int at = dialog.SearchIso(geo, false, "deh");
    EXPECT_EQ(geo.port_list[size_t(byCode[size_t(at)])].code.str(), "DEHAM");
    // By name the first that contains the text, whatever its case.
    const std::vector<int> byName = dialog.IsoList(geo, true);
    // A name search matches text contained in the name, ignoring case, and returns -1 when no name
    // contains it.
    const int named = dialog.SearchIso(geo, true, "amburg");
    ASSERT_GE(named, 0);
    EXPECT_EQ(geo.port_list[size_t(byName[size_t(named)])].code.str(), "DEHAM");
    EXPECT_EQ(dialog.SearchIso(geo, true, "no such port"), -1);
    EXPECT_EQ(kv::IsoPortAbbreviation("BEANR"), "ANR");
}

TEST_F(PortCodes, DeletingFromTheIsoDatabaseWritesTheGeometryFile) {
    const size_t full = kv::EncodeContainerGeometry(s.ContInfo).size();
    const int a = s.ContInfo.FindPort("DEHAM"), b = s.ContInfo.FindPort("NLRTM");
    const size_t ports = s.ContInfo.port_list.size();
    // Index a is given twice but only two ports disappear; both geometry files are written into
    // Project/.
    dialog.DeleteFromIsoDb(s, {a, b, a});
    EXPECT_EQ(s.ContInfo.port_list.size(), ports - 2);
    EXPECT_LT(s.ContInfo.FindPort("DEHAM"), 0);
    // The encoded geometry file loses 107 bytes for each port removed.
    EXPECT_EQ(kvtest::ReadBytes(dir.path() + "/Project/R549.CNT").size(), full - 2 * 107);
    kv::continfo_rec back;
    ASSERT_TRUE(kv::ReadContainerGeometry(dir.path() + "/Project/R549.LSI", back));
    EXPECT_EQ(back.port_list.size(), ports - 2);
}

TEST_F(PortCodes, OkWritesTheFileAndTheVoyageList) {
    dialog.edits = {"USNYC", "NYC", "New York", "", 0x00FFFF, 0};
    kv::RecordingSink sink(kv::MsgAnswer::Ok);
    dialog.Add(sink);
    // Ok copies the dialog's entries into s.ContCodeList and writes Container.code; nothing is
    // asked when there is no damaged file.
    EXPECT_TRUE(dialog.Ok(s, sink));
    EXPECT_GE(kv::FindPortCode(s.ContCodeList, "USNYC"), 0);
    std::vector<kv::portcode_rec> back;
    EXPECT_EQ(kv::ReadPortCodeFile(back, CodeFile()).state, kv::PortCodeFileState::Read);
    ASSERT_EQ(back.size(), s.ContCodeList.size());
    EXPECT_EQ(back.back().code.str(), "USNYC");
    EXPECT_TRUE(sink.questions.empty());
}

TEST_F(PortCodes, ADamagedFileIsReportedAndKept) {
    // The list starts with three entries, so that its being emptied by the damaged read shows.
    std::vector<kv::portcode_rec> list(3);
    kv::WriteContainerCodeFile(s.ContCodeList, CodeFile());
    std::vector<uint8_t> bytes = kvtest::ReadBytes(CodeFile());
    bytes.resize(bytes.size() - 100);  // the last entry cut short
    kvtest::WriteBytes(CodeFile(), bytes);

    const kv::PortCodeFileResult r = kv::ReadPortCodeFile(list, CodeFile());
    EXPECT_EQ(r.state, kv::PortCodeFileState::Damaged);
    EXPECT_NE(r.error.find("Container.code"), std::string::npos) << r.error;
    // A damaged read leaves the list empty rather than partly filled.
    EXPECT_TRUE(list.empty());
    EXPECT_NE(kv::DamagedPortCodeFileMessage(CodeFile(), r.error).find("cannot be read"), std::string::npos);

    // OK of the dialog asks before the damaged file is replaced.
    kv::RecordingSink cancel(kv::MsgAnswer::Cancel);
    // Over a damaged file, Cancel returns false and leaves the file byte for byte as it was.
    EXPECT_FALSE(dialog.Ok(s, cancel));
    ASSERT_EQ(cancel.questions.size(), 1u);
    EXPECT_NE(cancel.questions[0].find("Replace it with the port codes shown?"), std::string::npos);
    EXPECT_EQ(kvtest::ReadBytes(CodeFile()), bytes);
    kv::RecordingSink ok(kv::MsgAnswer::Ok);
    EXPECT_TRUE(dialog.Ok(s, ok));
    EXPECT_EQ(kv::ReadPortCodeFile(list, CodeFile()).state, kv::PortCodeFileState::Read);
    // A missing file has its own state, separate from Damaged.
    EXPECT_EQ(kv::ReadPortCodeFile(list, dir.path() + "/Project/none").state, kv::PortCodeFileState::Missing);
}

TEST_F(PortCodes, EntriesAreCutToTheirFields) {
    // Each text is cut to its field: code 5, abbreviation 3, name 50, remark 255 characters.
    const kv::portcode_rec p = kv::MakePortCode("DEHAMX", "HAMB", std::string(60, 'n'), std::string(300, 'r'), 0);
    EXPECT_EQ(p.code.str(), "DEHAM");
    EXPECT_EQ(p.abbreviation.str(), "HAM");
    EXPECT_EQ(p.name.str().size(), 50u);
    EXPECT_EQ(p.remark.str().size(), 255u);
    // The font colour passed in is 0, yet 0xFFFFFF is stored.
    EXPECT_EQ(p.font_colour, 0xFFFFFF);  // white on black
}

}  // namespace
