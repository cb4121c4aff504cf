// The container search with its tri-state boxes, ranges and dangerous goods
// criteria, and the container list: counts, edited cells written back and
// the list discharged from the top with the flying container check.
#include <gtest/gtest.h>

#include <functional>

#include "SampleFixture.h"
#include "containers/ContainerLoading.h"
#include "containers/ContainerSearch.h"

namespace {

using kv::TriState;
using kvtest::Slot;

class SearchList : public ::testing::Test {
protected:
    void SetUp() override {
        s = kvtest::EmptySample();
        bays = kv::BayRelations(s.ContInfo, s.TankGroup);
        // Bay 15 (20 ft) on deck: a plain box, an empty one, a reefer, an
        // out-of-gauge one and a DG box, all for Rotterdam; bay 12 (40 ft) in
        // the hold: a 40-ft high cube for Bremerhaven and one with no known size.
        Put(Slot("15", "01", "82"), "RTM", "22G1", [](kv::ContainerEditor&) {});
        Put(Slot("15", "02", "82"), "RTM", "22G1", [](kv::ContainerEditor& e) { e.Empty = true; });
        Put(Slot("15", "03", "82"), "RTM", "22R1", [](kv::ContainerEditor& e) { e.LiveReefer = true; });
        Put(Slot("15", "04", "82"), "RTM", "22G1", [](kv::ContainerEditor& e) { e.OverTop = "30"; });
        Put(Slot("15", "01", "84"), "RTM", "22G1", [](kv::ContainerEditor& e) {
            e.DgItems.resize(1);
            e.DgItems[0].dg_class.set("3");
            e.DgItems[0].un_no.set("1203");
            e.DgItems[0].weight = 5;
        });
        Put(Slot("12", "01", "02"), "BRV", "45G1", [](kv::ContainerEditor& e) { e.Weight = "24"; });
        Put(Slot("12", "02", "02"), "BRV", "ZZZZ", [](kv::ContainerEditor& e) { e.Weight = "20"; });
    }
    template <class F>
    void Put(const std::string& slot, const char* pod, const char* iso, F edit) {
        kv::ContainerEditor e;
        e.Weight = "14";
        e.POL = "HAM";
        e.POD = pod;
        edit(e);
        kv::RecordingSink yes(kv::MsgAnswer::YesToAll);
        ASSERT_EQ(kv::LoadContainers(s, bays, e, iso, {slot}, yes).loaded.size(), 1u) << slot;
    }
    std::vector<std::string> Found(const kv::SearchFilter& f) {
        std::vector<std::string> v;
        for (const kv::SearchHit& h : kv::SearchContainers(s, f)) v.push_back(h.position);
        return v;
    }

