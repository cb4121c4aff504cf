// The logic of the "EDI Import" and "EDI Export" dialogs: memo texts, the
// two Continue steps, the merge list, refusals, the shared header and the
// export's header edits, version choice and file dialog.
#include <gtest/gtest.h>

#include "EdiTestSupport.h"
#include "TestSupport.h"
#include "containers/EdiDialogs.h"
#include "model/ConditionFile.h"

using namespace kv;

namespace {

// Counts the containers in the load lists of every bay.
int Count(const KvState& s) {
    int n = 0;
    for (const auto& list : s.LoadData.BayLists) n += int(list.size());
    return n;
}

// Records every file dialog it is asked for and returns the preset file; left unset, it returns no
// file.
class FakeUi : public ConditionUi {
public:
    std::optional<std::string> ChooseFile(const FileDialogSpec& d) override {
        dialogs.push_back(d);
        return file;
    }
    std::optional<std::string> file;
    std::vector<FileDialogSpec> dialogs;
};

TEST(EdiImportDialog, WalksThroughHeaderCountAndImportWithTheDesignsTexts) {
    KvState s = kvtest::FullSample();
    // The geometry file cannot be written under this path, and NoToAll refuses every unknown code
    // in any case, so no port is added.
    s.ExePath = "/nonexistent/";  // no geometry file is written: no port gets added
    EdiHeader shared;
    RecordingSink sink(MsgAnswer::NoToAll);
    kvtest::QueuedNames names;
    EdiImportDialog d(s, shared, sink, names);
    d.Activate(kvtest::EdiFixturePath("baplie20.edi"));

    // The memo has one line per header text, 23 in all, like the Header object of edi-header
    // --json.
    ASSERT_EQ(d.HeaderMemo().size(), 23u);
    EXPECT_EQ(d.HeaderMemo()[0], "Sender : TERMA");
    EXPECT_EQ(d.HeaderMemo()[12], "Message type : First or basic message.");
    EXPECT_EQ(d.HeaderMemo()[22], "Loading voyage number : V122W");
    EXPECT_EQ(d.MessageMemo(), (std::vector<std::string>{"Press the [Continue] button to read the EDI file",
                                                         "Press the [Cancel] button to cancel reading this EDI File"}));
    EXPECT_TRUE(d.ContinueEnabled());
    EXPECT_TRUE(d.MergeEnabled());
    EXPECT_EQ(d.MergeIndex(), 0);
    EXPECT_EQ(d.Step(), 0);

    // The first Continue only reads: the counts are shown, the condition is unchanged and the
    // shared header stays empty until the commit.
    d.Continue();
    EXPECT_EQ(d.Step(), 1);
    EXPECT_EQ(d.MessageMemo().front(), "Total count : 5 containers was read. [ON DECK:3], [IN HOLD:2], [ERROR:0]");
    EXPECT_EQ(d.MessageMemo().back(), "Press the [Cancel] button to cancel import containers information");
    EXPECT_EQ(Count(s), 456);  // nothing imported yet
    EXPECT_TRUE(shared.Texts[HdrSender].empty());

    // Merge index 2 is Overwrite, so the containers already in the fixture's slots are replaced.
    d.SetMergeIndex(2);  // "Overwrite new info."
    d.Continue();
    // After the import, both Continue and the merge list are disabled and the dialog only offers
    // closing.
    EXPECT_FALSE(d.ContinueEnabled());
    EXPECT_FALSE(d.MergeEnabled());
    ASSERT_TRUE(d.Outcome().has_value());
    EXPECT_TRUE(d.Outcome()->Committed);
    // Four of the five slots hold containers of FULL CONTAINERS, which are
    // replaced; the fifth is added.
    EXPECT_EQ(d.Outcome()->Skipped, 0);
    // Four slots are replaced and one container is added: 456 - 4 + 5 = 457.
    EXPECT_EQ(Count(s), 457);
    EXPECT_EQ(d.MessageMemo().front(), "Total count : 5 containers was imported. [ON DECK:3], [IN HOLD:2], [ERROR:0]");
    EXPECT_EQ(d.MessageMemo().back(), "Press the [OK] button to close");
    EXPECT_EQ(d.Progress(), 100);
    // The shared header is filled at commit, so the export dialog can start from the imported
    // sender.
    EXPECT_EQ(shared.Texts[HdrSender], "TERMA");
    EXPECT_TRUE(s.ConditionModified);
    // The question came once for IDJKT, the one code the database lacks.
    EXPECT_EQ(sink.questions, std::vector<std::string>{UnknownPortQuestion("IDJKT")});
    // The calculation ran with the imported weight.
    double kg = 0;
    for (const auto& list : s.LoadData.BayLists)
        for (const container_rec& c : list) kg += double(c.weight) * 1000;
    // The first summary weight, in tonnes, matches the sum of all container weights, which shows
    // that the dialog ran the calculation after the import.
    EXPECT_NEAR(double(s.CalcData.Summaries[0].Weight) * 1000, kg, 1.0);
}

TEST(EdiImportDialog, RefusesUnreadableMessagesAndFilesWithoutOneValidPosition) {
    KvState s = kvtest::FullSample();
    const std::vector<uint8_t> before = EncodeConditionFile(s);
    EdiHeader shared;
    RecordingSink sink;
    kvtest::QueuedNames names;
    EdiImportDialog d(s, shared, sink, names);

    // ActivateWith takes a read result directly. IFTSTA is not a message the dialog reads, so
    // every control is disabled and Continue does nothing.
    d.ActivateWith(ReadEdi(s.ContInfo, kvtest::Interchange({}, "IFTSTA:D:95B:UN")));
    EXPECT_EQ(d.MessageMemo().front(), "Unknown EDI message");
    EXPECT_FALSE(d.ContinueEnabled());
    EXPECT_FALSE(d.MergeEnabled());
    d.Continue();
    EXPECT_FALSE(d.Outcome().has_value());

    // The only container has position 0990282, which is not on this ship, so it counts as an
    // error. Continue still reaches the count step, but then stays disabled, and a further
    // Continue changes nothing.
    d.ActivateWith(ReadEdi(s.ContInfo, kvtest::Interchange({"LOC+147+0990282::5", "MEA+WT++KGM:1000"})));
    EXPECT_TRUE(d.ContinueEnabled());
    d.Continue();
    EXPECT_EQ(d.MessageMemo().front(), "Total count : 1 containers was read. [ON DECK:0], [IN HOLD:0], [ERROR:1]");
    EXPECT_EQ(d.MessageMemo().back(), "No container of the file has a position on this ship: nothing can be imported.");
    EXPECT_FALSE(d.ContinueEnabled());
    d.Continue();
    EXPECT_EQ(EncodeConditionFile(s), before);
    EXPECT_FALSE(s.ConditionModified);
}

TEST(EdiImportDialog, TheImportCommandOffersToSaveFirstAndAsksForTheFile) {
    KvState s = kvtest::GeometryOnly();
    s.ConditionFileName = "/tmp/x/VOYAGE 12.LCF";
    s.ConditionModified = true;
    RecordingSink sink(MsgAnswer::Cancel);
    FakeUi ui;
    ui.file = "/tmp/plan.edi";
    // The condition is modified, so saving is offered first, naming the file without its folder.
    // Cancel ends the command before any file dialog is opened.
    EXPECT_FALSE(ChooseEdiImportFile(s, sink, ui).has_value());
    EXPECT_EQ(sink.questions, std::vector<std::string>{"Save Changes to VOYAGE 12.LCF?"});
    EXPECT_TRUE(ui.dialogs.empty());

    s.ConditionModified = false;
    // Without unsaved changes, the file dialog opens at once and its choice is returned.
    EXPECT_EQ(ChooseEdiImportFile(s, sink, ui), std::optional<std::string>("/tmp/plan.edi"));
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].Title, "Import EDI file....");
    EXPECT_EQ(ui.dialogs[0].Filter, "Import EDI Files |*.EDI|Import EDI Text Files |*.TXT|All Files |*.*|");
    EXPECT_EQ(ui.dialogs[0].DefaultExt, "EDI");
}

