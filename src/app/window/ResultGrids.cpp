/*
 * Builds the criteria grid: one fixed heading row, then one row per shown criterion of the last
 * calculation, each with its cell alignment and pass or fail colours.
 */
#include "app/window/ResultGrids.h"

#include "base/Text.h"
#include "calc/StabilityTables.h"

namespace kv {

GridData CriteriaGrid(const KvState& state) {
    GridData g;
    g.FixedRows = 1;
    const auto& header = CriteriaHeader();
    g.Cells.emplace_back(header.begin(), header.end());
    const auto widths = CriteriaColumnWidths(800);
    g.ColWidths.assign(widths.begin(), widths.end());
    for (const stabcriterion_rec& r : state.Calc.StabilityCriteria) {
        if (!r.Shown) continue;
        g.Cells.push_back({Trimmed(r.Name), r.Actual, r.Sign, r.Allow, r.Unit, r.Judge});
        // Index of the row just appended, used to address its cell styles.
        const size_t row = g.Cells.size() - 1;
        for (size_t c : {1u, 3u}) g.SetStyle(row, c).Align = CellAlign::Right;
        g.SetStyle(row, 2).Align = CellAlign::Center;
        CellStyle& judge = g.SetStyle(row, 5);
        judge.Align = CellAlign::Center;
        // The red case is tested first, so a criterion flagged Red is drawn red even when its
        // Judge text reads OK.
        if (r.Red) {
            g.SetRed(row, 1);
            g.SetRed(row, 5);
            judge.Color = 0x0000FF;      // red
            judge.TextColor = 0x00FFFF;  // yellow
        } else if (r.Judge == "OK") {
            judge.Color = 0x00C000;  // green
            judge.TextColor = 0xFFFFFF;
        }
    }
    return g;
}

}  // namespace kv
