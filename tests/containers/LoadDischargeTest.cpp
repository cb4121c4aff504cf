// Loading the editor's container into slots of the sample ship and
// discharging them, with scripted answers: the questions and refusals,
// blocking by the overlapping 20/40-ft bays, replacement, the flying
// container check and the top-down order of a discharge.
#include <gtest/gtest.h>

#include "SampleFixture.h"
#include "containers/ContainerLoading.h"
#include "containers/IsoCodes.h"

namespace {

using kv::MsgAnswer;
using kvtest::Slot;
using kvtest::SlotState;

class LoadDischarge : public ::testing::Test {
protected:
    void SetUp() override {
        s = kvtest::EmptySample();
        bays = kv::BayRelations(s.ContInfo, s.TankGroup);
        editor.Weight = "14.5";
        editor.POL = "HAM";
        editor.POD = "RTM";
    }
    kv::LoadOutcome Load(const std::vector<std::string>& slots, std::vector<MsgAnswer> answers = {},
                         const std::string& iso = "") {
        sink = kv::RecordingSink(MsgAnswer::Cancel);
        sink.answers = std::move(answers);
        return kv::LoadContainers(s, bays, editor, iso, slots, sink);
    }
    kv::DischargeOutcome Discharge(const std::vector<std::string>& slots, bool stop = true) {
        sink = kv::RecordingSink(MsgAnswer::Cancel);
        return kv::DischargeContainers(s, slots, sink, stop);
    }
    const kv::container_rec* At(const std::string& position) {
        const auto [bay, index] = kv::FindContainer(s.ContInfo, s.LoadData, position);
        return bay < 0 ? nullptr : &s.LoadData.BayLists[size_t(bay)][size_t(index)];
    }
    std::vector<std::string> Reasons(const kv::LoadOutcome& r) {
        std::vector<std::string> v;
        for (const auto& k : r.skipped) v.push_back(k.reason);
        return v;
    }

