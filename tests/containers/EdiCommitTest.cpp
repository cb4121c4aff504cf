// Committing an import plan to the sample ship's condition: the merge
// options, the unknown-port questions, atomicity (nothing changes before the
// commit, nothing when it fails) and the recalculation that follows.
#include <gtest/gtest.h>

#include <filesystem>

#include "EdiTestSupport.h"
#include "TestSupport.h"
#include "containers/EdiImportCycle.h"
#include "containers/LabelText.h"
#include "containers/SlotRules.h"
#include "model/CodeFiles.h"
#include "model/ConditionFile.h"
#include "model/ContainerGeometryFile.h"

using namespace kv;
using kvtest::Interchange;

namespace {

// Counts the containers in the load lists of every bay.
int Count(const KvState& s) {
    int n = 0;
    for (const auto& list : s.LoadData.BayLists) n += int(list.size());
    return n;
}

// Counts the cells in state 2 over every section of every bay; Place in the export tests sets that
// state when it puts a container into a slot. Comparing this count with Count checks that the cell
// grid and the lists agree.
int OccupiedSlots(const KvState& s) {
    int n = 0;
    for (const baycell_rec& b : s.ContInfo.bays)
        for (const cellinfo_rec& sec : b.sections)
            for (const auto& row : sec.cells)
                for (const cell_rec& c : row) n += c.state == 2;
    return n;
}

// FindContainer gives a bay index and a list index, and a negative bay means no container is at
// that position. The returned pointer points into BayLists and is only good until those lists
// change.
const container_rec* At(const KvState& s, const std::string& position) {
    auto [bay, index] = FindContainer(s.ContInfo, s.LoadData, position);
    return bay < 0 ? nullptr : &s.LoadData.BayLists[size_t(bay)][size_t(index)];
}

// Three containers with known ports; 0020102 holds a container in FULL
// CONTAINERS, the other two slots (bay 17) are free there.
std::string ThreeContainers() {
    // Each unit is a group of five segments: LOC+147 position, MEA weight in kilograms, LOC+9
    // loading port, LOC+11 discharge port and EQD with id and ISO code. The weights are 11000,
    // 12000 and 13000 kg.
    return Interchange({"LOC+147+0020102::5", "MEA+WT++KGM:11000", "LOC+9+DEHAM", "LOC+11+NLRTM",
                        "EQD+CN+NEWU0000001+42G1+++5", "LOC+147+0170786::5", "MEA+WT++KGM:12000", "LOC+9+DEHAM",
                        "LOC+11+NLRTM", "EQD+CN+NEWU0000002+22G1+++5", "LOC+147+0170784::5", "MEA+WT++KGM:13000",
                        "LOC+9+DEHAM", "LOC+11+NLRTM", "EQD+CN+NEWU0000003+22G1+++5"});
}

// Bundles the answer sink and the queued port names, so a test can read a message against the
// state's current geometry and commit it in one call.
struct Commit {
    // Constructed with Cancel; tests that expect questions put their own answers into
    // sink.answers.
    RecordingSink sink{MsgAnswer::Cancel};
    kvtest::QueuedNames names;
    EdiImportOutcome Run(KvState& s, const std::string& text, EdiMerge merge, const std::string& geometry = "") {
        return CommitEdiImport(s, ReadEdi(s.ContInfo, text), merge, sink, names, geometry);
    }
};

TEST(EdiCommit, MergeOptionsDecideWhatHappensToTheContainersOnBoard) {
    {
        KvState s = kvtest::FullSample();
        ASSERT_EQ(Count(s), 456);
        Commit c;
        EdiImportOutcome o = c.Run(s, ThreeContainers(), EdiMerge::Clear);
        ASSERT_TRUE(o.Committed) << o.Failure;
        // Clear removes all 456 containers first, so only the three remain. Tier 02 is in the hold
        // and tiers 86 and 84 are on deck, which gives 1 in hold and 2 on deck.
        EXPECT_EQ(Count(s), 3);
        EXPECT_EQ(OccupiedSlots(s), 3);
        EXPECT_EQ(o.InHold, 1);
        EXPECT_EQ(o.OnDeck, 2);
        EXPECT_TRUE(s.ConditionModified);
    }
    {
        KvState s = kvtest::FullSample();
        const container_rec before = *At(s, "0020102");
        Commit c;
        EdiImportOutcome o = c.Run(s, ThreeContainers(), EdiMerge::Keep);
        ASSERT_TRUE(o.Committed);
        // With Keep, the unit for the occupied slot 0020102 is skipped and the container there
        // stays, so 456 + 2 = 458, and Total leaves the skipped unit out.
        EXPECT_EQ(o.Skipped, 1);
        EXPECT_EQ(o.Total(), 2);
        EXPECT_EQ(Count(s), 458);
        EXPECT_EQ(OccupiedSlots(s), 458);
        EXPECT_EQ(At(s, "0020102")->container_id.str(), before.container_id.str());
        EXPECT_FLOAT_EQ(At(s, "0020102")->weight, before.weight);
        // Skipping the first unit does not shift the others: the third still lands at its own slot
        // 0170784.
        EXPECT_EQ(At(s, "0170784")->container_id.str(), "NEWU0000003");  // after the skipped one
    }
    {
        KvState s = kvtest::FullSample();
        Commit c;
        EdiImportOutcome o = c.Run(s, ThreeContainers(), EdiMerge::Overwrite);
        ASSERT_TRUE(o.Committed);
        EXPECT_EQ(o.Total(), 3);
        // Overwrite gives 456 - 1 + 3 = 458.
        EXPECT_EQ(Count(s), 458);  // one replaced in its place, two added
        EXPECT_EQ(At(s, "0020102")->container_id.str(), "NEWU0000001");
        // The 11000 kg of the message is stored in tonnes as 11.0.
        EXPECT_FLOAT_EQ(At(s, "0020102")->weight, 11.0f);
        // The replacement takes the list index of the container it replaced, here the first entry
        // of bay list 1, rather than being appended.
        EXPECT_EQ(s.LoadData.BayLists[1][0].container_id.str(), "NEWU0000001");
    }
}

// A slot of a 20-ft bay and the same slot of the 40-ft bay that takes its
// length, as EDI positions ("0090782").
std::pair<std::string, std::string> OverlappingSlots(const continfo_rec& geo) {
    // Left-pads the trimmed text with zeros up to width and leaves longer text as it is; for
    // example, bay name "9" with width 3 becomes "009".
    auto label = [](std::string_view text, size_t width) {
        std::string t = TrimText(text);
        return std::string(width > t.size() ? width - t.size() : 0, '0') + t;
    };
    for (int b = 0; b + 1 < int(geo.bays.size()); ++b) {
        // Only neighbour pairs that BlockedByBay reports for bay b's kind are used, which are the
        // pairs whose slots take the same length.
        if (!BlockedByBay(geo.bays[size_t(b)].bay_kind, b, b + 1)) continue;
        const cellinfo_rec& a = geo.bays[size_t(b)].sections[OnDeck];
        const cellinfo_rec& f = geo.bays[size_t(b + 1)].sections[OnDeck];
        // Looks for the first deck row and tier that is in state 1 in both bays, staying inside
        // the smaller of the two grids.
        for (size_t r = 0; r < a.cells.size() && r < f.cells.size(); ++r)
            for (size_t t = 0; t < a.cells[r].size() && t < f.cells[r].size(); ++t)
                if (a.cells[r][t].state == 1 && f.cells[r][t].state == 1)
                    return {label(geo.bays[size_t(b)].bay_name.view(), 3) + label(a.row_names[r].view(), 2) +
                                label(a.tier_names[t].view(), 2),
                            label(geo.bays[size_t(b + 1)].bay_name.view(), 3) + label(f.row_names[r].view(), 2) +
                                label(f.tier_names[t].view(), 2)};
    }
    // An empty pair means the geometry has no such slots; the test asserts against that.
    return {};
}

TEST(EdiCommit, UnitsSharingTheSpaceOfAnOverlappingBayAreImportedAndListed) {
    const auto [twenty, forty] = OverlappingSlots(kvtest::SampleGeometry());
    ASSERT_FALSE(twenty.empty());
    auto group = [](const std::string& pos, const char* id, const char* iso) {
        return std::vector<std::string>{"LOC+147+" + pos + "::5", "MEA+WT++KGM:10000", "LOC+9+DEHAM", "LOC+11+NLRTM",
                                        std::string("EQD+CN+") + id + "+" + iso + "+++5"};
    };
    std::vector<std::string> both = group(twenty, "TWNU0000001", "22G1");
    for (const std::string& seg : group(forty, "FRTU0000001", "42G1")) both.push_back(seg);
    auto listed = [](const EdiImportOutcome& o) {
        std::vector<std::string> v;
        for (const std::string& p : o.SharedSpace) v.push_back(std::string(TrimView(p)));
        return v;
    };
    // SharedSpace entries, once trimmed, drop the leading digit of the EDI position, for example
    // "0090782" becomes "090782".
    const std::string trimmedTwenty = twenty.substr(1), trimmedForty = forty.substr(1);
    {
        KvState s = kvtest::GeometryOnly();
        Commit c;
        const EdiImportOutcome o = c.Run(s, Interchange(both), EdiMerge::Clear);
        ASSERT_TRUE(o.Committed) << o.Failure;
        EXPECT_EQ(Count(s), 2);
        // Imported together, both units share the space and both are listed, the 20-ft one first.
        EXPECT_EQ(listed(o), (std::vector<std::string>{trimmedTwenty, trimmedForty}));
    }
    {
        // One of them alone shares nothing; the other added later with Keep is listed.
        KvState s = kvtest::GeometryOnly();
        Commit c;
        // The 40-ft unit alone shares nothing. When the 20-ft unit is added later with Keep, only
        // the newly imported unit is listed, not the one already on board.
        EXPECT_TRUE(c.Run(s, Interchange(group(forty, "FRTU0000001", "42G1")), EdiMerge::Clear).SharedSpace.empty());
        const EdiImportOutcome o = c.Run(s, Interchange(group(twenty, "TWNU0000001", "22G1")), EdiMerge::Keep);
        ASSERT_TRUE(o.Committed) << o.Failure;
        EXPECT_EQ(listed(o), std::vector<std::string>{trimmedTwenty});
    }
}

TEST(EdiCommit, ImportedContainersGetTheirStackGeometryAndWeighInTheDisplacementToTheKilogram) {
    KvState s = kvtest::EmptySample();
    // Recalculating first makes the baseline come from the same calculation that runs after the
    // import.
    RecalculateAfterEdiImport(s);
    const Extended before = s.CalcData.Displacement;
    Commit c;
    const std::string text = kvtest::EdiFixture("baplie20.edi");
    const EdiReadResult plan = ReadEdi(s.ContInfo, text);
    double kg = 0;
    // Unit weights are in tonnes, and the five units add up to 112400 kg.
    for (const EdiUnit& u : plan.Units) kg += double(u.Record.weight) * 1000;
    EXPECT_NEAR(kg, 21500 + 28400 + 18000 + 12000 + 32500, 0.01);
    ASSERT_TRUE(CommitEdiImport(s, plan, EdiMerge::Clear, c.sink, c.names, "").Committed);
    RecalculateAfterEdiImport(s);
    // The displacement, in tonnes, must grow by the imported weight to within one kilogram.
    EXPECT_NEAR(double(s.CalcData.Displacement - before) * 1000, kg, 1.0);
    const container_rec* reefer = At(s, "0090708");
    ASSERT_NE(reefer, nullptr);
    // A top above the bottom and a non-zero lcg show that the commit filled in the container's
    // stack geometry.
    EXPECT_GT(double(reefer->top_z), double(reefer->bottom_z));
    EXPECT_NE(double(reefer->lcg), 0.0);
}

TEST(EdiCommit, UnknownPortsAreAskedOncePerCodeAndYesToAllOnlyAsksForNames) {
    KvState s = kvtest::GeometryOnly();
    const size_t dbBefore = s.ContInfo.port_list.size();
    Commit c;
    // After YesToAll on the first unknown code, later unknown codes are added without asking, and
    // only their names are prompted for, in the order the codes are first met: IDJKT and then
    // BRRIG.
    c.sink.answers = {MsgAnswer::YesToAll};
    c.names.names = {"Jakarta", "Rio Grande"};
    const std::string text = Interchange({"LOC+147+0090782::5", "MEA+WT++KGM:1000", "LOC+9+DEHAM", "LOC+11+IDJKT",
                                          "LOC+147+0090784::5", "MEA+WT++KGM:1000", "LOC+9+IDJKT", "LOC+11+BRRIG"});
    EdiImportOutcome o = c.Run(s, text, EdiMerge::Clear);
    ASSERT_TRUE(o.Committed);
    EXPECT_EQ(c.sink.questions, std::vector<std::string>{UnknownPortQuestion("IDJKT")});
    EXPECT_EQ(c.names.prompts, (std::vector<std::string>{"Input port name of IDJKT code", "Input port name of BRRIG code"}));
    EXPECT_EQ(o.PortsAdded, (std::vector<std::string>{"IDJKT", "BRRIG"}));
    // Both codes are appended to the port database, and the first new entry is IDJKT with the name
    // Jakarta.
    ASSERT_EQ(s.ContInfo.port_list.size(), dbBefore + 2);
    EXPECT_EQ(s.ContInfo.port_list[dbBefore].name.str(), "Jakarta");
    // Nothing is left unknown because both codes were added.
    EXPECT_TRUE(o.UnknownPorts.empty());
    // Every port met is on the voyage list, with the database name.
    int listed = FindPortCode(s.ContCodeList, "BRRIG");
    ASSERT_GE(listed, 0);
    EXPECT_EQ(s.ContCodeList[size_t(listed)].name.str(), "Rio Grande");
    // For BRRIG the abbreviation on the voyage list is RIG.
    EXPECT_EQ(s.ContCodeList[size_t(listed)].abbreviation.str(), "RIG");
    // A code already in the database, such as DEHAM, is also put on the voyage list when it is
    // met.
    EXPECT_GE(FindPortCode(s.ContCodeList, "DEHAM"), 0);
}

TEST(EdiCommit, NoListsThePortsWithoutAddingThemAndCancelStopsBoth) {
    const std::string text = Interchange({"LOC+147+0090782::5", "MEA+WT++KGM:1000", "LOC+9+DEHAM", "LOC+11+IDJKT",
                                          "LOC+147+0090784::5", "MEA+WT++KGM:1000", "LOC+9+IDJKT", "LOC+11+BRRIG",
                                          "LOC+147+0090584::5", "MEA+WT++KGM:1000", "LOC+9+NLRTM", "LOC+11+BRRIG"});
    {
        KvState s = kvtest::GeometryOnly();
        const size_t dbBefore = s.ContInfo.port_list.size();
        Commit c;
        c.sink.answers = {MsgAnswer::No, MsgAnswer::No};
        EdiImportOutcome o = c.Run(s, text, EdiMerge::Clear);
        ASSERT_TRUE(o.Committed);
        // BRRIG appears twice in the message but is asked about only once.
        EXPECT_EQ(c.sink.questions.size(), 2u);  // IDJKT and BRRIG, once each
        EXPECT_EQ(s.ContInfo.port_list.size(), dbBefore);
        // Refused codes are listed in the order they were first met and are not put into the
        // database, though they still go onto the voyage list.
        EXPECT_EQ(o.UnknownPorts, (std::vector<std::string>{"IDJKT", "BRRIG"}));
        EXPECT_GE(FindPortCode(s.ContCodeList, "BRRIG"), 0);
        EXPECT_GE(FindPortCode(s.ContCodeList, "NLRTM"), 0);
    }
    {
        KvState s = kvtest::GeometryOnly();
        Commit c;
        // Cancel on the first question, IDJKT, still commits the three containers. From then on no
        // port is put onto the voyage list: DEHAM was met before the Cancel, while NLRTM of the
        // third unit is left off.
        c.sink.answers = {MsgAnswer::Cancel};
        EdiImportOutcome o = c.Run(s, text, EdiMerge::Clear);
        ASSERT_TRUE(o.Committed);
        EXPECT_EQ(c.sink.questions.size(), 1u);
        EXPECT_EQ(o.Total(), 3);  // the containers keep their codes
        EXPECT_EQ(At(s, "0090784")->ports[PortOfDischarge].str(), "BRRIG");
        EXPECT_GE(FindPortCode(s.ContCodeList, "DEHAM"), 0);  // met before the Cancel
        EXPECT_LT(FindPortCode(s.ContCodeList, "IDJKT"), 0);
        EXPECT_LT(FindPortCode(s.ContCodeList, "NLRTM"), 0);
    }
}

TEST(EdiCommit, AddedPortsReachTheGeometryFileOnlyWhenTheImportCommits) {
    kvtest::TempDir dir;
    const std::string shipFile = dir.file("R549.LSI");
    KvState s = kvtest::GeometryOnly();
    // Writing the geometry to R549.LSI also produces R549.CNT in the same folder, the file whose
    // bytes are watched here.
    WriteContainerGeometry(shipFile, s.ContInfo);
    const std::string cnt = dir.file("R549.CNT");
    const std::vector<uint8_t> before = kvtest::ReadBytes(cnt);

    // Read only: the question is not even asked.
    const std::string text = Interchange({"LOC+147+0090782::5", "MEA+WT++KGM:1000", "LOC+9+DEHAM", "LOC+11+IDJKT"});
    Commit c;
    c.sink.answers = {MsgAnswer::Yes};
    c.names.names = {"Jakarta"};
    // Reading alone asks nothing and writes nothing; the question and the geometry write belong to
    // the commit.
    EdiReadResult plan = ReadEdi(s.ContInfo, text);
    EXPECT_TRUE(c.sink.questions.empty());
    EXPECT_EQ(kvtest::ReadBytes(cnt), before);

    EdiImportOutcome o = CommitEdiImport(s, plan, EdiMerge::Clear, c.sink, c.names, shipFile);
    ASSERT_TRUE(o.Committed);
    EXPECT_TRUE(o.GeometryWritten);
    continfo_rec reread;
    ASSERT_TRUE(ReadContainerGeometry(shipFile, reread));
    ASSERT_GE(reread.FindPort("IDJKT"), 0);
    EXPECT_EQ(reread.port_list[size_t(reread.FindPort("IDJKT"))].name.str(), "Jakarta");
    // The added IDJKT makes R549.CNT grow by one port record.
    EXPECT_EQ(kvtest::ReadBytes(cnt).size(), before.size() + PortRecBytes);
}

TEST(EdiCommit, AFailedOrImpossibleImportLeavesConditionPortListsAndGeometryFileAsTheyWere) {
    kvtest::TempDir dir;
    const std::string good = Interchange({"LOC+147+0090782::5", "MEA+WT++KGM:1000", "LOC+9+DEHAM", "LOC+11+IDJKT"});
    struct Case {
        const char* name;
        std::string text;
        std::string shipFile;  // where the geometry file would go
    };
    const Case cases[] = {
        {"no valid position", Interchange({"LOC+147+0990282::5", "MEA+WT++KGM:1000", "LOC+9+IDJKT"}),
         dir.file("R549.LSI")},
        {"truncated", good.substr(0, good.find("KGM:10") + 6), dir.file("R549.LSI")},
        {"a message that is not read", Interchange({"LOC+147+0090782::5"}, "BAPLIE:D:13B:UN:SMDG31"),
         dir.file("R549.LSI")},
        {"the geometry file cannot be written", good, dir.file("missing-folder/R549.LSI")},
    };
    for (const Case& c : cases) {
        for (EdiMerge merge : {EdiMerge::Clear, EdiMerge::Overwrite}) {
            KvState s = kvtest::FullSample();
            // The geometry is rewritten for each case so that R549.CNT starts from the same bytes
            // every time.
            WriteContainerGeometry(dir.file("R549.LSI"), s.ContInfo);
            const std::vector<uint8_t> cntBefore = kvtest::ReadBytes(dir.file("R549.CNT"));
            // The encoded condition file serves as a byte snapshot of the whole condition.
            const std::vector<uint8_t> conditionBefore = EncodeConditionFile(s);
            const size_t dbBefore = s.ContInfo.port_list.size(), listBefore = s.ContCodeList.size();
            Commit commit;
            commit.sink.answers = {MsgAnswer::YesToAll};
            commit.names.names = {"Jakarta"};
            EdiImportOutcome o = commit.Run(s, c.text, merge, c.shipFile);
            EXPECT_FALSE(o.Committed) << c.name;
            EXPECT_FALSE(o.Failure.empty()) << c.name;
            EXPECT_EQ(EncodeConditionFile(s), conditionBefore) << c.name;
            EXPECT_EQ(OccupiedSlots(s), 456) << c.name;
            EXPECT_EQ(s.ContInfo.port_list.size(), dbBefore) << c.name;
            EXPECT_EQ(s.ContCodeList.size(), listBefore) << c.name;
            EXPECT_FALSE(s.ConditionModified) << c.name;
            EXPECT_EQ(kvtest::ReadBytes(dir.file("R549.CNT")), cntBefore) << c.name;
        }
    }
}

}  // namespace
