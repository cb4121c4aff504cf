// The container and dangerous goods dialogs' grids as the window's grid view
// takes them: heading rows, colours, hidden classes, the cells that take
// input and what an accepted edit shows.
#include <gtest/gtest.h>

#include "containers/SampleFixture.h"
#include "app/forms/ContainerDialogGrids.h"
#include "containers/ContainerLoading.h"
#include "containers/ImdgClasses.h"
#include "numerics/Formats.h"

namespace {

using kvtest::Slot;

// Loads one 22G1 box weighing 12.5 from HAM to the given POD into one slot, with a single
// dangerous goods entry only when a class is given, and fails the test unless exactly one box was
// loaded.
void Put(kv::KvState& s, const kv::BayRelations& bays, const std::string& slot, const std::string& dgClass,
         const std::string& un, const char* pod = "RTM") {
    kv::ContainerEditor e;
    e.Weight = "12.5";
    e.POL = "HAM";
    e.POD = pod;
    if (!dgClass.empty()) {
        e.DgItems.resize(1);
        e.DgItems[0].dg_class.set(dgClass);
        e.DgItems[0].un_no.set(un);
    }
    // Every question the loading puts is answered "Yes to all", so a warning cannot keep the box
    // out and trip the assertion below.
    kv::RecordingSink yes(kv::MsgAnswer::YesToAll);
    ASSERT_EQ(kv::LoadContainers(s, bays, e, "22G1", {slot}, yes).loaded.size(), 1u) << slot;
}

TEST(ContainerDialogGrids, ConflictListHasTwoHeadingRowsAndOneRowPerConflictingEntry) {
    kv::KvState s = kvtest::EmptySample();
    const kv::BayRelations bays(s.ContInfo, s.TankGroup);
    // Explosives right above flammable gas in one stack, a second gas box in
    // the same stack: the 1.1 entry conflicts with both.
    Put(s, bays, Slot("15", "01", "82"), "2.1", "1950");
    Put(s, bays, Slot("15", "01", "84"), "1.1", "0081");
    Put(s, bays, Slot("15", "01", "86"), "2.1", "1954");
    // The report is built from the loaded condition as a whole, so all three boxes of the stack
    // are checked against each other.
    const kv::ConflictReport report = kv::CheckConditionSegregation(bays, s.ContInfo, s.LoadData);
    ASSERT_FALSE(report.conflicts.empty());
    // The conflict list is built first and then turned into the grid view's form, which is what
    // the window shows.
    const kv::GridData g = kv::ConflictGridData(kv::BuildConflictGrid(report.conflicts));

    // Row 0 holds the group headings ("Not Allowed" from column 1, "Conflicts with" from column
    // 4), and row 1 holds the column names.
    EXPECT_EQ(g.FixedRows, 2);
    EXPECT_EQ(g.Cells[0][1], "Not Allowed");
    EXPECT_EQ(g.Cells[0][4], "Conflicts with");
    EXPECT_EQ(g.Cells[1], (std::vector<std::string>{"No", "Position", "UN no", "Class", "Position", "UN no", "Class",
                                                    "Direction", "Requirement"}));
    size_t withCount = 0;
    for (const kv::ImdgConflict& c : report.conflicts) withCount += c.with.size();
    // Each conflict gives one row per partner: the 1.1 box conflicting with both gas boxes takes
    // two rows, so the row count is the two headings plus every partner of every conflict.
    ASSERT_EQ(g.Cells.size(), 2 + withCount);
    for (size_t r = 2; r < g.Cells.size(); ++r) {
        EXPECT_EQ(g.Cells[r].size(), 9u);
        // The number column counts from 1 below the headings: grid row 2 shows "1", row 3 shows
        // "2".
        EXPECT_EQ(g.Cells[r][0], std::to_string(r - 1));
        EXPECT_FALSE(g.Style(r, 0).Editable);
    }
    // Every conflict of the 1.1 box is "Prohibited" and vertical.
    bool sawExplosive = false;
    // The 1.1 box may stand on either side of a pair, as the entry (column 3) or as the partner
    // (column 6), so both are checked.
    for (size_t r = 2; r < g.Cells.size(); ++r)
        if (g.Cells[r][6] == "1.1" || g.Cells[r][3] == "1.1") {
            sawExplosive = true;
            EXPECT_EQ(g.Cells[r][7], "Vertical");
            EXPECT_EQ(g.Cells[r][8], "Prohibited");
        }
    EXPECT_TRUE(sawExplosive);
}

TEST(ContainerDialogGrids, SegregationTableKeepsItsMarksColoursAndHiddenClasses) {
    const kv::SegregationGrid seg = kv::BuildSegregationGrid(1000, 600);
    const kv::GridData g = kv::SegregationGridData(seg);
    ASSERT_EQ(g.FixedRows, 1);
    // One heading row plus one row per IMDG class.
    ASSERT_EQ(g.Cells.size(), size_t(kv::ImdgClassCount) + 1);
    EXPECT_EQ(g.Cells[0][0], "Class Description");
    EXPECT_EQ(g.Cells[0][1], "CLASS");
    // The widths are passed on unchanged, and a class is hidden only by a width of zero.
    EXPECT_EQ(g.ColWidths, std::vector<int>(seg.ColumnWidths.begin(), seg.ColumnWidths.end()));
    // 1.2, 1.5 and 1.6 (indexes 1, 4, 5) are hidden; their labels live on 1.1 and 1.3.
    for (int hidden : {1, 4, 5}) EXPECT_EQ(g.ColWidths[size_t(hidden + 2)], 0) << hidden;
    // The heading of a visible column joins the labels of the hidden classes it stands for with
    // spaces, while the class column joins them with commas.
    EXPECT_EQ(g.Cells[0][2], "1.1 1.2 1.5");
    EXPECT_EQ(g.Cells[1][1], "1.1,1.2,1.5");
    EXPECT_EQ(g.Cells[3][1], "1.3,1.6");
    EXPECT_EQ(g.Cells[1][0], "Explosives");
    EXPECT_EQ(g.Cells[20][0], "Miscellaneous Dangerous\nSubstances and Articles");

    // Maps a class text to its index; an unknown text fails the test but returns 0, so the loop
    // still runs.
    auto index = [](const char* c) {
        for (int i = 0; i < kv::ImdgClassCount; ++i)
            if (std::string(kv::ImdgClassText(i)) == c) return size_t(i);
        ADD_FAILURE() << c;
        return size_t(0);
    };
    const struct {
        const char *row, *col, *mark;
        int colour;
    } cases[] = {
        {"1.1", "2.1", "4", 0x0000FF}, {"3", "3", "X", 0xFF8000},     {"1.1", "1.4", "*", 0xFFFFFF},
        {"2.2", "3", "1", 0x808000},   {"2.1", "3", "2", 0x00FFFF},   {"6.2", "3", "3", 0x0080FF},
    };
    for (const auto& c : cases) {
        // Rows are offset by the one heading row and columns by the two label columns.
        const size_t r = index(c.row) + 1, col = index(c.col) + 2;
        EXPECT_EQ(g.Cells[r][col], c.mark) << c.row << "/" << c.col;
        EXPECT_EQ(g.Style(r, col).Color, c.colour) << c.row << "/" << c.col;
        // The table reads the same both ways.
        EXPECT_EQ(g.Cells[index(c.col) + 1][index(c.row) + 2], c.mark) << c.col << "/" << c.row;
    }
}

TEST(ContainerDialogGrids, ContainerListEditsOnlyItsSixColumnsAndShowsWhatWasAccepted) {
    kv::KvState s = kvtest::EmptySample();
    const kv::BayRelations bays(s.ContInfo, s.TankGroup);
    // Two plain boxes with no dangerous goods, the second bound for BRV instead of RTM.
    Put(s, bays, Slot("15", "01", "82"), "", "");
    Put(s, bays, Slot("15", "02", "82"), "", "", "BRV");
    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, kv::SearchFilter{}));
    ASSERT_EQ(list.Rows().size(), 2u);

    kv::GridData g = kv::ContainerListGridData(list);
    ASSERT_EQ(g.FixedRows, 1);
    const auto& headers = kv::ContainerListDialog::Headers();
    EXPECT_EQ(g.Cells[0], std::vector<std::string>(headers.begin(), headers.end()));
    ASSERT_EQ(g.Cells.size(), 3u);
    // Only the six columns named here take input on item rows, and the heading row takes none.
    for (int c = 0; c < kv::ListColumns; ++c) {
        const bool editable = c == kv::ColPOD || c == kv::ColContainerID || c == kv::ColWeight || c == kv::ColPOL ||
                              c == kv::ColCarrier || c == kv::ColRemark;
        EXPECT_EQ(g.Style(1, size_t(c)).Editable, editable) << headers[size_t(c)];
        EXPECT_FALSE(g.Style(0, size_t(c)).Editable);
    }
    // The weight is shown with three decimals: 12.5 becomes "12.500".
    EXPECT_EQ(g.Cells[1][kv::ColWeight], "12.500");

    // A refused weight leaves the cell, an accepted one shows.
    EXPECT_FALSE(list.EditCell(0, kv::ColWeight, "-3"));
    EXPECT_EQ(kv::ContainerListGridData(list).Cells[1][kv::ColWeight], "12.500");
    EXPECT_TRUE(list.EditCell(0, kv::ColWeight, "20"));
    EXPECT_NE(kv::ContainerListGridData(list).Cells[1][kv::ColWeight], "12.500");

    const kv::GridData counts = kv::ContainerCountGridData(list);
    ASSERT_EQ(counts.Cells.size(), 4u);
    EXPECT_EQ(counts.Cells[0][1], "TOTAL COUNT");
    EXPECT_EQ(counts.Cells[3][0], "TOTAL [20/40]");
    // Both boxes are 22G1 (twenty-foot), so the total reads 2 twenty-foot and 0 forty-foot in the
    // "%7d/%7d" form.
    EXPECT_EQ(counts.Cells[3][1], kv::FormatC("%7d/%7d", 2, 0));
}