    kv::KvState s;
    kv::BayRelations bays;
    kv::ContainerEditor editor;
    kv::RecordingSink sink;
};

TEST_F(LoadDischarge, LoadsTheEditorsContainerIntoEverySelectedSlot) {
    const std::vector<std::string> slots = {Slot("15", "01", "82"), Slot("15", "02", "82"), Slot("15", "01", "84")};
    const kv::LoadOutcome r = Load(slots);
    EXPECT_EQ(r.loaded, slots);
    EXPECT_TRUE(r.skipped.empty());
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_TRUE(s.ConditionModified);
    for (const std::string& p : slots) {
        ASSERT_NE(At(p), nullptr) << p;
        EXPECT_EQ(SlotState(s, p), 2);
        const kv::container_rec& c = *At(p);
        EXPECT_EQ(c.iso_code.str(), "22G0");  // 20FT, 8'6", DC in a 20-ft bay
        EXPECT_FLOAT_EQ(c.weight, 14.5f);
        EXPECT_EQ(c.ports[kv::PortOfLoading].str(), "DEHAM");
        EXPECT_EQ(c.ports[kv::PortOfDischarge].str(), "NLRTM");
        EXPECT_EQ(c.section, kv::OnDeck);
    }
    // Each copy stands at its own slot: same x, other y; the upper box on
    // the lower one (8'6" high plus the tier gap).
    EXPECT_DOUBLE_EQ(double(At(slots[0])->lcg), double(At(slots[1])->lcg));
    EXPECT_NE(double(At(slots[0])->tcg), double(At(slots[1])->tcg));
    EXPECT_NEAR(double(At(slots[2])->bottom_z - At(slots[0])->bottom_z), 2.591 + 0.181, 1e-9);
    // A 40-ft bay gives the 40-ft default length.
    Load({Slot("12", "01", "02")});
    EXPECT_EQ(At(Slot("12", "01", "02"))->iso_code.str(), "42G0");
}

TEST_F(LoadDischarge, SlotsThatAreNoneOrBlockedAreSkipped) {
    ASSERT_EQ(Load({Slot("12", "01", "82")}).loaded.size(), 1u);  // a 40-ft box
    const kv::LoadOutcome r = Load({Slot("11", "01", "82"), Slot("13", "01", "82"), Slot("11", "01", "84"),
                                    Slot("01", "08", "82"), "XX", Slot("99", "01", "82")});
    EXPECT_EQ(r.loaded, std::vector<std::string>{Slot("11", "01", "84")});
    EXPECT_EQ(Reasons(r), (std::vector<std::string>{"blocked", "blocked", "not a slot", "not a slot", "not a slot"}));
    // And the other way round: a 20-ft box blocks the 40-ft slot.
    const kv::LoadOutcome back = Load({Slot("12", "01", "84")});
    EXPECT_EQ(Reasons(back), std::vector<std::string>{"blocked"});
    EXPECT_EQ(SlotState(s, Slot("12", "01", "84")), 1);
}

TEST_F(LoadDischarge, WeightLimitIsAskedOncePerBayLength) {
    // The sample's limits: 30.48 t for both lengths.
    ASSERT_DOUBLE_EQ(s.Config.MaxWeight20(), 30.48);
    editor.Weight = "30.48";
    EXPECT_EQ(Load({Slot("15", "01", "82")}).loaded.size(), 1u);
    EXPECT_TRUE(sink.questions.empty());

    editor.Weight = "31";
    const std::vector<std::string> both = {Slot("15", "03", "82"), Slot("15", "05", "82"), Slot("12", "01", "02")};
    kv::LoadOutcome r = Load(both, {MsgAnswer::No});
    EXPECT_TRUE(r.loaded.empty());
    EXPECT_EQ(Reasons(r), (std::vector<std::string>(3, "weight limit")));
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0], "Container weight limit over! 20FT Container [30.5] Mt\n\rproceed anyway?");
    EXPECT_EQ(r.focus, kv::EditorFocus::Weight);

    r = Load(both, {MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_EQ(r.loaded, both);
    ASSERT_EQ(sink.questions.size(), 2u);
    EXPECT_EQ(sink.questions[1], "Container weight limit over! 40FT Container [30.5] Mt\n\rproceed anyway?");
}

TEST_F(LoadDischarge, ContainerIdQuestion) {
    editor.ContID = "CSQU3054383";  // a valid check digit
    EXPECT_EQ(Load({Slot("15", "01", "82")}).loaded.size(), 1u);
    EXPECT_TRUE(sink.questions.empty());
    editor.ContID = "CSQU3054384";
    kv::LoadOutcome r = Load({Slot("15", "03", "82")}, {MsgAnswer::Cancel});
    EXPECT_EQ(sink.questions, std::vector<std::string>{"Uncorrect container id!\n\rproceed anyway?"});
    EXPECT_EQ(Reasons(r), std::vector<std::string>{"container id"});
    EXPECT_EQ(r.focus, kv::EditorFocus::None);  // Cancel: no edit to go back to
    r = Load({Slot("15", "03", "82")}, {MsgAnswer::No});
    EXPECT_EQ(r.focus, kv::EditorFocus::ContainerId);
    r = Load({Slot("15", "03", "82")}, {MsgAnswer::Yes});
    EXPECT_EQ(r.loaded.size(), 1u);
    EXPECT_EQ(At(Slot("15", "03", "82"))->container_id.str(), "CSQU3054384");
}

TEST_F(LoadDischarge, BadWeightsAndUnknownPortsAreRefused) {
    for (const char* w : {"abc", "-1", "", "1e999", "1e300", "nan", "inf"}) {
        editor.Weight = w;
        const kv::LoadOutcome r = Load({Slot("15", "01", "82")});
        EXPECT_TRUE(r.loaded.empty()) << w;
        EXPECT_EQ(Reasons(r), std::vector<std::string>{"invalid input"}) << w;
        ASSERT_EQ(sink.messages.size(), 1u) << w;
        EXPECT_NE(sink.messages[0].find("is not a weight"), std::string::npos) << w;
    }
    editor.Weight = "0";
    editor.POD = "XYZ";
    const kv::LoadOutcome r = Load({Slot("15", "01", "82")});
    EXPECT_TRUE(r.loaded.empty());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("Unknown port abbreviation [XYZ]"), std::string::npos);
    EXPECT_EQ(kvtest::ContainerCount(s), 0u);
    EXPECT_FALSE(s.ConditionModified);
    // No port at all is no port, not a refusal.
    editor.POD.clear();
    EXPECT_EQ(Load({Slot("15", "01", "82")}).loaded.size(), 1u);
    EXPECT_EQ(At(Slot("15", "01", "82"))->ports[kv::PortOfDischarge].str(), "");
}