    kv::KvState s;
    kv::BayRelations bays;
};

TEST_F(SearchList, AllForAPortMeansAllOfThem) {
    kv::SearchFilter f;
    f.DischPort = "RTM";
    EXPECT_EQ(Found(f).size(), 5u);  // empty, reefer and out-of-gauge boxes too
    f.DischPort = "BRV";
    EXPECT_EQ(Found(f).size(), 2u);
    EXPECT_EQ(Found(kv::SearchFilter{}).size(), 7u);
}

TEST_F(SearchList, Criteria) {
    struct Case {
        const char* what;
        std::function<void(kv::SearchFilter&)> set;
        size_t found;
    };
    const Case cases[] = {
        {"empty yes", [](kv::SearchFilter& f) { f.Empty = TriState::Yes; }, 1},
        {"empty no", [](kv::SearchFilter& f) { f.Empty = TriState::No; }, 6},
        {"reefer yes", [](kv::SearchFilter& f) { f.LiveReefer = TriState::Yes; }, 1},
        {"out of gauge yes", [](kv::SearchFilter& f) { f.OutOfGauge = TriState::Yes; }, 1},
        {"all three no", [](kv::SearchFilter& f) {
             f.Empty = f.LiveReefer = f.OutOfGauge = TriState::No;
         }, 4},
        {"bay 12 to 14", [](kv::SearchFilter& f) { f.Bay = {"12", "14"}; }, 2},
        {"bay range with one end", [](kv::SearchFilter& f) { f.Bay = {"12", ""}; }, 7},
        {"tier 84 only", [](kv::SearchFilter& f) { f.Tier = {"84", "84"}; }, 1},
        {"rows 2 to 4", [](kv::SearchFilter& f) { f.Slot = {"2", "4"}; }, 4},
        {"weight 20 to 30", [](kv::SearchFilter& f) { f.Weight = {"20", "30"}; }, 2},
        {"length 40FT", [](kv::SearchFilter& f) { f.Length = "40FT"; }, 1},
        {"length 45FT", [](kv::SearchFilter& f) { f.Length = "45FT"; }, 0},
        {"height 9'6\"", [](kv::SearchFilter& f) { f.Height = "9'6\""; }, 1},
        {"type RF", [](kv::SearchFilter& f) { f.Type = "RF"; }, 1},
        {"loading port HAM", [](kv::SearchFilter& f) { f.LoadingPort = "HAM"; }, 7},
        {"class 3", [](kv::SearchFilter& f) { f.ImdgClass = "3"; }, 1},
        {"class 3.0 is class 3", [](kv::SearchFilter& f) { f.ImdgClass = "3.0"; }, 1},
        {"class 8", [](kv::SearchFilter& f) { f.ImdgClass = "8"; }, 0},
        {"UN 1203", [](kv::SearchFilter& f) { f.UnNo = "1203"; }, 1},
        {"DG weight 6 to 9", [](kv::SearchFilter& f) { f.DgWeight = {"6", "9"}; }, 0},
        {"DG weight 4 to 6", [](kv::SearchFilter& f) { f.DgWeight = {"4", "6"}; }, 1},
        {"container id", [](kv::SearchFilter& f) { f.ContainerID = "NONE"; }, 0},
    };
    for (const Case& c : cases) {
        kv::SearchFilter f;
        c.set(f);
        EXPECT_EQ(Found(f).size(), c.found) << c.what;
    }
    EXPECT_STREQ(kv::OutOfGaugeBoxCaption, "Out of gauge Containers");
}

TEST_F(SearchList, ListCountsEveryContainerFound) {
    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, kv::SearchFilter{}));
    ASSERT_EQ(list.Rows().size(), 7u);
    const kv::ContainerCounts& n = list.Counts();
    // Deck: five 20-ft boxes, one reefer. Hold: the 45-ft high cube and the
    // box whose code gives no size, counted as a 40-ft box of its bay.
    EXPECT_EQ(n.total[0][0], 5);
    EXPECT_EQ(n.total[0][1], 0);
    EXPECT_EQ(n.total[1][1], 2);
    EXPECT_EQ(n.total[2][0] + n.total[2][1], 7);
    EXPECT_EQ(n.reefer[0][0], 1);
    EXPECT_EQ(n.highCube[1][1], 1);
    EXPECT_DOUBLE_EQ(n.weight[1][1], 44);
    EXPECT_DOUBLE_EQ(n.weight[2][0], 70);
    const auto panel = list.CountPanel();
    EXPECT_EQ(panel[0][1], "TOTAL COUNT");
    EXPECT_EQ(panel[1][0], "ON DECK [20/40]");
    EXPECT_EQ(panel[1][1], "      5/      0");
    EXPECT_EQ(panel[3][4], "      70.000/      44.000");
    // Rows in bay order: bay 12 first. The box without a known size is
    // shown, with empty sizes.
    EXPECT_EQ(list.Cell(1, kv::ColPosition), Slot("12", "02", "02"));
    EXPECT_EQ(list.Cell(1, kv::ColLength), "");
    EXPECT_EQ(list.Cell(1, kv::ColWeight), "20.000");
    EXPECT_EQ(list.Cell(0, kv::ColNo), "1");
    EXPECT_EQ(list.Cell(0, kv::ColPOD), "DEBRV");
    EXPECT_EQ(list.Cell(0, kv::ColLength), "40FT");
    EXPECT_EQ(list.Cell(0, kv::ColHeight), "9'6\"");
    EXPECT_EQ(list.Cell(0, kv::ColType), "DC");
}