// A heading click sorts the list: weights as numbers (100 after 20 after
// 9.5, which text order would reverse), other columns as texts, descending
// the other way round, equal rows in list order; the grid shows that order.
TEST(ContainerDialogGrids, ContainerListSortsByAColumn) {
    kv::KvState s = kvtest::EmptySample();
    const kv::BayRelations bays(s.ContInfo, s.TankGroup);
    // Three boxes whose PODs are BRV, RTM and BRV, so two rows hold an equal text.
    Put(s, bays, Slot("15", "01", "82"), "", "", "BRV");
    Put(s, bays, Slot("15", "02", "82"), "", "", "RTM");
    Put(s, bays, Slot("15", "03", "82"), "", "", "BRV");
    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, kv::SearchFilter{}));
    ASSERT_EQ(list.Rows().size(), 3u);
    ASSERT_TRUE(list.EditCell(0, kv::ColWeight, "100"));
    ASSERT_TRUE(list.EditCell(1, kv::ColWeight, "9.5"));
    ASSERT_TRUE(list.EditCell(2, kv::ColWeight, "20"));
    // Numeric order puts 9.5 (row 1), then 20 (row 2), then 100 (row 0); text order would put
    // "100" first.
    EXPECT_EQ(kv::ContainerListOrder(list, kv::ColWeight, true), std::vector<int>({1, 2, 0}));
    EXPECT_EQ(kv::ContainerListOrder(list, kv::ColWeight, false), std::vector<int>({0, 2, 1}));
    // Equal PODs keep the list's order both ways.
    ASSERT_LT(list.Cell(0, kv::ColPOD), list.Cell(1, kv::ColPOD));
    ASSERT_EQ(list.Cell(0, kv::ColPOD), list.Cell(2, kv::ColPOD));
    // The two BRV rows keep row 0 before row 2 whether ascending (0, 2, 1) or descending (1, 0,
    // 2).
    EXPECT_EQ(kv::ContainerListOrder(list, kv::ColPOD, true), std::vector<int>({0, 2, 1}));
    EXPECT_EQ(kv::ContainerListOrder(list, kv::ColPOD, false), std::vector<int>({1, 0, 2}));
    // A column of -1 sorts nothing and gives the list's own order.
    EXPECT_EQ(kv::ContainerListOrder(list, -1, true), std::vector<int>({0, 1, 2}));

    // With the ascending weight order, grid row 1 shows list row 1 (9.5) and grid row 3 shows list
    // row 0 (100).
    const kv::GridData g = kv::ContainerListGridData(list, kv::ContainerListOrder(list, kv::ColWeight, true));
    ASSERT_EQ(g.Cells.size(), 4u);
    EXPECT_EQ(g.Cells[1][kv::ColWeight], list.Cell(1, kv::ColWeight));
    EXPECT_EQ(g.Cells[3][kv::ColWeight], list.Cell(0, kv::ColWeight));
    EXPECT_EQ(g.Cells[1][kv::ColPosition], list.Cell(1, kv::ColPosition));
}

