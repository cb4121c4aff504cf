// The container page's editor: the code list, what a selected slot shows,
// and the bundle and dangerous goods lists with their checks.
#include <gtest/gtest.h>

#include "SampleFixture.h"
#include "containers/ContainerEditor.h"
#include "containers/ContainerLoading.h"

namespace {

TEST(ContainerEditor, CodeListChoices) {
    const kv::KvState s = kvtest::EmptySample();
    auto texts = [](const std::vector<kv::CodeChoice>& v) {
        std::vector<std::string> t;
        for (const auto& c : v) t.push_back(c.Text);
        return t;
    };
    EXPECT_EQ(texts(kv::CodeListChoices(kv::TagHeight, 0, {})),
              (std::vector<std::string>{"4'", "4'3\"", "8'", "8'6\"", "9'", "9'6\""}));
    EXPECT_EQ(texts(kv::CodeListChoices(kv::TagLength, 2, {})), (std::vector<std::string>{"10FT", "20FT"}));
    EXPECT_EQ(kv::CodeListChoices(kv::TagLength, 4, {}).size(), 9u);
    const auto ports = kv::CodeListChoices(kv::TagPOD, 0, s.ContCodeList);
    ASSERT_EQ(ports.size(), s.ContCodeList.size());
    EXPECT_EQ(ports[0].Text, "HAM");
    EXPECT_EQ(ports[0].BackColour, s.ContCodeList[0].back_colour);
    const auto types = kv::CodeListChoices(kv::TagType, 0, {});
    ASSERT_EQ(types.size(), 11u);
    EXPECT_EQ(types[4].Text, "RF");
    EXPECT_EQ(types[4].Hint, "Thermal containers");

    EXPECT_EQ(kv::ChoiceByNumber("2", kv::CodeListChoices(kv::TagLength, 0, {})), "20FT");
    EXPECT_EQ(kv::ChoiceByNumber("3", kv::CodeListChoices(kv::TagLength, 0, {})), "3");
    EXPECT_EQ(kv::ChoiceByNumber("20FT", kv::CodeListChoices(kv::TagLength, 0, {})), "20FT");
    EXPECT_EQ(kv::KeptChoiceIndex(5, 2), 0);
    EXPECT_EQ(kv::KeptChoiceIndex(1, 2), 1);
    EXPECT_EQ(kv::KeptChoiceIndex(0, 0), -1);

    kv::ContainerEditor e;
    e.Length = "10FT";
    kv::EditorBayChosen(e, 4, false);
    EXPECT_EQ(e.Length, "40FT");
    kv::EditorBayChosen(e, 0, false);
    EXPECT_EQ(e.Length, "20FT");
    kv::EditorBayChosen(e, 0, true);
    EXPECT_EQ(e.Length, "");
    kv::EditorBayChosen(e, 4, false);
    EXPECT_EQ(e.Length, "");
}

TEST(ContainerEditor, SelectedSlotShowsItsContainer) {
    kv::KvState s = kvtest::EmptySample();
    kv::ContainerEditor e;
    e.ContID = "CSQU3054383";
    e.Weight = "12.25";
    e.POL = "HAM";
    e.POD = "RTM";
    e.OverTop = "25";
    e.Bundles = {kv::bundle_rec{}};
    kv::RecordingSink sink;
    const kv::BayRelations bays(s.ContInfo, s.TankGroup);
    const std::string p = kvtest::Slot("15", "01", "82");
    ASSERT_EQ(kv::LoadContainers(s, bays, e, "22R1", {p}, sink).loaded.size(), 1u);
    const auto [bay, index] = kv::FindContainer(s.ContInfo, s.LoadData, p);
    const kv::container_rec& c = s.LoadData.BayLists[size_t(bay)][size_t(index)];

    const kv::SlotDisplay d = kv::ShowSlot(p, &c, s.ContCodeList);
    EXPECT_EQ(d.Caption, "Container Information [" + p + "]");
    EXPECT_TRUE(d.HasContainer);
    EXPECT_EQ(d.Editor.ContID, "CSQU3054383");
    EXPECT_EQ(d.Editor.Weight, "12.250");
    EXPECT_EQ(d.Editor.POL, "HAM");
    EXPECT_EQ(d.Editor.POD, "RTM");
    EXPECT_EQ(d.Editor.Length, "20FT");
    EXPECT_EQ(d.Editor.Height, "8'6\"");
    EXPECT_EQ(d.Editor.Type, "RF");
    EXPECT_EQ(d.Editor.OverTop, "25");
    EXPECT_EQ(d.OogCaption, "*OOG");
    EXPECT_EQ(d.BnCaption, "*BN");
    EXPECT_EQ(d.DgCaption, "DG");
    EXPECT_TRUE(d.ReeferPageToFront);
    EXPECT_TRUE(c.oog);

    const kv::SlotDisplay empty = kv::ShowSlot(p, nullptr, s.ContCodeList);
    EXPECT_FALSE(empty.HasContainer);
    EXPECT_EQ(empty.OogCaption, "OOG");
}

TEST(ContainerEditor, BundleAndDangerousGoodsLists) {
    kv::ContainerEditor e;
    kv::RecordingSink sink(kv::MsgAnswer::No);
    EXPECT_TRUE(kv::AddBundle(e, "2.5", "CSQU3054383", sink));
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_FALSE(kv::AddBundle(e, "2.5", "CSQU3054384", sink));  // id question answered No
    EXPECT_EQ(sink.questions, std::vector<std::string>{"Uncorrect container id!\n\rproceed anyway?"});
    EXPECT_FALSE(kv::AddBundle(e, "x", "", sink));
    EXPECT_EQ(e.Bundles.size(), 1u);
    EXPECT_TRUE(kv::UpdateBundle(e, 0, "3", "", sink));
    EXPECT_FLOAT_EQ(e.Bundles[0].weight, 3.f);
    EXPECT_FALSE(kv::UpdateBundle(e, 1, "3", "", sink));
    EXPECT_TRUE(kv::DeleteBundle(e, 0));
    EXPECT_TRUE(e.Bundles.empty());

    EXPECT_TRUE(kv::AddDgItem(e, "1.5", " 3 ", "1203", std::string(80, 'r'), sink));
    ASSERT_EQ(e.DgItems.size(), 1u);
    EXPECT_EQ(e.DgItems[0].dg_class.str(), "3");
    EXPECT_EQ(e.DgItems[0].remark.str().size(), 70u);
    EXPECT_TRUE(kv::UpdateDgItem(e, 0, "2", "8", "1789", "", sink));
    EXPECT_EQ(e.DgItems[0].un_no.str(), "1789");
    EXPECT_FALSE(kv::AddDgItem(e, "-1", "8", "1789", "", sink));
    EXPECT_TRUE(kv::DeleteDgItem(e, 0));
    EXPECT_FALSE(kv::DeleteDgItem(e, 0));
}

}  // namespace