TEST_F(LoadDischarge, SegregationQuestionPerSlot) {
    editor.DgItems = {kv::dgitem_rec{}};
    editor.DgItems[0].dg_class.set("1.1");
    editor.DgItems[0].un_no.set("0081");
    ASSERT_EQ(Load({Slot("15", "01", "84")}).loaded.size(), 1u);
    editor.DgItems[0].dg_class.set("2.1");
    editor.DgItems[0].un_no.set("1011");
    // Right below it, on deck, and over it in the hold: prohibited; the first
    // slot is refused, the second placed anyway.
    const kv::LoadOutcome r =
        Load({Slot("15", "01", "82"), Slot("15", "01", "10")}, {MsgAnswer::No, MsgAnswer::Yes});
    EXPECT_EQ(r.loaded, std::vector<std::string>{Slot("15", "01", "10")});
    EXPECT_EQ(Reasons(r), std::vector<std::string>{"refused by the segregation check"});
    ASSERT_EQ(sink.questions.size(), 2u);
    EXPECT_EQ(sink.questions[0],
              "IMDG cargo conflicts with other IMDG cargo.\n\rRequirement : Prohibited\n\rDo you want to place anyway ?");
    // With two entries in conflict, Yes asks again, No to All refuses.
    editor.DgItems.push_back(editor.DgItems[0]);
    const kv::LoadOutcome again = Load({Slot("15", "03", "84")}, {MsgAnswer::Yes, MsgAnswer::NoToAll});
    EXPECT_TRUE(again.loaded.empty());
    EXPECT_EQ(sink.questions.size(), 2u);
    // Yes to All places it without further questions.
    const kv::LoadOutcome all = Load({Slot("15", "03", "84")}, {MsgAnswer::YesToAll});
    EXPECT_EQ(all.loaded.size(), 1u);
    EXPECT_EQ(sink.questions.size(), 1u);
}

TEST_F(LoadDischarge, ReplacingAContainerDoesNotCheckItAgainstItself) {
    editor.DgItems = {kv::dgitem_rec{}};
    editor.DgItems[0].dg_class.set("1.1");
    const std::string p = Slot("15", "01", "82");
    ASSERT_EQ(Load({p}).loaded.size(), 1u);
    editor.DgItems[0].dg_class.set("2.1");
    editor.Weight = "20";
    const kv::LoadOutcome r = Load({p});
    EXPECT_EQ(r.loaded, std::vector<std::string>{p});
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_EQ(kvtest::ContainerCount(s), 1u);
    EXPECT_EQ((*At(p)->dg_items)[0].dg_class.str(), "2.1");
    EXPECT_FLOAT_EQ(At(p)->weight, 20.f);
}

TEST_F(LoadDischarge, UncheckedClassesAreReported) {
    editor.DgItems = {kv::dgitem_rec{}};
    editor.DgItems[0].dg_class.set("2");
    editor.DgItems[0].un_no.set("1950");
    const kv::LoadOutcome r = Load({Slot("15", "01", "82"), Slot("15", "03", "82")});
    EXPECT_EQ(r.loaded.size(), 2u);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("IMDG class [2] of UN 1950"), std::string::npos);
}

TEST_F(LoadDischarge, FlyingContainersAreRefused) {
    const std::string low = Slot("15", "01", "82"), high = Slot("15", "01", "84");
    Load({low, high});
    s.ConditionModified = false;
    kv::DischargeOutcome r = Discharge({low});
    EXPECT_TRUE(r.discharged.empty());
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please do not load Flying container!"});
    EXPECT_EQ(kvtest::ContainerCount(s), 2u);
    EXPECT_FALSE(s.ConditionModified);
    // Given bottom first, the stack still leaves from the top.
    r = Discharge({low, high});
    EXPECT_EQ(r.discharged, (std::vector<std::string>{high, low}));
    EXPECT_EQ(kvtest::ContainerCount(s), 0u);
    EXPECT_EQ(SlotState(s, low), 1);
    EXPECT_TRUE(s.ConditionModified);
}

