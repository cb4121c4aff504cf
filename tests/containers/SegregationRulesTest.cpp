// The pair check of the segregation rules on a geometry in memory: the
// same stack, athwartships within a bay, fore and aft with container spaces
// and bulkheads, open and closed containers, and a container on deck against
// one in the hold in and out of one vertical line.
#include <gtest/gtest.h>

#include "SegregationFixture.h"
#include "containers/ImdgClasses.h"
#include "containers/SegregationRules.h"

namespace {

using kv::DgPlace;

constexpr bool O = true, C = false;  // open, closed
// Rows by index: 0 "02", 1 "00", 2 "01".
DgPlace D(int bay, int row, bool open, int tier = 1) { return DgPlace{bay, kv::OnDeck, row, tier, open}; }
DgPlace H(int bay, int row, bool open, int tier = 1) { return DgPlace{bay, kv::InHold, row, tier, open}; }

struct PairCase {
    const char* what;
    int requirement;
    DgPlace p, q;
    int result, direction;
};

constexpr int V = kv::DirVertical, F = kv::DirForeAft, A = kv::DirAthwartship, N = kv::DirNone;

class SegregationRules : public ::testing::Test {
protected:
    kvtest::SegregationShip ship = kvtest::MakeSegregationShip();
    kv::BayRelations bays{ship.geo, ship.tanks};
};

TEST_F(SegregationRules, BaySpacesAndBulkheads) {
    // Spaces: 20-ft bays strictly between, less one per 40-ft end bay.
    EXPECT_EQ(bays.Spaces(3, 4), 0);
    EXPECT_EQ(bays.Spaces(3, 8), 4);
    EXPECT_EQ(bays.Spaces(8, 12), 2);   // 17 (kind 1) and 19 (kind 2) count, 18 (kind 4) does not
    EXPECT_EQ(bays.Spaces(1, 4), 1);    // 03 and 05 between, less one for the 40-ft bay 02
    EXPECT_EQ(bays.Spaces(12, 8), bays.Spaces(8, 12));
    // Bulkheads between the bays' positions, whatever the order.
    EXPECT_EQ(bays.Bulkheads(3, 8), 0);
    EXPECT_EQ(bays.Bulkheads(8, 12), 1);
    EXPECT_EQ(bays.Bulkheads(8, 13), 2);
    EXPECT_EQ(bays.Bulkheads(13, 3), 2);
    EXPECT_EQ(bays.Bulkheads(3, 13), 2);
    // A bay with deck slots only is placed by them (x 10, in C0 with bay 23).
    double x = 0;
    ASSERT_TRUE(bays.BayX(14, x));
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_EQ(bays.Bulkheads(14, 13), 0);
    EXPECT_EQ(bays.Bulkheads(14, 12), 1);
    // A bay forward of every compartment has the compartment end between.
    EXPECT_EQ(bays.Bulkheads(15, 3), 1);
    EXPECT_EQ(bays.Bulkheads(15, 12), 2);
    EXPECT_EQ(bays.BulkheadPlanes(), (std::vector<double>{0, 30, 60, 120}));
}

TEST_F(SegregationRules, OverlappingBaysAndVerticalLines) {
    EXPECT_TRUE(bays.Overlap(0, 1));
    EXPECT_TRUE(bays.Overlap(1, 2));
    EXPECT_TRUE(bays.Overlap(2, 1));
    EXPECT_FALSE(bays.Overlap(0, 2));  // the two 20-ft bays of one 40-ft bay
    EXPECT_FALSE(bays.Overlap(2, 3));
    EXPECT_FALSE(bays.Overlap(3, 4));
    EXPECT_TRUE(bays.SameVerticalLine(D(1, 1, C), H(0, 1, C)));
    EXPECT_TRUE(bays.SameVerticalLine(D(3, 2, C, 0), H(3, 2, C, 1)));
    EXPECT_FALSE(bays.SameVerticalLine(D(3, 2, C), H(3, 1, C)));
    EXPECT_FALSE(bays.SameVerticalLine(D(2, 1, C), H(3, 1, C)));
}

TEST_F(SegregationRules, PairCases) {
    const PairCase cases[] = {
        // One stack (same bay and row, same section), and one container.
        {"away, closed/closed stack", 1, D(3, 1, C, 0), D(3, 1, C, 1), 1, V},
        {"away, closed/open stack", 1, D(3, 1, C, 0), D(3, 1, O, 1), 2, V},
        {"away, open/open stack", 1, H(3, 1, O, 0), H(3, 1, O, 1), 3, V},
        {"separated, closed/closed stack", 2, D(3, 1, C, 0), D(3, 1, C, 1), 3, V},
        {"separated, open/closed stack", 2, H(3, 1, O, 0), H(3, 1, C, 1), 8, V},
        {"compartment, open/open stack", 3, D(3, 1, O, 0), D(3, 1, O, 1), 3, V},
        {"longitudinal, stack", 4, H(3, 1, C, 0), H(3, 1, C, 1), 13, V},
        {"longitudinal, one container", 4, D(3, 1, C), D(3, 1, C), 13, V},
        {"none, stack", 0, D(3, 1, C, 0), D(3, 1, C, 1), 0, N},
        {"explosives among themselves", 5, D(3, 1, C, 0), D(3, 1, C, 1), 0, N},
        // Athwartships within one bay.
        {"away, open/open next row", 1, D(3, 0, O), D(3, 1, O), 5, A},
        {"away, open/open two rows", 1, D(3, 0, O), D(3, 2, O), 0, N},
        {"away, closed next row", 1, D(3, 0, C), D(3, 1, C), 0, N},
        {"separated, deck closed next row", 2, D(3, 0, C), D(3, 1, C), 5, A},
        {"separated, deck closed two rows", 2, D(3, 0, C), D(3, 2, C), 0, N},
        {"separated, deck open/open two rows", 2, D(3, 0, O), D(3, 2, O), 10, A},
        {"separated, hold closed next row", 2, H(3, 0, C), H(3, 1, C), 5, A},
        {"separated, hold one open two rows", 2, H(3, 0, O), H(3, 2, C), 10, A},
        {"separated, hold open/open", 2, H(3, 0, O), H(3, 2, O), 9, A},
        {"compartment, deck closed two rows", 3, D(3, 0, C), D(3, 2, C), 10, A},
        {"compartment, deck open/open two rows", 3, D(3, 0, O), D(3, 2, O), 12, A},
        {"compartment, hold closed", 3, H(3, 0, C), H(3, 2, C), 9, A},
        {"compartment, hold open/open", 3, H(3, 0, O), H(3, 2, O), 11, A},
        {"longitudinal, same bay", 4, D(3, 0, C), D(3, 2, C), 13, A},
        // Fore and aft: spaces and bulkheads.
        {"away, deck open/open next bay", 1, D(3, 1, O), D(4, 1, O), 5, F},
        {"away, hold open/open next bay", 1, H(3, 1, O), H(4, 1, O), 6, F},
        {"away, hold open/open across a bulkhead", 1, H(8, 1, O), H(9, 1, O), 0, N},
        {"away, deck open/open other row", 1, D(3, 1, O), D(4, 2, O), 0, N},
        {"separated, deck closed next bay", 2, D(3, 1, C), D(4, 1, C), 5, F},
        {"separated, deck closed two spaces", 2, D(8, 1, C), D(12, 1, C), 0, N},
        {"separated, hold closed next bay", 2, H(3, 1, C), H(4, 1, C), 6, F},
        {"separated, hold closed across a bulkhead", 2, H(8, 1, C), H(9, 1, C), 0, N},
        {"separated, hold open/open same hold", 2, H(3, 0, O), H(8, 2, O), 9, F},
        {"separated, hold open/open other hold", 2, H(8, 1, O), H(12, 1, O), 0, N},
        {"compartment, hold closed same hold", 3, H(3, 0, C), H(8, 2, C), 9, F},
        {"compartment, hold closed other hold", 3, H(8, 1, C), H(12, 1, C), 0, N},
        {"compartment, hold open/open one bulkhead", 3, H(8, 1, O), H(12, 1, O), 11, F},
        {"compartment, hold open/open two bulkheads", 3, H(8, 1, O), H(13, 1, O), 0, N},
        {"compartment, deck closed next bay", 3, D(3, 1, C), D(4, 1, C), 5, F},
        {"compartment, deck closed one space", 3, D(3, 1, C), D(5, 1, C), 0, N},
        {"compartment, deck open/open one space", 3, D(3, 1, O), D(5, 1, O), 10, F},
        {"compartment, deck open/open two spaces", 3, D(3, 1, O), D(6, 1, O), 0, N},
        {"longitudinal, deck three spaces", 4, D(8, 0, C), D(13, 2, C), 14, F},
        {"longitudinal, deck four spaces", 4, D(3, 0, C), D(8, 2, C), 0, N},
        {"longitudinal, hold closed same row same hold", 4, H(3, 1, C), H(8, 1, C), 15, F},
        {"longitudinal, hold closed near", 4, H(8, 0, C), H(12, 2, C), 15, F},
        {"longitudinal, hold open one bulkhead", 4, H(8, 0, O), H(12, 2, C), 11, F},
        {"longitudinal, hold open two bulkheads", 4, H(8, 0, O), H(13, 2, C), 0, N},
        // The order of two bays never matters: two compartments between
        // bay 23 (C0) and bay 05 (C2), taken either way.
        {"compartment, open/open two bulkheads aft first", 3, H(13, 1, O), H(3, 1, O), 0, N},
        {"compartment, open/open two bulkheads fore first", 3, H(3, 1, O), H(13, 1, O), 0, N},
        // On deck over the hold in one vertical line: judged as one stack.
        {"deck over hold, away, closed", 1, D(3, 1, C, 1), H(3, 1, C, 0), 1, V},
        {"deck over hold, away, open on deck", 1, D(3, 1, O, 1), H(3, 1, C, 0), 2, V},
        {"deck over hold, separated, closed", 2, D(3, 1, C), H(3, 1, C), 3, V},
        {"deck over hold, separated, one open", 2, D(3, 1, C), H(3, 1, O), 8, V},
        {"deck over hold, compartment, closed", 3, D(3, 1, C), H(3, 1, C), 3, V},
        {"deck over hold, longitudinal", 4, D(3, 1, C), H(3, 1, C), 13, V},
        {"40-ft box on deck over the hold of its 20-ft bay", 4, D(1, 1, C), H(0, 1, C), 13, V},
        {"20-ft box on deck over the hold of its 40-ft bay", 2, D(2, 1, C), H(1, 1, C), 3, V},
        // On deck and in the hold apart.
        {"deck and hold, separated, other row", 2, D(3, 0, C), H(3, 1, C), 0, N},
        {"deck and hold, compartment, next bay", 3, D(3, 1, C), H(4, 1, C), 0, N},
        {"deck and hold, 20-ft bays of one 40-ft bay", 2, D(0, 1, C), H(2, 1, C), 0, N},
        {"deck and hold, longitudinal, same bay", 4, D(3, 0, C), H(3, 2, C), 13, A},
        {"deck and hold, longitudinal, near", 4, D(3, 1, C), H(4, 0, C), 14, F},
        {"deck and hold, longitudinal, same hold far", 4, D(3, 1, C), H(8, 0, C), 15, F},
        {"deck and hold, longitudinal, other hold far", 4, D(3, 1, C), H(13, 0, C), 0, N},
    };
    for (const PairCase& c : cases) {
        const kv::PairVerdict v = kv::CheckSegregationPair(bays, c.requirement, c.p, c.q);
        EXPECT_EQ(v.result, c.result) << c.what;
        EXPECT_EQ(v.direction, c.direction) << c.what;
        // Every rule reads the same with the two entries swapped.
        const kv::PairVerdict w = kv::CheckSegregationPair(bays, c.requirement, c.q, c.p);
        EXPECT_EQ(w.result, c.result) << c.what << " (swapped)";
        EXPECT_EQ(w.direction, c.direction) << c.what << " (swapped)";
    }
}

TEST_F(SegregationRules, ClassesReachTheRules) {
    // 1.1 over 2.1 (longitudinal) on deck right above the hold: prohibited.
    const int r = kv::SegregationRequirementOf(kv::ImdgClassIndex("1.1"), kv::ImdgClassIndex("2.1"));
    EXPECT_EQ(r, kv::SegLongitudinal);
    EXPECT_EQ(kv::CheckSegregationPair(bays, r, D(3, 1, C), H(3, 1, C)).result, 13);
    // 2.2 and 3 (away from) closed in one stack: permitted, but reported.
    const int away = kv::SegregationRequirementOf(kv::ImdgClassIndex("2.2"), kv::ImdgClassIndex("3"));
    EXPECT_EQ(away, kv::SegAwayFrom);
    EXPECT_EQ(kv::CheckSegregationPair(bays, away, D(3, 1, C, 0), D(3, 1, C, 1)).result, 1);
    // 3 and 3: no requirement.
    EXPECT_EQ(kv::SegregationRequirementOf(kv::ImdgClassIndex("3"), kv::ImdgClassIndex("3.0")), kv::SegNone);
}

}  // namespace
