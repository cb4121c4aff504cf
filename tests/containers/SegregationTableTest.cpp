// The segregation table against the IMDG Code's general segregation table
// (7.2.4), the reading of class texts, and the table as its dialog shows it.
#include <gtest/gtest.h>

#include <string>

#include "containers/ImdgClasses.h"
#include "containers/SegregationTable.h"

namespace {

// The Code's table: its 17 rows and columns are 1.1/1.2/1.5, 1.3/1.6, 1.4,
// 2.1, 2.2, 2.3, 3, 4.1, 4.2, 4.3, 5.1, 5.2, 6.1, 6.2, 7, 8, 9. "*" (within
// class 1, governed by the compatibility groups) is written 5, "X" 0.
const char* const kCodeClasses[17] = {"1.1 1.2 1.5", "1.3 1.6", "1.4", "2.1", "2.2", "2.3", "3", "4.1", "4.2",
                                      "4.3",         "5.1",     "5.2", "6.1", "6.2", "7",   "8", "9"};
const int kCode[17][17] = {
    {5, 5, 5, 4, 2, 2, 4, 4, 4, 4, 4, 4, 2, 4, 2, 4, 0},  // 1.1, 1.2, 1.5
    {5, 5, 5, 4, 2, 2, 4, 3, 3, 4, 4, 4, 2, 4, 2, 2, 0},  // 1.3, 1.6
    {5, 5, 5, 2, 1, 1, 2, 2, 2, 2, 2, 2, 0, 4, 2, 2, 0},  // 1.4
    {4, 4, 2, 0, 0, 0, 2, 1, 2, 0, 2, 2, 0, 4, 2, 1, 0},  // 2.1
    {2, 2, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 2, 1, 0, 0},  // 2.2
    {2, 2, 1, 0, 0, 0, 2, 0, 2, 0, 0, 2, 0, 2, 1, 0, 0},  // 2.3
    {4, 4, 2, 2, 1, 2, 0, 0, 2, 1, 2, 2, 0, 3, 2, 0, 0},  // 3
    {4, 3, 2, 1, 0, 0, 0, 0, 1, 0, 1, 2, 0, 3, 2, 1, 0},  // 4.1
    {4, 3, 2, 2, 1, 2, 2, 1, 0, 1, 2, 2, 1, 3, 2, 1, 0},  // 4.2
    {4, 4, 2, 0, 0, 0, 1, 0, 1, 0, 2, 2, 0, 2, 2, 1, 0},  // 4.3
    {4, 4, 2, 2, 0, 0, 2, 1, 2, 2, 0, 2, 1, 3, 1, 2, 0},  // 5.1
    {4, 4, 2, 2, 1, 2, 2, 2, 2, 2, 2, 0, 1, 3, 2, 2, 0},  // 5.2
    {2, 2, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0},  // 6.1
    {4, 4, 4, 4, 2, 2, 3, 3, 3, 2, 3, 3, 1, 0, 3, 3, 0},  // 6.2
    {2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 1, 2, 0, 3, 0, 2, 0},  // 7
    {4, 2, 2, 1, 0, 0, 0, 1, 1, 1, 2, 2, 0, 3, 2, 0, 0},  // 8
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 9
};

// The Code's row of each of the program's 20 classes.
int CodeRow(int index) {
    static const int map[20] = {0, 0, 1, 2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return map[index];
}

TEST(SegregationTable, IsTheCodesTableAndSymmetric) {
    ASSERT_EQ(kv::ImdgClassCount, 20);
    for (int a = 0; a < kv::ImdgClassCount; ++a)
        for (int b = 0; b < kv::ImdgClassCount; ++b) {
            EXPECT_EQ(kv::SegregationRequirementOf(a, b), kCode[CodeRow(a)][CodeRow(b)])
                << kv::ImdgClassText(a) << " against " << kv::ImdgClassText(b) << " (Code: "
                << kCodeClasses[CodeRow(a)] << " / " << kCodeClasses[CodeRow(b)] << ")";
            EXPECT_EQ(kv::SegregationRequirementOf(a, b), kv::SegregationRequirementOf(b, a));
        }
    EXPECT_EQ(kv::SegregationRequirementOf(-1, 3), -1);
    EXPECT_EQ(kv::SegregationRequirementOf(3, 20), -1);
}

TEST(SegregationTable, ClassTexts) {
    struct Case {
        const char* text;
        const char* exact;       // the strict match, "" for none
        const char* normalised;  // "" for none
    };
    const Case cases[] = {
        {"3", "3", "3"},         {" 2. 1 ", "2.1", "2.1"}, {"3.0", "", "3"},    {"8.0", "", "8"},
        {"1.4S", "", "1.4"},     {"1.1D", "", "1.1"},      {"3.1", "", "3"},    {"3.3", "", "3"},
        {"7.2", "", "7"},        {"6.1", "6.1", "6.1"},    {"1", "", ""},       {"2", "", ""},
        {"2.0", "", ""},         {"4.4", "", ""},          {"8.1", "", ""},     {"", "", ""},
        {"X", "", ""},           {"10", "", ""},
    };
    for (const Case& c : cases) {
        const int exact = kv::ImdgClassIndexExact(c.text), norm = kv::ImdgClassIndex(c.text);
        EXPECT_EQ(exact < 0 ? std::string() : kv::ImdgClassText(exact), c.exact) << "'" << c.text << "'";
        EXPECT_EQ(norm < 0 ? std::string() : kv::ImdgClassText(norm), c.normalised) << "'" << c.text << "'";
    }
    EXPECT_EQ(kv::ImdgClassDescription(9), std::string("Flammable Liquids") + std::string(31, ' '));
    EXPECT_EQ(kv::ImdgClassDescription(19).size(), 48u);
}

TEST(SegregationTable, VerdictTexts) {
    EXPECT_STREQ(kv::SegregationViolationText(1), "One on top of the other permitted");
    EXPECT_STREQ(kv::SegregationViolationText(13), "Prohibited");
    EXPECT_STREQ(kv::SegregationViolationText(15), "One bulkhead and minimum horizontal distance of 24metres");
    EXPECT_STREQ(kv::SegregationViolationText(0), "");
    EXPECT_STREQ(kv::SegregationDirectionText(kv::DirAthwartship), "Athwartship");
    EXPECT_STREQ(kv::SegregationDirectionText(kv::DirForeAft), "Fore and aft");
}

TEST(SegregationTable, DialogGrid) {
    const kv::SegregationGrid g = kv::BuildSegregationGrid(1000, 600);
    EXPECT_EQ(g.Headers[2], "1.1 1.2 1.5");
    EXPECT_EQ(g.Headers[4], "1.3 1.6");
    EXPECT_EQ(g.RowClasses[0], "1.1,1.2,1.5");
    EXPECT_EQ(g.RowClasses[2], "1.3,1.6");
    EXPECT_EQ(g.Headers[11], "3");
    // 1.2, 1.5 and 1.6 are hidden; the 17 others share what the fixed
    // columns and the header row leave, the fixed ones take the rest.
    const int column = (1000 - 200) / 17, row = (600 - 40) / 17;
    int width = 0, height = 0;
    for (int i = 0; i < 20; ++i) {
        const bool hidden = i == 1 || i == 4 || i == 5;
        EXPECT_EQ(g.ColumnWidths[size_t(i + 2)], hidden ? 0 : column) << i;
        EXPECT_EQ(g.RowHeights[size_t(i + 1)], hidden ? 0 : row) << i;
    }
    for (int w : g.ColumnWidths) width += w;
    for (int h : g.RowHeights) height += h;
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(g.ColumnWidths[1], 80);
    // Cells and colours: 1.1 against 2.1 is "4" in red, against 9 "X".
    EXPECT_EQ(g.Cells[0][6], "4");
    EXPECT_EQ(g.Colours[0][6], 0x0000FF);
    EXPECT_EQ(g.Cells[0][19], "X");
    EXPECT_EQ(g.Colours[0][19], 0xFF8000);
    EXPECT_EQ(g.Cells[3][4], "*");
    EXPECT_EQ(g.Cells[9][7], "1");  // 3 against 2.2
    EXPECT_EQ(g.Colours[9][7], 0x808000);
}

}  // namespace