TEST_F(SearchList, EditedCellsAreWrittenBackWhenAsked) {
    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, kv::SearchFilter{}));
    EXPECT_FALSE(list.EditCell(0, kv::ColWeight, "heavy"));
    EXPECT_FALSE(list.EditCell(0, kv::ColWeight, "-3"));
    EXPECT_FALSE(list.EditCell(0, kv::ColLength, "40FT"));
    EXPECT_FALSE(list.Modified());
    ASSERT_TRUE(list.EditCell(0, kv::ColWeight, "25.25"));
    EXPECT_EQ(list.Cell(0, kv::ColWeight), "25.25");
    ASSERT_TRUE(list.EditCell(1, kv::ColPOD, "ESALGX"));
    ASSERT_TRUE(list.EditCell(1, kv::ColRemark, "checked"));
    EXPECT_TRUE(list.Modified());

    kv::RecordingSink no(kv::MsgAnswer::No);
    EXPECT_TRUE(list.Ok(s, no).empty());
    EXPECT_EQ(no.questions,
              std::vector<std::string>{"Container information was modified. Do you want save modified containers?"});
    const auto& bay12 = s.LoadData.BayLists[8];
    EXPECT_EQ(bay12[0].weight, 24.f);

    list.EditCell(0, kv::ColWeight, "25.25");
    s.ConditionModified = false;
    kv::RecordingSink yes(kv::MsgAnswer::Yes);
    EXPECT_EQ(list.Ok(s, yes), std::vector<int>{8});
    EXPECT_FLOAT_EQ(bay12[0].weight, 25.25f);
    EXPECT_EQ(bay12[1].ports[kv::PortOfDischarge].str(), "ESALG");  // five characters
    EXPECT_EQ(bay12[1].remark.str(), "checked");
    EXPECT_FLOAT_EQ(bay12[1].weight, 20.f);
    EXPECT_TRUE(s.ConditionModified);
}

TEST_F(SearchList, WriteBackLeavesUneditedWeightsAlone) {
    s.LoadData.BayLists[10][0].weight = 14.0004f;  // 15/01/82, shown as 14.000
    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, kv::SearchFilter{}));
    ASSERT_EQ(list.Cell(2, kv::ColPosition), Slot("15", "01", "82"));
    ASSERT_EQ(list.Cell(2, kv::ColWeight), "14.000");
    list.EditCell(2, kv::ColRemark, "x");
    kv::RecordingSink yes(kv::MsgAnswer::Yes);
    list.Ok(s, yes);
    EXPECT_EQ(s.LoadData.BayLists[10][0].remark.str(), "x");
    EXPECT_EQ(s.LoadData.BayLists[10][0].weight, 14.0004f);
}

TEST_F(SearchList, ListDischargeTakesTheWholeListFromTheTop) {
    kv::SearchFilter f;
    f.DischPort = "RTM";
    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, f));
    kv::RecordingSink no(kv::MsgAnswer::No);
    EXPECT_TRUE(list.Discharge(s, no).discharged.empty());
    EXPECT_EQ(no.questions, std::vector<std::string>{"Searched Container will be discharge, Are you Sure?"});

    kv::RecordingSink yes(kv::MsgAnswer::Yes);
    const kv::DischargeOutcome r = list.Discharge(s, yes);
    EXPECT_EQ(r.discharged.size(), 5u);  // the box on 15/01/82 under the DG box too
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(kvtest::ContainerCount(s), 2u);
    EXPECT_TRUE(s.ConditionModified);
    EXPECT_EQ(kvtest::SlotState(s, Slot("15", "01", "82")), 1);
}

TEST_F(SearchList, ListDischargeKeepsABoxUnderOneThatStays) {
    // Only the lower box of the stack 15/01 is listed.
    kv::SearchFilter f;
    f.Tier = {"82", "82"};
    f.Slot = {"1", "1"};
    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, f));
    ASSERT_EQ(list.Rows().size(), 1u);
    kv::RecordingSink yes(kv::MsgAnswer::Yes);
    const kv::DischargeOutcome r = list.Discharge(s, yes);
    EXPECT_TRUE(r.discharged.empty());
    EXPECT_EQ(r.refused.size(), 1u);
    EXPECT_EQ(yes.messages, std::vector<std::string>{"Please do not load Flying container!"});
    EXPECT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(kvtest::ContainerCount(s), 7u);
}

TEST_F(SearchList, DialogChoices) {
    EXPECT_EQ(kv::SearchHeightChoices().size(), 7u);
    EXPECT_EQ(kv::SearchHeightChoices()[4], "8'6\"");
    EXPECT_EQ(kv::SearchLengthChoices().size(), 12u);
    EXPECT_EQ(kv::SearchTypeChoices().size(), 12u);
    const auto ports = kv::SearchPortChoices(s.ContCodeList);
    EXPECT_EQ(ports.front(), "*");
    EXPECT_EQ(ports.size(), s.ContCodeList.size() + 1);
}

}  // namespace
