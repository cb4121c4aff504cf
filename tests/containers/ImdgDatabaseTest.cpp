// The dangerous goods database of the sample ship: its entries decoded, the
// query of the database dialog and what the dialog shows of a hit.
#include <gtest/gtest.h>

#include "SampleFixture.h"
#include "containers/ImdgDatabase.h"

namespace {

// Every test gets a fresh EmptySample state, so the database is the sample's own 30 entries.
class ImdgDatabase : public ::testing::Test {
protected:
    kv::KvState s = kvtest::EmptySample();
    // Keeps the order and any duplicates of the returned indices, so a case can expect "1263"
    // twice.
    std::vector<std::string> Uns(const kv::ImdgQuery& q) {
        std::vector<std::string> v;
        for (int i : kv::QueryImdgDatabase(s.ContInfo, q)) v.push_back(kv::DecodeImdgEntry(s.ContInfo.imdg_list[size_t(i)]).UnNo);
        return v;
    }
    // Returns the first entry in list order with that UN number; when none matches, the test fails
    // but goes on with a default entry.
    kv::ImdgEntry Entry(const std::string& un) {
        for (const kv::imdg_rec& r : s.ContInfo.imdg_list) {
            kv::ImdgEntry e = kv::DecodeImdgEntry(r);
            if (e.UnNo == un) return e;
        }
        ADD_FAILURE() << "no entry " << un;
        return {};
    }
};

TEST_F(ImdgDatabase, EntriesDecode) {
    ASSERT_EQ(s.ContInfo.imdg_list.size(), 30u);
    const kv::ImdgEntry e = Entry("1017");
    EXPECT_EQ(e.Key, "UN1017");
    EXPECT_EQ(e.Name, "CHLORINE");
    EXPECT_EQ(e.PrimaryClass, "2.3");
    EXPECT_EQ(e.SecondaryClass, "5.1");
    EXPECT_EQ(e.TertiaryClass, "8");
    EXPECT_EQ(Entry("3082").MarinePollutant, "P");
    EXPECT_EQ(Entry("1202").PackingGroup, "III");
}

TEST_F(ImdgDatabase, Queries) {
    struct Case {
        kv::ImdgQuery q;
        std::vector<std::string> uns;
    };
    // The query fields are UN number, class and proper shipping name; filled fields must all
    // match. UN numbers compare as whole numbers, so " 01017 " finds 1017 and "12a" finds nothing;
    // a class matches when it lies within the entry's class, so "3" finds 2.3; the lower-case
    // "sodium" still finds four entries.
    const Case cases[] = {
        {{"1017", "", ""}, {"1017"}},
        {{" 01017 ", "", ""}, {"1017"}},  // as whole numbers
        {{"1263", "", ""}, {"1263", "1263"}},
        {{"12a", "", ""}, {}},
        {{"", "8", ""}, {"1789", "1823", "1824"}},
        {{"", "2.30", ""}, {"1005", "1017"}},  // the number's shortest text
        {{"", "", "sodium"}, {"1428", "1495", "1823", "1824"}},
        {{"", "8", "solution"}, {"1824"}},
        {{"1017", "3", ""}, {"1017"}},  // "3" lies within "2.3"
        {{"1017", "5", ""}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Uns(c.q), c.uns) << c.q.UnNo << "/" << c.q.Class << "/" << c.q.Psn;
}

TEST_F(ImdgDatabase, EmptyQueryAsksForOne) {
    kv::RecordingSink sink;
    // A query of blanks counts as empty: no hits, and one message asks for input.
    EXPECT_TRUE(kv::SearchImdgDatabase(s.ContInfo, {" ", "", ""}, sink).empty());
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Input query to find imdg database"});
    EXPECT_EQ(kv::SearchImdgDatabase(s.ContInfo, {"1017", "", ""}, sink).size(), 1u);
    EXPECT_EQ(kv::ImdgResultLabel(2), "Query results : 2Item(s) founded");
}

TEST_F(ImdgDatabase, WhatTheDialogShowsOfAHit) {
    const kv::ImdgEntry e = Entry("1017");
    EXPECT_EQ(kv::ImdgResultLine(e), "1017  2.3  CHLORINE");
    const std::vector<std::string> lines = kv::ImdgInformationLines(e);
    // Guards the indexing below, which reads both from the front and from the end.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "CHLORINE");
    EXPECT_EQ(lines[1], "UN Number :           1017");
    EXPECT_EQ(lines[2], "Primary Class :       2.3");
    EXPECT_EQ(lines[3], "Secondary Class :     5.1");
    EXPECT_EQ(lines[4], "Tertiary Class :      8");
    // Empty fields are left out; the two long texts follow their labels.
    EXPECT_EQ(lines[lines.size() - 4], "Stowage and segregation : ");
    EXPECT_EQ(lines[lines.size() - 2], "Prop. & observations: ");
    // Pictures: primary 2.3, secondary 5.1, tertiary 8; the mark for a
    // marine pollutant after the primary class.
    EXPECT_EQ(kv::ImdgPictures(e), (std::vector<int>{8, 13, 20}));
    // For 3082 the marine pollutant mark directly follows the primary class picture.
    EXPECT_EQ(kv::ImdgPictures(Entry("3082")), (std::vector<int>{21, 22}));
}

TEST(ImdgPictures, ClassTextsSelectTheirPicture) {
    // -1 for an empty text, an unknown text, or a class such as "4.4" that has no picture; "3" and
    // "3.1" share a picture, as do "8" and "8.0".
    const std::pair<const char*, int> cases[] = {
        {"1.1", 0}, {"1.4S", 3}, {"2.3", 8}, {"3", 9},  {"3.1", 9}, {"6.2", 16}, {"7", 17},
        {"7.2", 18}, {"8", 20},  {"8.0", 20}, {"9", 21}, {"", -1},   {"X", -1},   {"4.4", -1},
    };
    for (const auto& [text, picture] : cases) EXPECT_EQ(kv::ImdgClassPicture(text), picture) << text;
}

}  // namespace
