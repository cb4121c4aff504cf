// The whole-condition conflict list on the sample ship: which entries are
// kept with which later entries, two entries of one container, unknown
// classes, and the rows of the conflict dialog.
#include <gtest/gtest.h>

#include "SampleFixture.h"
#include "containers/ContainerLoading.h"
#include "containers/ImdgClasses.h"
#include "containers/Segregation.h"

namespace {

using kvtest::Slot;

class ConflictList : public ::testing::Test {
protected:
    void SetUp() override {
        s = kvtest::EmptySample();
        bays = kv::BayRelations(s.ContInfo, s.TankGroup);
    }
    // Places a container with the given classes (and UN numbers 1, 2, ...)
    // without asking anything.
    void Put(const std::string& slot, std::vector<std::string> classes, const std::string& iso = "") {
        kv::ContainerEditor e;
        e.Weight = "10";
        int un = int(next_);
        for (const std::string& c : classes) {
            kv::dgitem_rec d;
            d.dg_class.set(c);
            d.un_no.set(std::to_string(un++));
            e.DgItems.push_back(d);
        }
        next_ += 10;
        kv::RecordingSink yes(kv::MsgAnswer::YesToAll);
        ASSERT_EQ(kv::LoadContainers(s, bays, e, iso, {slot}, yes).loaded.size(), 1u) << slot;
    }
    kv::ConflictReport Check() { return kv::CheckConditionSegregation(bays, s.ContInfo, s.LoadData); }

    kv::KvState s;
    kv::BayRelations bays;
    size_t next_ = 1000;
};

TEST_F(ConflictList, NoDangerousGoodsNoConflict) {
    Put(Slot("15", "01", "82"), {});
    Put(Slot("15", "01", "84"), {"3"});
    Put(Slot("15", "03", "84"), {"3"});
    const kv::ConflictReport r = Check();
    EXPECT_TRUE(r.conflicts.empty());
    EXPECT_TRUE(r.unchecked.empty());
    EXPECT_TRUE(kv::BuildConflictGrid(r.conflicts).rows.empty());
    kv::RecordingSink sink;
    EXPECT_TRUE(kv::CheckImdgConflictCommand(s, sink).conflicts.empty());
    EXPECT_EQ(sink.messages, std::vector<std::string>{"IMDG Conflict Container is not found"});
}

TEST_F(ConflictList, EachEntryKeepsTheLaterEntriesItViolatesWith) {
    Put(Slot("09", "01", "82"), {"1.1"});          // bay 09, first in bay order
    Put(Slot("15", "01", "82"), {"2.1"});          // 2 spaces aft, one bulkhead
    Put(Slot("15", "01", "84"), {"5.1", "3"});     // one container, two entries
    Put(Slot("15", "01", "10"), {"4.4"});          // no such class
    const kv::ConflictReport r = Check();

    ASSERT_EQ(r.conflicts.size(), 3u);
    // 1.1 against the 2.1 (longitudinal, on deck within 4 spaces), the 5.1
    // and the 3 (both longitudinal too).
    EXPECT_EQ(r.conflicts[0].entry.dgClass, "1.1");
    ASSERT_EQ(r.conflicts[0].with.size(), 3u);
    for (const kv::DgRef& w : r.conflicts[0].with) {
        EXPECT_EQ(w.result, 14) << w.dgClass;
        EXPECT_EQ(w.direction, kv::DirForeAft) << w.dgClass;
    }
    // 2.1 under the 5.1 (separated from) and the 3 (separated from): one stack.
    EXPECT_EQ(r.conflicts[1].entry.dgClass, "2.1");
    ASSERT_EQ(r.conflicts[1].with.size(), 2u);
    EXPECT_EQ(r.conflicts[1].with[0].dgClass, "5.1");
    EXPECT_EQ(r.conflicts[1].with[0].result, 3);
    EXPECT_EQ(r.conflicts[1].with[0].direction, kv::DirVertical);
    // The two entries of one container: 5.1 and 3 are separated from.
    EXPECT_EQ(r.conflicts[2].entry.dgClass, "5.1");
    ASSERT_EQ(r.conflicts[2].with.size(), 1u);
    EXPECT_EQ(r.conflicts[2].with[0].dgClass, "3");
    EXPECT_EQ(r.conflicts[2].with[0].result, 3);
    EXPECT_EQ(r.conflicts[2].with[0].position, r.conflicts[2].entry.position);
    // The unknown class is reported, not passed.
    ASSERT_EQ(r.unchecked.size(), 1u);
    EXPECT_EQ(r.unchecked[0].dgClass, "4.4");
    EXPECT_EQ(kv::UncheckedClassMessage(r.unchecked[0]),
              "IMDG class [4.4] of UN " + r.unchecked[0].unNo + " at [" + Slot("15", "01", "10") +
                  "] is not a class of the segregation table: not checked.");

    // The menu command reports the unchecked entry and opens the list.
    kv::RecordingSink sink;
    EXPECT_EQ(kv::CheckImdgConflictCommand(s, sink).conflicts.size(), 3u);
    EXPECT_EQ(sink.messages, std::vector<std::string>{kv::UncheckedClassMessage(r.unchecked[0])});

    const kv::ConflictGrid g = kv::BuildConflictGrid(r.conflicts);
    EXPECT_EQ(g.header1[1], "Not Allowed");
    EXPECT_EQ(g.header1[4], "Conflicts with");
    EXPECT_EQ(g.header2[8], "Requirement");
    ASSERT_EQ(g.rows.size(), 6u);
    EXPECT_EQ(g.rows[0][0], "1");
    EXPECT_EQ(g.rows[0][1], Slot("09", "01", "82"));
    EXPECT_EQ(g.rows[0][3], "1.1");
    EXPECT_EQ(g.rows[0][8], "Minimum horizontal distance of 24metres");
    EXPECT_EQ(g.rows[1][1], "");  // the kept entry only on its first row
    EXPECT_EQ(g.rows[3][3], "2.1");
    EXPECT_EQ(g.rows[3][7], "Vertical");
    EXPECT_EQ(g.rows[5][0], "6");
}

TEST_F(ConflictList, ClassTextsThatStandForATableClassAreChecked) {
    Put(Slot("15", "01", "82"), {"1.4S"});
    Put(Slot("15", "01", "84"), {"3.0"});  // 1.4 against 3: separated from
    const kv::ConflictReport r = Check();
    ASSERT_EQ(r.conflicts.size(), 1u);
    EXPECT_EQ(r.conflicts[0].with[0].result, 3);
    EXPECT_TRUE(r.unchecked.empty());
}

TEST_F(ConflictList, OpenContainersCount) {
    // 2.1 against 4.1 is "away from": closed boxes in one stack are
    // permitted one on the other (still reported), open ones are not.
    Put(Slot("15", "01", "82"), {"2.1"}, "22U1");
    Put(Slot("15", "01", "84"), {"4.1"}, "22U1");
    const kv::ConflictReport r = Check();
    ASSERT_EQ(r.conflicts.size(), 1u);
    EXPECT_EQ(r.conflicts[0].with[0].result, 3);
}

}  // namespace
