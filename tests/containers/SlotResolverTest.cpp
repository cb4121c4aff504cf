// The bulk position resolver gives what ParsePosition gives, for every
// label combination of the sample ship and for malformed texts.
#include <gtest/gtest.h>

#include "EdiTestSupport.h"
#include "containers/SlotResolver.h"

using namespace kv;

namespace {

TEST(SlotResolver, ResolvesEveryTextAsParsePositionDoes) {
    const continfo_rec& geo = kvtest::SampleGeometry();
    const SlotResolver r(geo);
    std::vector<std::string> texts = {"", "1", "12345", "00101020", "  0090782  ", "0090782 ", " 090782", "090782",
                                      "9 07 82", "0990282", "0090982", "0090702", "ab0782", "0A90782", "009078201"};
    // Every bay, row and tier label in both widths, slots that exist or not.
    for (const baycell_rec& b : geo.bays)
        for (const cellinfo_rec& sec : b.sections)
            for (const auto& row : sec.row_names)
                for (const auto& tier : sec.tier_names) {
                    texts.push_back(FormatPosition(b.bay_name.str(), row.str(), tier.str()));
                    texts.push_back(b.bay_name.str() + row.str() + tier.str());
                    texts.push_back("0" + b.bay_name.str() + row.str() + tier.str());
                }
    size_t resolved = 0;
    std::vector<bool> seen(r.SlotCount(), false);
    for (const std::string& t : texts) {
        SlotRef a, b;
        const bool pa = ParsePosition(geo, t, a), pb = r.Parse(t, b);
        ASSERT_EQ(pa, pb) << "'" << t << "'";
        ASSERT_EQ(a, b) << "'" << t << "'";
        if (a.Resolved()) {
            ++resolved;
            EXPECT_EQ(r.Position(a), SlotPosition(geo, a));
            ASSERT_LT(r.Index(a), r.SlotCount());
            seen[r.Index(a)] = true;
        }
    }
    EXPECT_GT(resolved, 3000u);
    // Distinct slots have distinct numbers: as many numbers as slots met.
    size_t slots = 0;
    for (const baycell_rec& b : geo.bays)
        for (const cellinfo_rec& sec : b.sections)
            for (const auto& row : sec.cells)
                for (const cell_rec& c : row) slots += c.state != 0;
    EXPECT_EQ(size_t(std::count(seen.begin(), seen.end(), true)), slots);
}

}  // namespace
