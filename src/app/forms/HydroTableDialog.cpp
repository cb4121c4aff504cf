/*
 * Turns the ship's hydrostatic table into the dialog's lists, computed values, grid and curve.
 * Every function reads the same table. Its headings are 1-based: slot 0 of LayerHeads and ColHeads
 * is skipped. Values is indexed by layer, then column, then row. HydroDialogCalc produces the
 * values that HydroDialogGrid later puts in its "Result" row, and both lookup functions share the
 * caller's TableLookupState. Only LCB and LCF cells are converted, to the displayed longitudinal
 * convention.
 */
#include "app/forms/HydroTableDialog.h"

#include <algorithm>
#include <cmath>

#include "calc/FloatingPosition.h"
#include "model/ShipConventions.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

bool IsLongitudinal(const std::string& name) { return name == "LCB" || name == "LCF"; }

std::string Shown(const shipinfo_rec& ship, const std::string& name, Extended v) {
    return FormatFloat("0.000", IsLongitudinal(name) ? ToDisplayLong(ship, v) : v);
}

// Clamped by the heading count less one, because slot 0 is unused: a table declaring 5 layers with
// only 4 headings (slots 1 to 3) yields 3.
int LayerCount(const xyztable_rec& t) { return std::min<int>(t.LayerCount, int(t.LayerHeads.size()) - 1); }
int ColCount(const xyztable_rec& t) { return std::min<int>(t.ColCount, int(t.ColHeads.size()) - 1); }

}  // namespace

HydroDialogLists HydroDialogCreate(const shipinfo_rec& ship) {
    const xyztable_rec& t = ship.ShipTables.HydroTable();
    HydroDialogLists l;
    const int layers = LayerCount(t);
    // Two or more layers give a choosable trim list: numeric headings are shown with the display
    // trim sign, other headings as they are. One layer shows its heading raw and keeps the trim
    // controls disabled; none leaves the list empty.
    if (layers >= 2) {
        for (int i = 1; i <= layers; ++i) {
            Extended v = 0;
            const std::string h = t.LayerHeads[size_t(i)].str();
            l.TrimItems.push_back(TryTextToFloat(h, v) ? FormatFloat("0.000", ToDisplayTrim(ship, v)) : h);
        }
        l.TrimEnabled = true;
    } else if (layers == 1) {
        l.TrimItems.push_back(t.LayerHeads[1].str());
    }
    for (int c = 1; c <= ColCount(t); ++c) l.Items.push_back(t.ColHeads[size_t(c)].str());
    l.ItemEnabled = !l.Items.empty();
    // With items "DISP", "KMT" the index is 1, "KMT"; with one item it is 0; with none it stays -1
    // and the list is disabled.
    if (l.Items.size() >= 2) l.ItemIndex = 1;
    else if (!l.Items.empty()) l.ItemIndex = 0;
    return l;
}

std::vector<HydroDialogValue> HydroDialogCalc(const shipinfo_rec& ship, const HydroDialogInput& in,
                                              TableLookupState& tables) {
    const xyztable_rec& t = ship.ShipTables.HydroTable();
    const Extended trim = ToDisplayTrim(ship, in.Trim);  // the sign is its own inverse
    const std::string key = in.ByDraft ? "DRAFT" : "DISP";
    const Extended keyValue = in.ByDraft ? in.Draft : in.Disp;
    // The layer key is chosen from the trim in table sign, so the displayed trim is converted
    // before the lookup.
    const std::string layer = TrimLayerKey(t, trim);
    std::vector<HydroDialogValue> out;
    for (int c = 1; c <= ColCount(t); ++c) {
        HydroDialogValue v;
        v.Name = t.ColHeads[size_t(c)].str();
        // A failed lookup or a non-finite result shows as 0 rather than leaving the cell empty.
        if (!GetTableValue(t, v.Name, key, layer, keyValue, v.Value, true, true, tables) || !std::isfinite(v.Value))
            v.Value = 0;
        v.Shown = Shown(ship, v.Name, v.Value);
        out.push_back(std::move(v));
    }
    return out;
}

GridData HydroDialogGrid(const shipinfo_rec& ship, int layerIndex, const std::vector<HydroDialogValue>& results) {
    const xyztable_rec& t = ship.ShipTables.HydroTable();
    const int cols = ColCount(t);
    GridData grid;
    grid.FixedRows = 1;
    auto& g = grid.Cells;
    std::vector<std::string> head{"No"};
    for (int c = 1; c <= cols; ++c) head.push_back(t.ColHeads[size_t(c)].str());
    g.push_back(head);
    // An out-of-range layer gives only the header and "Result" rows, so the grid can be built
    // before a layer is chosen.
    const bool layerOk = layerIndex >= 1 && layerIndex <= LayerCount(t) && size_t(layerIndex) < t.Values.size();
    if (layerOk) {
        const auto& layer = t.Values[size_t(layerIndex)];
        for (int r = 1; r <= t.RowCount; ++r) {
            std::vector<std::string> row{std::to_string(r)};
            for (int c = 1; c <= cols; ++c) {
                const bool have = size_t(c) < layer.size() && size_t(r) < layer[size_t(c)].size();
                // head[c] is the column heading because head[0] is "No"; a column or row missing
                // from Values gives an empty cell.
                row.push_back(have ? Shown(ship, head[size_t(c)], layer[size_t(c)][size_t(r)]) : std::string());
            }
            g.push_back(std::move(row));
        }
    }
    std::vector<std::string> last{"Result"};
    // Result c comes from results[c - 1] because results are 0-based; with no results yet every
    // cell is empty.
    for (int c = 1; c <= cols; ++c) last.push_back(size_t(c) <= results.size() ? results[size_t(c - 1)].Shown : "");
    g.push_back(std::move(last));
    return grid;
}

ChartData HydroDialogCurve(const shipinfo_rec& ship, const std::string& item, int layerIndex,
                           TableLookupState& tables) {
    const xyztable_rec& t = ship.ShipTables.HydroTable();
    ChartData h;
    h.Captions = {"Hydrostatic Curves [" + item + "]", "Maximum Values of " + item};
    int col = -1;
    for (int c = 1; c <= ColCount(t); ++c)
        if (t.ColHeads[size_t(c)].str() == item) col = c;
    if (col < 0 || layerIndex < 1 || layerIndex > LayerCount(t) || size_t(layerIndex) >= t.Values.size()) return h;
    const std::string layer = t.LayerHeads[size_t(layerIndex)].str();
    // The value axis limits come from the item's "MAX" and "MIN" rows on this layer, so the chart
    // does not rescale with the data.
    GetTableValue(t, item, "MAX", layer, 0, h.YMax, true, false, tables);
    GetTableValue(t, item, "MIN", layer, 0, h.YMin, true, false, tables);
    h.FixedRange = true;
    const auto& values = t.Values[size_t(layerIndex)];
    if (values.size() <= size_t(col)) return h;
    ChartSeries& curve = h.Curves.emplace_back();
    curve.Label = item;
    // Column 1 is the key; points stop at the shortest of the row count and the two columns.
    for (int r = 1; r <= t.RowCount && size_t(r) < values[1].size() && size_t(r) < values[size_t(col)].size(); ++r)
        curve.Points.push_back({double(values[1][size_t(r)]), double(values[size_t(col)][size_t(r)])});
    return h;
}

}  // namespace kv