TEST(EdiExportDialog, EditsTheSharedHeaderChecksItAndWritesTheChosenFile) {
    const KvState s = kvtest::FullSample();
    EdiHeader shared;
    shared.Texts[HdrSender] = "KVLSHIP";
    shared.Texts[HdrCallSign] = "DCKV2";
    RecordingSink sink;
    EdiExportDialog d(s, shared, sink);
    d.Activate();
    // The edits start from the shared header: index 0 holds the sender and index 11 the call sign.
    EXPECT_EQ(d.Edits[0], "KVLSHIP");
    EXPECT_EQ(d.Edits[11], "DCKV2");
    // The label text is kept exactly as it is spelled here.
    EXPECT_STREQ(EdiExportEdits[2].Label, "Mesage reference number");
    EXPECT_EQ(d.MessageTypeIndex, 4);

    kvtest::TempDir dir;
    FakeUi ui;
    ui.file = dir.file("OUT.EDI");
    // Missing fields: a message, no file dialog, no file.
    EXPECT_FALSE(d.Write(ui, "2403051000"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("Recipient is empty"), std::string::npos);
    EXPECT_TRUE(ui.dialogs.empty());

    // Fills the remaining required edits; index 1 is the recipient, as the stored-back check below
    // shows.
    const std::pair<int, const char*> fill[] = {{1, "NLRTMTERM"}, {5, "V9E"}, {6, "2403050600"}, {7, "DEHAM"},
                                                {9, "NLRTM"},     {10, "KVL"}};
    for (auto [i, v] : fill) d.Edits[size_t(i)] = v;
    // Version index 1 writes BAPLIE 2.0, whose message identifier is D:95B with SMDG20.
    d.VersionIndex = 1;
    ASSERT_TRUE(d.Write(ui, "2403051000"));
    EXPECT_EQ(d.VersionFlag(), 1);
    EXPECT_EQ(shared.Texts[HdrRecipient], "NLRTMTERM");  // stored back
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].Title, "Export EDI file....");
    const std::vector<uint8_t> bytes = kvtest::ReadBytes(dir.file("OUT.EDI"));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("BAPLIE:D:95B:UN:SMDG20"), std::string::npos);
    EXPECT_EQ(d.Result().Containers, 456);

    // The empty version item keeps the version of the previous export.
    d.VersionIndex = 2;
    ASSERT_TRUE(d.Write(ui, "2403051000"));
    EXPECT_EQ(d.VersionFlag(), 1);
    d.VersionIndex = 0;
    ASSERT_TRUE(d.Write(ui, "2403051000"));
    EXPECT_EQ(d.VersionFlag(), 0);
    const std::vector<uint8_t> v15 = kvtest::ReadBytes(dir.file("OUT.EDI"));
    EXPECT_NE(std::string(v15.begin(), v15.end()).find("BAPLIE:1:911:UN:SMDG15"), std::string::npos);
}

}  // namespace
