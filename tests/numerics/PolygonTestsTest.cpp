// Outline and box tests of the plan: containment with edges allowed, sharing
// area without touching, outlines that are not convex.
#include <gtest/gtest.h>

#include "numerics/PolygonTests.h"

namespace {

using kv::TBox2D;
using kv::TPolygon2D;

// A U: the square 0..10 with a notch x 4..6 from the top down to y 5.
const TPolygon2D U = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}};

TEST(PolygonTests, ContainsBox) {
    struct Case {
        const char* what;
        TBox2D box;
        bool inside;
    };
    const Case cases[] = {
        {"in one arm", {{1, 6}, {3, 9}}, true},
        {"flush with the outer edges", {{0, 0}, {10, 5}}, true},
        {"under the notch, touching its bottom", {{3, 2}, {7, 5}}, true},
        {"across the notch, corners in both arms", {{1, 6}, {9, 9}}, false},
        {"into the notch", {{3, 4}, {5, 6}}, false},
        {"a tenth beyond the side", {{1, 1}, {10.1, 2}}, false},
        {"outside", {{11, 1}, {12, 2}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(kv::PolygonContainsBox(U, c.box, 0.005), c.inside) << c.what;
    EXPECT_FALSE(kv::PolygonContainsBox({{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}, 0.005));  // no outline
}

TEST(PolygonTests, MeetsBox) {
    struct Case {
        const char* what;
        TBox2D box;
        bool meets;
    };
    const Case cases[] = {
        {"inside the outline", {{1, 1}, {2, 2}}, true},
        {"round the whole outline", {{-1, -1}, {11, 11}}, true},
        {"across one edge", {{9, 1}, {11, 2}}, true},
        {"in the notch only", {{4.5, 6}, {5.5, 9}}, false},
        {"touching the outer edge", {{10, 1}, {12, 2}}, false},
        {"touching at a corner", {{10, 10}, {11, 11}}, false},
        {"a box without area", {{1, 1}, {1, 5}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(kv::PolygonMeetsBox(U, c.box), c.meets) << c.what;

    EXPECT_TRUE(kv::PointInOrOnPolygon({10, 3}, U, 1e-9));     // on the right edge
    EXPECT_TRUE(kv::PointInOrOnPolygon({5, 5}, U, 1e-9));      // on the notch's bottom
    EXPECT_FALSE(kv::PointInOrOnPolygon({5, 7}, U, 1e-9));     // in the notch
    const TBox2D b = kv::BoxOf({3, 1}, {1, 4});
    EXPECT_EQ(b.Min.X, 1);
    EXPECT_EQ(b.Max.Y, 4);
}

}  // namespace
