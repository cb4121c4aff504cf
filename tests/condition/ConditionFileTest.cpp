/*
 * Checks the condition file reader and writer against one small ship from MakeShipState.
 * FillCondition sets every stored field, ExpectedLength sums the record sizes, and SlotState reads
 * a slot's state from the geometry. The tests cover several behaviours: byte-exact save-open-save
 * including fillers, and absent lists versus lists with entries. They also cover how containers
 * outside the geometry or in a taken slot are dropped, and how damaged, foreign or out-of-range
 * files are refused with the current condition kept. The rest cover what NewCondition resets, the
 * USER INPUT set being refreshed, and invalid 10-byte number encodings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "ConditionFixture.h"
#include "TestSupport.h"
#include "app/ConditionFile.h"
#include "containers/BayGeometry.h"
#include "containers/ContainerPositions.h"

using namespace kv;

namespace {

// Sets every container field to a non-default value, with ports P0 up to P(PortSlots-1), so a lost
// or misplaced field changes the bytes.
container_rec MakeContainer(const std::string& pos, const std::string& id, float weight) {
    container_rec c;
    c.position.set(pos);
    c.container_id.set(id);
    c.iso_code.set("45G1");
    c.weight = weight;
    for (int i = 0; i < PortSlots; ++i) c.ports[size_t(i)].set("P" + std::to_string(i));
    c.carrier.set("OPR");
    c.empty = 1;
    c.reserved = {7, 8};
    c.remark_kind = 3;
    c.remark.set("handle with care");
    c.reefer = 1;
    c.temperature = -18.5L;
    c.temp_min = -20;
    c.temp_max = -15;
    c.oog = 1;
    c.dim_length = 6.1L;
    c.dim_width = 2.5L;
    c.dim_height = 2.7L;
    c.over_front = 10;
    c.over_back = 20;
    c.over_right = 5;
    c.over_left = 6;
    c.over_top = 30;
    c.reference.set("REF1");
    return c;
}

// A condition that uses every stored field.
void FillCondition(KvState& s) {
    loaddata_rec& d = s.LoadData;
    d.CondTitle.set("Title");
    d.SeaDensity = 1.0123456789L;
    d.Spare36 = 0x12345678;
    d.VoyageCond = 1;
    d.CGMode = 1;
    d.VoyageNo.set("V-17");
    d.VoyageDesc.set(std::string(150, 'D'));
    d.VoyageDate.set("2026-12-11");
    d.VoyageFrom.set("Hamburg");
    d.VoyageTo.set("Rotterdam");
    d.VoyageBy.set("Chief Officer");
    d.VoyageRemark.set(std::string(255, 'R'));
    d.TrimCorr = 0.75L;
    d.HeelCorr = -1.25L;
    // k = g*10 + i gives each load item values of its own. For group 3 item 0, k is 30, so Spare24
    // is 30.3, which the round-trip test checks.
    for (int g = 1; g <= 8; ++g)
        for (size_t i = 0; i < d.Loads[size_t(g)].Items.size(); ++i) {
            loadinfo_rec& l = d.Loads[size_t(g)].Items[i];
            Extended k = g * 10 + Extended(i);
            l.MomentMode = int32_t(i % 3);
            // Only group 1 gets CargoType 2; the other groups keep 0.
            l.CargoType = g == 1 ? 2 : 0;
            l.Volume = k + 0.1L;
            l.Spare24 = 0.3L + k;
            l.Density = 1 + k / 1000;
            l.Weight = k * 2;
            l.LCG = k + 0.2L;
            l.VCG = k + 0.3L;
            l.TCG = -k;
            l.FSMValue = k * 3;
        }
    for (int i = 0; i < 2; ++i) {
        balecargo_rec b;
        b.CargoCode.set("BOX");
        // The two bale items refer to each other through AboveIndex and BelowIndex, and only the
        // first has a non-zero Where.
        b.AboveIndex = i == 0 ? 1 : -1;
        b.BelowIndex = i == 0 ? -1 : 0;
        b.Weight = 12.5L + i;
        b.PosX = 30.25 + i;
        b.PosY = -1.5;
        b.BaseZ = 11.06;
        b.LCG = 35.25L;
        b.TCG = 1;
        b.VCG = 13;
        b.AftX = 30.25L;
        b.ForeX = 40.25L;
        b.SideY1 = 1;
        b.SideY2 = -4;
        b.Where = i == 0 ? 10 : 0;
        b.Corners = {{{3025, -150}, {4025, -150}, {4025, 100}, {3025, 100}}};
        d.BaleList.push_back(b);
    }
    // Bay 01: a stack of two on deck (one with bundles and DG entries, one
    // with empty lists), one in the hold without lists; bay 02: one on deck.
    container_rec a = MakeContainer(" 010182", "CSQU3054383", 24.5f);
    a.bundles = std::vector<bundle_rec>{{2.5f, ShortString<11>("FLAT0000001")}, {2.0f, ShortString<11>("FLAT0000002")}};
    dgitem_rec dg;
    dg.weight = 1.5f;
    dg.dg_class.set("2.1");
    dg.un_no.set("1950");
    dg.remark.set("AEROSOLS");
    a.dg_items = std::vector<dgitem_rec>{dg, dg};
    container_rec b = MakeContainer(" 010184", "ABCU0000070", 10.0f);
    b.bundles = std::vector<bundle_rec>{};
    b.dg_items = std::vector<dgitem_rec>{};
    container_rec c = MakeContainer(" 010202", "", 0.0f);
    container_rec e = MakeContainer(" 020182", "MSKU0000140", 30.0f);
    d.BayLists[0] = {a, b, c};
    d.BayLists[1] = {e};
    // Each container's slot is marked state 2, the state open gives an adopted container, before
    // the bay geometry is updated from the lists.
    for (const auto& list : d.BayLists)
        for (const auto& ct : list) {
            SlotRef slot;
            ParsePosition(s.ContInfo, ct.position.str(), slot);
            SlotCell(s.ContInfo, slot)->state = 2;
        }
    for (int bay = 0; bay < 2; ++bay) UpdateBayGeometry(s.ContInfo, d, bay, s.Config.ContVCGPercent);
    // There are two comp codes, the same count that NewCondition resets to zeros.
    d.CompCodes = {4, 99};

    panel_rec p;
    p.panel_type = 3;
    p.size_x = 4.218L;
    p.size_y = 22.86L;
    p.size_z = 1.16L;
    p.weight = 30;
    p.position = 41;
    p.lcg = 26.639L;
    p.tcg = 0;
    p.vcg = 10.46L;
    p.aft_x = 24.53L;
    p.fwd_x = 28.748L;
    p.top_z = 11.04L;
    p.bottom_z = 9.88L;
    p.port_y = -11.43L;
    p.stbd_y = 11.43L;
    // The two panels differ only in position, so a swapped or duplicated record would show.
    s.PanelList = {p, p};
    s.PanelList[1].position = 61;
}

// Sums the record sizes the writer lays out: the 744-byte head, then a bale count plus 208 bytes
// per bale, then 136 bytes per load item. Each bay adds a count, and each container adds 432 bytes
// plus a bundle count with 16 bytes per bundle and a DG count with 88 bytes per item. The tail is
// 4 bytes per comp code, a panel count and 166 bytes per panel. Container a takes 432 + 4 + 32 + 4
// + 176 = 648 bytes, and an absent list still costs its 4-byte count.
size_t ExpectedLength(const KvState& s) {
    size_t n = 744 + 4 + 208 * s.LoadData.BaleList.size();
    for (int g = 1; g <= 8; ++g) n += 136 * size_t(s.ShipInfo.GroupCount[size_t(g)]);
    for (const auto& list : s.LoadData.BayLists) {
        n += 4;
        for (const auto& c : list)
            n += 432 + 4 + 16 * (c.bundles ? c.bundles->size() : 0) + 4 + 88 * (c.dg_items ? c.dg_items->size() : 0);
    }
    return n + 4 * size_t(s.ShipInfo.GroupCount[0]) + 4 + 166 * s.PanelList.size();
}

// Returns -1 when the position maps to no cell, so a missing slot stays apart from the states 0, 1
// and 2.
int SlotState(const KvState& s, const std::string& pos) {
    SlotRef slot;
    ParsePosition(s.ContInfo, pos, slot);
    const cell_rec* c = SlotCell(s.ContInfo, slot);
    return c ? c->state : -1;
}

}  // namespace

TEST(ConditionFile, SaveOpenSaveReproducesEveryByte) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    FillCondition(s);
    std::string f1 = dir.file("a.LCF"), f2 = dir.file("b.LCF");
    SaveConditionFile(s, f1);
    auto first = kvtest::ReadBytes(f1);
    // The size is checked first, so a layout change fails here before any byte comparison.
    ASSERT_EQ(first.size(), ExpectedLength(s));
    // Fillers from another writer must come back too: mark a few.
    for (size_t off : {34u, 35u, 710u, 722u, 743u}) first[off] = uint8_t(0xA0 + off % 16);
    first[744 + 4 + 11] = 0x5A;  // filler after the first bale item's code
    kvtest::WriteBytes(f1, first);

    KvState t = kvtest::MakeShipState();
    RecordingSink sink;
    t.SetMessages(&sink);
    // The file with altered fillers opens without a message, so filler bytes are not validated.
    ASSERT_EQ(OpenConditionFile(t, f1), OpenResult::Opened);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(t.ConditionFileName, f1);
    EXPECT_FALSE(t.ConditionModified);
    // Spare fields come back through open unchanged, as does the 255-character remark at its full
    // length.
    EXPECT_EQ(t.LoadData.Spare36, 0x12345678);
    EXPECT_EQ(t.LoadData.Loads[3].Items[0].Spare24, 0.3L + 30);
    EXPECT_EQ(t.LoadData.VoyageRemark.str(), std::string(255, 'R'));
    SaveConditionFile(t, f2);
    // The second save must reproduce the marked fillers too, so open keeps them with the condition
    // instead of writing zeros.
    EXPECT_EQ(kvtest::ReadBytes(f2), first);
}

TEST(ConditionFile, ListsKeepAbsentVersusPresentAndSlotsAreOccupied) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    FillCondition(s);
    SaveConditionFile(s, dir.file("c.LCF"));
    KvState t = kvtest::MakeShipState();
    RecordingSink sink;
    t.SetMessages(&sink);
    ASSERT_EQ(OpenConditionFile(t, dir.file("c.LCF")), OpenResult::Opened);
    const auto& bay1 = t.LoadData.BayLists[0];
    ASSERT_EQ(bay1.size(), 3u);
    ASSERT_TRUE(bay1[0].bundles.has_value());
    EXPECT_EQ(bay1[0].bundles->size(), 2u);
    EXPECT_EQ((*bay1[0].bundles)[1].container_id.str(), "FLAT0000002");
    ASSERT_TRUE(bay1[0].dg_items.has_value());
    EXPECT_EQ((*bay1[0].dg_items)[0].un_no.str(), "1950");
    // An empty list is stored as a count of 0 and comes back absent.
    EXPECT_FALSE(bay1[1].bundles.has_value());
    EXPECT_FALSE(bay1[1].dg_items.has_value());
    EXPECT_FALSE(bay1[2].bundles.has_value());
    // Open marks the slot of each adopted container with state 2. " 020282" had no container and
    // stays 1.
    for (const char* pos : {" 010182", " 010184", " 010202", " 020182"}) EXPECT_EQ(SlotState(t, pos), 2) << pos;
    EXPECT_EQ(SlotState(t, " 020282"), 1);
    ASSERT_EQ(t.PanelList.size(), 2u);
    EXPECT_EQ(t.PanelList[1].position, 61);
    EXPECT_EQ(t.LoadData.CompCodes, (std::vector<int32_t>{4, 99}));
}

TEST(ConditionFile, ContainersOutsideTheGeometryAreDropped) {
    struct Case {
        const char* position;
        int bayList;
        bool kept;
    };
    const Case cases[] = {
        {" 010282", 0, true},   // bay 01, row 02, tier 82
        {"010282", 0, true},    // 2 + 2 + 2 form
        {"  10282", 0, true},   // numeric labels: "1" is bay "01"
        {" 090282", 0, false},  // no bay 09
        {" 010582", 0, false},  // no row 05
        {" 010286", 0, false},  // no tier 86
        {" 020284", 1, false},  // slot without state
        {" 020182", 0, false},  // a bay 02 position stored in the list of bay 01
        {"10282", 0, false},    // five characters
    };
    kvtest::TempDir dir;
    // Each case starts from a fresh state, so only its one container is saved. A dropped container
    // leaves its list empty and raises one message, yet the file still opens.
    for (const Case& c : cases) {
        KvState s = kvtest::MakeShipState();
        s.LoadData.BayLists[size_t(c.bayList)].push_back(MakeContainer(c.position, "X", 5));
        SaveConditionFile(s, dir.file("d.LCF"));
        KvState t = kvtest::MakeShipState();
        RecordingSink sink;
        t.SetMessages(&sink);
        ASSERT_EQ(OpenConditionFile(t, dir.file("d.LCF")), OpenResult::Opened) << c.position;
        EXPECT_EQ(t.LoadData.BayLists[size_t(c.bayList)].size(), c.kept ? 1u : 0u) << c.position;
        EXPECT_EQ(sink.messages.size(), c.kept ? 0u : 1u) << c.position;
        if (c.kept) {
            EXPECT_EQ(SlotState(t, c.position), 2) << c.position;
        }
    }
}

TEST(ConditionFile, SecondContainerForTheSameSlotIsDropped) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    // FIRST and SECOND name the same slot in the two spellings the previous test accepts, so the
    // second one is the duplicate.
    s.LoadData.BayLists[0] = {MakeContainer(" 010282", "FIRST", 5), MakeContainer("010282", "SECOND", 7),
                              MakeContainer(" 010284", "THIRD", 9)};
    SaveConditionFile(s, dir.file("g.LCF"));
    KvState t = kvtest::MakeShipState();
    // Decoding and adopting are called separately so that AdoptCondition's return value can be
    // checked; it must be 1 here, for the one container dropped.
    ConditionImage img;
    {
        BinReader r = BinReader::FromFile(dir.file("g.LCF"));
        img = DecodeConditionFile(t, r);
    }
    EXPECT_EQ(AdoptCondition(t, std::move(img)), 1);
    ASSERT_EQ(t.LoadData.BayLists[0].size(), 2u);
    EXPECT_EQ(t.LoadData.BayLists[0][0].container_id.str(), "FIRST");
    EXPECT_EQ(t.LoadData.BayLists[0][1].container_id.str(), "THIRD");
}

TEST(ConditionFile, DamagedOrForeignFileIsRefusedAndTheConditionKept) {
    kvtest::TempDir dir;
    KvState src = kvtest::MakeShipState();
    FillCondition(src);
    std::string good = dir.file("good.LCF");
    SaveConditionFile(src, good);
    const auto bytes = kvtest::ReadBytes(good);
    // baleCountAt follows the 744-byte head. firstBayCountAt adds the bale count, two 208-byte
    // bales and 11 load items of 136 bytes.
    const size_t baleCountAt = 744, firstBayCountAt = 744 + 4 + 2 * 208 + 136 * 11;

    // Copies the good bytes and overwrites one 32-bit count at the given offset.
    auto withInt = [&](size_t at, int32_t v) {
        auto b = bytes;
        PutInt32(b.data(), at, v);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    // A bale count of 1 instead of 2 makes everything after the first bale read at the wrong
    // offsets. A count of 0x7FFFFFFF asks for far more bytes than the file holds.
    std::vector<Case> cases = {
        {"empty", {}},
        {"cut in the head", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 500)},
        {"cut in the loads", std::vector<uint8_t>(bytes.begin(), bytes.begin() + firstBayCountAt - 7)},
        {"cut in the last panel", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
        {"one byte too many", [&] { auto b = bytes; b.push_back(0); return b; }()},
        {"bale count beyond the file", withInt(baleCountAt, 0x7FFFFFFF)},
        {"container count beyond the file", withInt(firstBayCountAt, 100000)},
        {"bale count too small", withInt(baleCountAt, 1)},
    };
    for (const Case& c : cases) {
        std::string file = dir.file("bad.LCF");
        kvtest::WriteBytes(file, c.data);
        // The target is filled and marked modified first, so any partial adoption would change its
        // encoding, name, flag or slot states.
        KvState t = kvtest::MakeShipState();
        FillCondition(t);
        t.ConditionFileName = "previous.LCF";
        t.ConditionModified = true;
        const auto before = EncodeConditionFile(t);
        RecordingSink sink;
        t.SetMessages(&sink);
        EXPECT_EQ(OpenConditionFile(t, file), OpenResult::Failed) << c.name;
        ASSERT_EQ(sink.messages.size(), 1u) << c.name;
        EXPECT_NE(sink.messages[0].find(file), std::string::npos) << c.name << ": " << sink.messages[0];
        EXPECT_EQ(EncodeConditionFile(t), before) << c.name;
        EXPECT_EQ(t.ConditionFileName, "previous.LCF") << c.name;
        EXPECT_TRUE(t.ConditionModified) << c.name;
        // The slot filled by FillCondition must still be occupied after the refusal.
        EXPECT_EQ(SlotState(t, " 010182"), 2) << c.name;
    }
}

TEST(ConditionFile, FileOfAShipWithOtherCountsIsRefused) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    SaveConditionFile(s, dir.file("e.LCF"));
    KvState other = kvtest::MakeShipState();
    // One more item in group 2 changes the record count this ship expects, so a file from the
    // unchanged ship no longer fits.
    other.ShipInfo.GroupCount[2] = 2;
    RecordingSink sink;
    other.SetMessages(&sink);
    EXPECT_EQ(OpenConditionFile(other, dir.file("e.LCF")), OpenResult::Failed);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("e.LCF"), std::string::npos);
}

TEST(ConditionFile, MissingFileDoesNothing) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    RecordingSink sink;
    s.SetMessages(&sink);
    // A missing file has its own result: no message, and the name stays Untitled.
    EXPECT_EQ(OpenConditionFile(s, dir.file("none.LCF")), OpenResult::Missing);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(s.ConditionFileName, "Untitled");
}

TEST(ConditionFile, FailedSaveKeepsPreviousFileAndFlags) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    s.ConditionModified = true;
    // A folder that does not exist makes the save throw IoError, and the flag and name stay as
    // they were.
    EXPECT_THROW(SaveConditionFile(s, dir.file("no/such/folder/x.LCF")), IoError);
    EXPECT_TRUE(s.ConditionModified);
    EXPECT_EQ(s.ConditionFileName, "Untitled");
}

TEST(ConditionFile, NewConditionResetsEverythingButThePanels) {
    KvState s = kvtest::MakeShipState();
    FillCondition(s);
    // NewCondition takes the sea density from Config, not from the old condition.
    s.Config.SeaDensity = 1.02L;
    NewCondition(s);
    const loaddata_rec& d = s.LoadData;
    EXPECT_EQ(d.SeaDensity, 1.02L);
    EXPECT_EQ(d.Spare36, 0);
    EXPECT_EQ(d.VoyageCond, 0);
    EXPECT_EQ(d.CGMode, 0);
    EXPECT_EQ(d.VoyageRemark.str(), "");
    EXPECT_EQ(d.CondTitle.str(), "");
    EXPECT_EQ(d.TrimCorr, 0);
    EXPECT_TRUE(d.BaleList.empty());
    for (const auto& list : d.BayLists) EXPECT_TRUE(list.empty());
    EXPECT_EQ(SlotState(s, " 010182"), 1);
    EXPECT_EQ(s.ContInfo.bays[1].sections[0].cells[1][0].state, 0);  // no slot stays no slot
    EXPECT_EQ(d.CompCodes, (std::vector<int32_t>{0, 0}));
    for (int g = 1; g <= 8; ++g)
        for (size_t i = 0; i < d.Loads[size_t(g)].Items.size(); ++i) {
            const loadinfo_rec& l = d.Loads[size_t(g)].Items[i];
            // Spare24 resets to 0.3 rather than zero, and Density resets to the tank's DefaultSG.
            EXPECT_EQ(l.Spare24, 0.3L);
            EXPECT_EQ(l.Density, s.TankGroup.Groups[size_t(g)].Tanks[i].DefaultSG);
            EXPECT_EQ(l.Weight, 0);
            EXPECT_EQ(l.Volume, 0);
            EXPECT_EQ(l.MomentMode, 0);
        }
    // Panels are the one list NewCondition leaves alone.
    EXPECT_EQ(s.PanelList.size(), 2u);
}

TEST(ConditionFile, SaveAndOpenRefreshTheUserInputSet) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    // Group 8 item 1 is set. After the save, DwcList[0], the USER INPUT set, holds it at
    // DwcLoads[1], and opening the file in a fresh state refills it the same way.
    s.LoadData.Loads[8].Items[1].Weight = 42;
    SaveConditionFile(s, dir.file("f.LCF"));
    ASSERT_FALSE(s.DwcList.empty());
    EXPECT_EQ(s.DwcList[0].DwcName.str(), "USER INPUT");
    EXPECT_EQ(s.DwcList[0].DwcLoads[1].Weight, 42);

    KvState t = kvtest::MakeShipState();
    RecordingSink sink;
    t.SetMessages(&sink);
    ASSERT_EQ(OpenConditionFile(t, dir.file("f.LCF")), OpenResult::Opened);
    EXPECT_EQ(t.DwcList[0].DwcLoads[1].Weight, 42);
}

// A value a stored condition may not hold is refused with a message naming
// the file, the record and the field; the condition the officer had stays.
TEST(ConditionFile, ValuesAFileMayNotHoldAreRefusedByRecordAndField) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    constexpr Extended inf = std::numeric_limits<Extended>::infinity();
    struct Case {
        const char* what;
        std::function<void(KvState&)> change;
        const char* record;
        const char* field;
    };
    auto item = [](KvState& s, int g, size_t i) -> loadinfo_rec& { return s.LoadData.Loads[size_t(g)].Items[i]; };
    // Each case changes one value in a filled condition. SaveConditionFile writes it without
    // complaint, and open must refuse it. In the capacity case, 1500 m3 exceeds the 1000 m3
    // capacity the message gives for that tank.
    const std::vector<Case> cases = {
        {"NaN bale weight", [](KvState& s) { s.LoadData.BaleList[0].Weight = nan; }, "bale cargo item 1", "Weight"},
        {"negative bale weight", [](KvState& s) { s.LoadData.BaleList[1].Weight = -2; }, "bale cargo item 2",
         "Weight is negative"},
        {"NaN container weight", [](KvState& s) { s.LoadData.BayLists[0][1].weight = std::nanf(""); },
         "bay 1 container 2", "weight"},
        {"negative container weight", [](KvState& s) { s.LoadData.BayLists[1][0].weight = -1; }, "bay 2 container 1",
         "weight is negative"},
        {"NaN hold density", [&](KvState& s) { item(s, 1, 0).Density = nan; }, "load group 1 item 1 \"G1T1\"",
         "Density"},
        {"infinite constant VCG", [&](KvState& s) { item(s, 8, 2).VCG = -inf; }, "load group 8 item 3", "VCG"},
        {"negative constant weight", [&](KvState& s) { item(s, 8, 0).Weight = -5; }, "load group 8 item 1",
         "Weight is negative"},
        {"negative tank density", [&](KvState& s) { item(s, 2, 0).Density = -1; }, "load group 2 item 1",
         "Density is negative"},
        {"negative tank volume", [&](KvState& s) { item(s, 3, 0).Volume = -10; }, "load group 3 item 1",
         "Volume is negative"},
        {"tank above its capacity", [&](KvState& s) { item(s, 4, 0).Volume = 1500; }, "load group 4 item 1",
         "Volume holds 1500 m3, more than the tank's capacity of 1000 m3"},
        {"unknown cargo type", [&](KvState& s) { item(s, 1, 1).CargoType = 7; }, "load group 1 item 2",
         "CargoType is 7, not one of 0 to 4"},
        {"unknown moment mode", [&](KvState& s) { item(s, 2, 0).MomentMode = 3; }, "load group 2 item 1",
         "MomentMode is 3"},
        {"unknown voyage", [](KvState& s) { s.LoadData.VoyageCond = 2; }, "condition head", "VoyageCond is 2"},
        {"negative sea density", [](KvState& s) { s.LoadData.SeaDensity = -1.025L; }, "condition head",
         "SeaDensity is negative"},
        {"infinite trim correction", [](KvState& s) { s.LoadData.TrimCorr = inf; }, "condition head",
         "TrimCorr holds no valid number (infinity)"},
        {"NaN panel centre", [](KvState& s) { s.PanelList[1].lcg = nan; }, "tween deck panel 2", "lcg"},
    };
    kvtest::TempDir dir;
    for (const Case& c : cases) {
        KvState src = kvtest::MakeShipState();
        FillCondition(src);
        c.change(src);
        const std::string file = dir.file("bad.LCF");
        SaveConditionFile(src, file);

        // t is filled the same way but carries another name, so the refusal can be seen to leave
        // both the name and the encoding unchanged.
        KvState t = kvtest::MakeShipState();
        FillCondition(t);
        t.ConditionFileName = "previous.LCF";
        const auto before = EncodeConditionFile(t);
        RecordingSink sink;
        t.SetMessages(&sink);
        EXPECT_EQ(OpenConditionFile(t, file), OpenResult::Failed) << c.what;
        ASSERT_EQ(sink.messages.size(), 1u) << c.what;
        const std::string& m = sink.messages[0];
        // The message must join the file path and the record with ": " and name the field after
        // "field ".
        EXPECT_NE(m.find(file + ": " + c.record), std::string::npos) << c.what << ": " << m;
        EXPECT_NE(m.find(std::string("field ") + c.field), std::string::npos) << c.what << ": " << m;
        EXPECT_EQ(EncodeConditionFile(t), before) << c.what;
        EXPECT_EQ(t.ConditionFileName, "previous.LCF") << c.what;
    }
}

// Every 10-byte pattern the FPU does not make is refused where a number
// enters a calculation: an unnormal passes std::isfinite but is NaN in the
// first sum, so one damaged hold volume would make the hold weigh nothing.
TEST(ConditionFile, InvalidExtendedEncodingsInAVolumeAreRefused) {
    KvState src = kvtest::MakeShipState();
    FillCondition(src);
    kvtest::TempDir dir;
    const std::string file = dir.file("x.LCF");
    SaveConditionFile(src, file);
    const std::vector<uint8_t> good = kvtest::ReadBytes(file);
    // This is the offset of the Volume of group 1 item 1: past the head, the bale count and two
    // bales, then 8 bytes into the first load item.
    const size_t volumeAt = 744 + 4 + 2 * 208 + 8;  // group 1 item 1
    struct Pattern {
        const char* kind;
        uint64_t mantissa;
        uint16_t signExp;
    } patterns[] = {
        {"unnormal", 0x0000000000000001ull, 0x4000},
        {"pseudo-infinity", 0, 0x7FFF},
        {"pseudo-NaN", 0x0000000000001234ull, 0x7FFF},
        {"pseudo-denormal", 0x8000000000000001ull, 0x0000},
        {"NaN", 0xC000000000000000ull, 0x7FFF},
    };
    // Each pattern writes the 8 mantissa bytes and then the 2 sign-and-exponent bytes of the
    // 10-byte value, and expects a refusal that names its kind.
    for (const Pattern& p : patterns) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + volumeAt, &p.mantissa, 8);
        std::memcpy(bytes.data() + volumeAt + 8, &p.signExp, 2);
        kvtest::WriteBytes(file, bytes);
        KvState t = kvtest::MakeShipState();
        RecordingSink sink;
        t.SetMessages(&sink);
        EXPECT_EQ(OpenConditionFile(t, file), OpenResult::Failed) << p.kind;
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_NE(sink.messages[0].find("load group 1 item 1 \"G1T1\", field Volume holds no valid number (" +
                                        std::string(p.kind) + ")"),
                  std::string::npos)
            << sink.messages[0];
    }
    // The file as saved opens.
    kvtest::WriteBytes(file, good);
    KvState t = kvtest::MakeShipState();
    RecordingSink sink;
    t.SetMessages(&sink);
    // The unchanged bytes open, so each refusal above comes from the written pattern alone.
    EXPECT_EQ(OpenConditionFile(t, file), OpenResult::Opened);
}