TEST(ContainerDialogGrids, TweenDeckCellsShowWherePanelsLie) {
    kv::KvState s = kvtest::EmptySample();
    kv::TweenDeckDialog d(kv::PanelLayout::ForShip(s.TankGroup));
    // The dialog is activated with the empty condition before any grid is read.
    d.Activate(s);
    const struct {
        int type, row, column;
        int colour;
    } cases[] = {
        {kv::ArrUpperTweenDeck, 2, 2, 0xDDDDDD},  // position 42, upper row
        {kv::ArrLowerTweenDeck, 4, 2, 0xC0C0C0},  // position 62, lower row
        {kv::ArrGrainBulkhead, 3, kv::AftBulkheadColumn, 0x808080},
        {kv::ArrGrainBulkhead, 3, kv::ForeBulkheadColumn, 0x808080},
        {kv::ArrStowedOnDeck, 2, 2, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        // Each arrangement type is chosen in turn, and the grid is read again after every change
        // of type.
        d.SetType(c.type);
        const kv::TweenDeckGrid grid = d.Grid();
        const kv::GridData g = kv::TweenDeckGridData(grid);
        ASSERT_EQ(g.Cells.size(), size_t(kv::TweenGridRows));
        EXPECT_EQ(g.FixedRows, 0);
        EXPECT_EQ(g.Cells[0][0], "T/D");
        EXPECT_EQ(g.Cells[2][0], "Upper");
        const kv::TweenGridCell& cell = grid.Cells[size_t(c.row)][size_t(c.column)];
        // Only where the holds leave room does a panel lie.
        const int expected = cell.Available ? c.colour : 0xD9E1E6;
        EXPECT_EQ(g.Style(size_t(c.row), size_t(c.column)).Color, expected) << c.type;
        // The grid view's colour is the cell's own colour, passed through unchanged.
        EXPECT_EQ(g.Style(size_t(c.row), size_t(c.column)).Color, cell.Colour) << c.type;
    }
}

}  // namespace