TEST_F(LoadDischarge, HoldContainersLeaveAfterTheDeckAboveThem) {
    // A whole bay in list order: the hold slots first, then the deck.
    const std::vector<std::string> all = {Slot("15", "01", "02"), Slot("15", "01", "04"), Slot("15", "01", "82"),
                                          Slot("15", "01", "84")};
    Load(all);
    const kv::DischargeOutcome r = Discharge(all);
    EXPECT_EQ(r.discharged, (std::vector<std::string>{Slot("15", "01", "84"), Slot("15", "01", "82"),
                                                      Slot("15", "01", "04"), Slot("15", "01", "02")}));
    EXPECT_TRUE(r.refused.empty());
    // A hold box under a deck box that stays is refused, and the discharge
    // stops there (row 03 comes before row 01 in the bay's rows).
    Load({Slot("15", "03", "02"), Slot("15", "03", "82"), Slot("15", "01", "02")});
    const kv::DischargeOutcome stop = Discharge({Slot("15", "01", "02"), Slot("15", "03", "02")});
    EXPECT_TRUE(stop.discharged.empty());
    EXPECT_EQ(stop.refused.size(), 1u);
    EXPECT_EQ(stop.notHandled, std::vector<std::string>{Slot("15", "01", "02")});
    // Without stopping, the free one goes.
    const kv::DischargeOutcome go = Discharge({Slot("15", "01", "02"), Slot("15", "03", "02")}, false);
    EXPECT_EQ(go.discharged, std::vector<std::string>{Slot("15", "01", "02")});
}

TEST_F(LoadDischarge, ABoxUnderABoxOfTheOverlappingBayIsNotFree) {
    Load({Slot("11", "01", "82")});                       // 20-ft box, forward half of bay 12
    Load({Slot("12", "01", "84")});                       // 40-ft box one tier up
    kv::DischargeOutcome r = Discharge({Slot("11", "01", "82")});
    EXPECT_EQ(r.refused.size(), 1u);
    // In the hold, a 40-ft box on deck over a 20-ft bay's hold slot holds it too.
    Load({Slot("13", "02", "10")});
    Load({Slot("12", "02", "82")});
    r = Discharge({Slot("13", "02", "10")});
    EXPECT_EQ(r.refused.size(), 1u);
    // Discharging everything of the three bays works from the top.
    r = Discharge({Slot("11", "01", "82"), Slot("13", "02", "10"), Slot("12", "01", "84"), Slot("12", "02", "82")});
    EXPECT_EQ(r.discharged.size(), 4u);
    EXPECT_EQ(kvtest::ContainerCount(s), 0u);
}

TEST_F(LoadDischarge, SkippedDischargeSlots) {
    Load({Slot("15", "01", "82")});
    const kv::DischargeOutcome r = Discharge({Slot("15", "03", "82"), "junk", Slot("15", "01", "82")});
    EXPECT_EQ(r.discharged, std::vector<std::string>{Slot("15", "01", "82")});
    ASSERT_EQ(r.skipped.size(), 2u);
    EXPECT_EQ(r.skipped[0].reason, "no container");
    EXPECT_EQ(r.skipped[1].reason, "not a slot");
}

TEST_F(LoadDischarge, ConfirmDischargeAsksItsQuestion) {
    kv::RecordingSink no(MsgAnswer::No);
    EXPECT_FALSE(kv::ConfirmDischarge(no));
    EXPECT_EQ(no.questions, std::vector<std::string>{"Seletecd Container will be discharge, Are you Sure?"});
    kv::RecordingSink yes(MsgAnswer::Yes);
    EXPECT_TRUE(kv::ConfirmDischarge(yes));
}

}  // namespace
