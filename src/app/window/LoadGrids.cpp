/*
 * Builds the display grids of the load groups from the condition state. Each group has a column
 * table giving heading, width and number format. CellOf computes each cell from the tank record,
 * the load record and the calculation result in display units, and RefreshRow writes its text,
 * colour, alignment and editability into GridData. SetupGrid makes the empty grid; LoadGrid fills
 * it row by row and, for constant items, adds the closing total rows. The text and colour tables
 * for sensor states, cargo types and bale levels are kept here too, along with the editability
 * test the editor uses.
 */
#include "app/window/LoadGrids.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "calc/BalePlacement.h"
#include "calc/CycleInputs.h"
#include "model/CodeFiles.h"
#include "model/ShipConventions.h"
#include "model/UnitSettings.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

// What a column's values are measured in: the unit its heading names and the
// display factor its values take.
enum class Quantity { None, Length, Volume, Weight, Moment, Density, StowageOrDensity };

// One grid column: its heading, its width in ColWidths, the quantity that names its heading unit,
// and the printf format for number cells.
struct Column {
    const char* Heading;
    int Width;
    Quantity Unit;
    const char* Format;  // nullptr: a text column
};

// Each entry's position is its column index. CellOf is called with the same index c, so the order
// has to match the BaleCol constants for headings and values to line up.
constexpr Column BaleColumns[] = {
    {"NO", 30, Quantity::None, "%.0f"},       {"Code", 60, Quantity::None, nullptr},
    {"Pos.X", 60, Quantity::Length, "%.3f"},  {"Pos.Y", 60, Quantity::Length, "%.3f"},
    {"Where", 60, Quantity::None, nullptr},   {"Weight", 60, Quantity::Weight, "%.3f"},
};

// The S.F heading becomes S.G, with MT/CuM as its unit, when the density setting shows no stowage
// factor.
constexpr Column CargoColumns[] = {
    {"NO", 30, Quantity::None, "%.0f"},
    {"Compartment name", 180, Quantity::None, nullptr},
    {"Capacity", 80, Quantity::Volume, "%.1f"},
    {"Online", 60, Quantity::None, nullptr},
    {"Type", 80, Quantity::None, nullptr},
    {"Ullage", 80, Quantity::Length, "%.3f"},
    {"Level", 80, Quantity::Length, "%.3f"},
    {"Volume", 80, Quantity::Volume, "%.2f"},
    {"Volume(%)", 80, Quantity::None, "%.3f"},
    {"S.F", 70, Quantity::StowageOrDensity, "%.4f"},
    {"Weight", 80, Quantity::Weight, "%.2f"},
    {"LCG", 70, Quantity::Length, "%.3f"},
    {"TCG", 70, Quantity::Length, "%.3f"},
    {"VCG", 70, Quantity::Length, "%.3f"},
    {"GHM", 70, Quantity::Moment, "%.3f"},
    {"SET GHM", 70, Quantity::None, nullptr},
    {"FSM", 70, Quantity::Moment, "%.2f"},
    {"SET FSM", 70, Quantity::None, nullptr},
};

// The same ordering rule as the bale table, against the TankCol constants.
constexpr Column TankColumns[] = {
    {"NO", 30, Quantity::None, "%.0f"},
    {"Compartment name", 180, Quantity::None, nullptr},
    {"Capacity", 80, Quantity::Volume, "%.1f"},
    {"Online", 60, Quantity::None, nullptr},
    {"Level", 80, Quantity::Length, "%.3f"},
    {"Volume", 80, Quantity::Volume, "%.2f"},
    {"Volume(%)", 80, Quantity::None, "%.3f"},
    {"Density", 80, Quantity::Density, "%.4f"},
    {"Weight", 80, Quantity::Weight, "%.2f"},
    {"LCG", 80, Quantity::Length, "%.3f"},
    {"TCG", 80, Quantity::Length, "%.3f"},
    {"VCG", 80, Quantity::Length, "%.3f"},
    {"FSM", 80, Quantity::Moment, "%.2f"},
    {"SET FSM", 60, Quantity::None, nullptr},
};

// Also gives the column layout of the closing total rows written by RefreshConstantTotals.
constexpr Column ConstantColumns[] = {
    {"NO", 30, Quantity::None, "%.0f"},        {"Constant Items", 180, Quantity::None, nullptr},
    {"Aft end", 80, Quantity::Length, "%.3f"}, {"Fore end", 80, Quantity::Length, "%.3f"},
    {"Weight", 80, Quantity::Weight, "%.2f"},  {"LCG", 80, Quantity::Length, "%.3f"},
    {"TCG", 80, Quantity::Length, "%.3f"},     {"VCG", 80, Quantity::Length, "%.3f"},
    {"FSM", 80, Quantity::Moment, "%.2f"},
};

struct ColumnSet {
    const Column* First;
    size_t Count;
};

// Every group other than bale, cargo and constant items gets the tank columns.
ColumnSet ColumnsOf(int group) {
    switch (group) {
        case BaleGroup: return {BaleColumns, std::size(BaleColumns)};
        case CargoGroup: return {CargoColumns, std::size(CargoColumns)};
        case ConstantItemsGroup: return {ConstantColumns, std::size(ConstantColumns)};
        default: return {TankColumns, std::size(TankColumns)};
    }
}

bool ValidGroup(int group) { return group >= BaleGroup && group <= ConstantItemsGroup; }

// Density settings 1 to 4 show stowage factors in the configured density unit; any other setting
// shows specific gravity.
bool ShowsStowageFactor(const KvState& s) { return s.Config.DensityUnit >= 1 && s.Config.DensityUnit <= 4; }

// Builds a heading of the name, then a line break and the unit in brackets. Example: a Moment
// column with unit names W and L gives FSM over [W-L]; a None column gives the name alone.
std::string HeadingText(const KvState& s, const Column& c) {
    const auto& n = s.Units.UnitNames;
    std::string head = c.Heading;
    std::string unit;
    switch (c.Unit) {
        case Quantity::None: break;
        case Quantity::Length: unit = n[UnitLength]; break;
        case Quantity::Volume: unit = n[UnitVolume]; break;
        case Quantity::Weight: unit = n[UnitWeight]; break;
        case Quantity::Moment: unit = n[UnitWeight] + "-" + n[UnitLength]; break;
        // Density columns keep the unit MT/CuM either way; only the heading switches to S.G.
        case Quantity::Density:
            if (!ShowsStowageFactor(s)) head = "S.G";
            unit = "MT/CuM";
            break;
        case Quantity::StowageOrDensity:
            if (ShowsStowageFactor(s)) {
                unit = n[UnitDensity];
            } else {
                head = "S.G";
                unit = "MT/CuM";
            }
            break;
    }
    return unit.empty() ? head : head + "\n[" + unit + "]";
}

// One cell: a number in display units (formatted by the column) or a text,
// with its colours.
struct Cell {
    // Set for number cells, which Shown formats and RefreshRow aligns right; text cells leave it
    // empty and use Text.
    std::optional<Extended> Value;
    std::string Text;
    int32_t Color = NoColor;
    int32_t TextColor = NoColor;
    bool Blocked = false;  // shows no value of its own ("Not Used"): takes no input

    static Cell Number(Extended v) {
        Cell c;
        c.Value = v;
        return c;
    }
    static Cell Word(std::string text) {
        Cell c;
        c.Text = std::move(text);
        return c;
    }
    // Blocked cells are refused by GridCellEditable and give no value text, so they are never
    // recorded for undo.
    static Cell NotUsed() {
        Cell c = Word(NotUsedText);
        c.Blocked = true;
        return c;
    }
};

// Results sit one slot past the load group; an item out of range gives null.
const TankResult* ResultOf(const KvState& s, int group, int item) {
    const auto& items = s.CalcData.Summaries[size_t(group) + 1].Items;
    return item >= 0 && size_t(item) < items.size() ? &items[size_t(item)] : nullptr;
}

const tank_rec* TankOf(const KvState& s, int group, int item) {
    const auto& tanks = s.TankGroup.Groups[size_t(group)].Tanks;
    return item >= 0 && size_t(item) < tanks.size() ? &tanks[size_t(item)] : nullptr;
}

const loadinfo_rec* LoadOf(const KvState& s, int group, int item) {
    if (group < LoadedGroupFirst || group > LoadedGroupLast) return nullptr;
    const auto& loads = s.LoadData.Loads[size_t(group)].Items;
    return item >= 0 && size_t(item) < loads.size() ? &loads[size_t(item)] : nullptr;
}

Cell Colored(Cell c, int32_t color) {
    c.Color = color;
    c.TextColor = ContrastTextColor(color);
    return c;
}


// The cells every tank-like row shares (groups 1 to 7), by quantity.
struct TankValues {
    // Holds references only, so it must not outlive the state and result it is built from. Each
    // getter converts a stored value by the unit factor; LCG and TCG also go through the ship's
    // display convention.
    const KvState& S;
    const tank_rec& T;
    const TankResult& R;
    Extended Lf() const { return S.Units.Length(); }
    Extended Level() const { return R.Level * Lf(); }
    Extended Volume() const { return R.Volume * S.Units.Volume(); }
    Extended Weight() const { return R.Weight * S.Units.Weight(); }
    Extended Lcg() const { return ToDisplayLong(S.ShipInfo, R.LCG) * Lf(); }
    Extended Tcg() const { return ToDisplayTrans(S.ShipInfo, R.TCG) * Lf(); }
    // Moments take weight times length: with factors 2 and 3, a stored 10 shows as 60.
    Extended Moment(Extended m) const { return m * S.Units.Weight() * Lf(); }
};

Cell TankCell(const KvState& s, int group, int item, int column) {
    const tank_rec* t = TankOf(s, group, item);
    const loadinfo_rec* rec = LoadOf(s, group, item);
    // Rows without a tank or load record show an empty cell: no value, no text, not blocked.
    if (!t || !rec) return {};
    // When the calculation has no entry for the item, the values come from a default-constructed
    // TankResult, so the row still shows its name and capacity.
    static const TankResult none;
    const TankResult* found = ResultOf(s, group, item);
    const TankValues v{s, *t, found ? *found : none};
    switch (column) {
        case TankColNo: return Cell::Number(item + 1);
        case TankColName: return Cell::Word(t->TankName.str());
        case TankColCapacity: return Cell::Number(t->MaxVolume * s.Units.Volume());
        case TankColOnline: return Colored(Cell::Word(SensorStateText(v.R.SensorState)), SensorStateColor(v.R.SensorState));
        case TankColLevel: return Cell::Number(v.Level());
        case TankColVolume: return Cell::Number(v.Volume());
        case TankColPercent: return Cell::Number(v.R.Percent);
        case TankColDensity: return Cell::Number(v.R.SG);
        case TankColWeight: return Cell::Number(v.Weight());
        case TankColLCG: return Cell::Number(v.Lcg());
        case TankColTCG: return Cell::Number(v.Tcg());
        case TankColVCG: return Cell::Number(v.R.VCG * v.Lf());
        case TankColFSM: return Cell::Number(v.Moment(v.R.FSM));
        case TankColSetFSM: return Cell::Word(MomentModeText(rec->MomentMode));
        default: return {};
    }
}

// The grain values of a hold as the grain stability calculation left them.
const graincompartment_rec* GrainOf(const KvState& s, int hold) {
    // Null until the grain calculation has run (Computed), or when the hold has no compartment
    // entry.
    const grainsummary_rec& g = s.CalcData.Grain;
    return g.Computed && hold >= 0 && size_t(hold) < g.Compartments.size() ? &g.Compartments[size_t(hold)] : nullptr;
}

Cell CargoCell(const KvState& s, int hold, int column) {
    const tank_rec* t = TankOf(s, CargoGroup, hold);
    const loadinfo_rec* rec = LoadOf(s, CargoGroup, hold);
    if (!t || !rec) return {};
    static const TankResult none;
    const TankResult* found = ResultOf(s, CargoGroup, hold);
    const TankValues v{s, *t, found ? *found : none};
    const int type = rec->CargoType;
    // The cargo type decides which moment cells apply: grain rows show GHM and its mode, ballast
    // rows FSM and its mode, and every other type shows Not Used there.
    const bool grain = type == CargoTGrain || type == CargoUGrain;
    const bool ballast = type == CargoEBallast;
    switch (column) {
        case CargoColNo: return Cell::Number(hold + 1);
        case CargoColName: return Cell::Word(t->TankName.str());
        case CargoColCapacity: return Cell::Number(t->MaxVolume * s.Units.Volume());
        case CargoColOnline: return Colored(Cell::Word(SensorStateText(v.R.SensorState)), SensorStateColor(v.R.SensorState));
        case CargoColType: return Colored(Cell::Word(CargoTypeText(type)), CargoTypeColor(s, type));
        // Ullage is the distance from the level to the top. Example: MaxLevel 20 and level 12.5
        // give 7.5 times the length factor.
        case CargoColUllage: return Cell::Number((t->MaxLevel - v.R.Level) * v.Lf());
        case CargoColLevel: return Cell::Number(v.Level());
        case CargoColVolume: return Cell::Number(v.Volume());
        case CargoColPercent: return Cell::Number(v.R.Percent);
        case CargoColSF: return Cell::Number(DensityToDisplay(s.Config, s.Units, v.R.SG));
        case CargoColWeight: return Cell::Number(v.Weight());
        case CargoColLCG: return Cell::Number(v.Lcg());
        case CargoColTCG: return Cell::Number(v.Tcg());
        case CargoColVCG: {
            // Grain holds take the grain calculation's VCG when it exists, and the tank result's
            // otherwise.
            const graincompartment_rec* g = grain ? GrainOf(s, hold) : nullptr;
            return Cell::Number((g ? g->VCG : v.R.VCG) * v.Lf());
        }
        case CargoColGHM: {
            if (!grain) return Cell::NotUsed();
            const graincompartment_rec* g = GrainOf(s, hold);
            // A grain hold before the grain calculation shows an empty cell rather than a blocked
            // Not Used one.
            return g ? Cell::Number(v.Moment(g->HeelingMoment)) : Cell{};
        }
        case CargoColSetGHM: return grain ? Cell::Word(MomentModeText(rec->MomentMode)) : Cell::NotUsed();
        case CargoColFSM: return ballast ? Cell::Number(v.Moment(v.R.FSM)) : Cell::NotUsed();
        case CargoColSetFSM: return ballast ? Cell::Word(MomentModeText(rec->MomentMode)) : Cell::NotUsed();
        default: return {};
    }
}

Cell ConstantCell(const KvState& s, int item, int column) {
    const tank_rec* t = TankOf(s, ConstantItemsGroup, item);
    if (!t || !LoadOf(s, ConstantItemsGroup, item)) return {};
    static const TankResult none;
    const TankResult* found = ResultOf(s, ConstantItemsGroup, item);
    const TankValues v{s, *t, found ? *found : none};
    switch (column) {
        case ConstColNo: return Cell::Number(item + 1);
        case ConstColName: return Cell::Word(t->TankName.str());
        // The ends come from the tank record rather than the result, through the same longitudinal
        // display convention as LCG.
        case ConstColAftEnd: return Cell::Number(ToDisplayLong(s.ShipInfo, t->AftEnd) * v.Lf());
        case ConstColForeEnd: return Cell::Number(ToDisplayLong(s.ShipInfo, t->ForeEnd) * v.Lf());
        case ConstColWeight: return Cell::Number(v.Weight());
        case ConstColLCG: return Cell::Number(v.Lcg());
        case ConstColTCG: return Cell::Number(v.Tcg());
        case ConstColVCG: return Cell::Number(v.R.VCG * v.Lf());
        case ConstColFSM: return Cell::Number(v.Moment(v.R.FSM));
        default: return {};
    }
}

Cell BaleCell(const KvState& s, int item, int column) {
    const auto& list = s.LoadData.BaleList;
    // The new-item row lies beyond the list, so all of its cells come out empty.
    if (item < 0 || size_t(item) >= list.size()) return {};
    const balecargo_rec& b = list[size_t(item)];
    const Extended lf = s.Units.Length();
    switch (column) {
        case BaleColNo: return Cell::Number(item + 1);
        case BaleColCode: return Cell::Word(b.CargoCode.str());
        case BaleColPosX: return Cell::Number(ToDisplayLong(s.ShipInfo, b.PosX) * lf);
        case BaleColPosY: return Cell::Number(ToDisplayTrans(s.ShipInfo, b.PosY) * lf);
        case BaleColWhere: return Cell::Word(BaleLevelText(b.Where));
        case BaleColWeight: return Cell::Number(b.Weight * s.Units.Weight());
        default: return {};
    }
}

Cell CellOf(const KvState& s, int group, int item, int column) {
    switch (group) {
        case BaleGroup: return BaleCell(s, item, column);
        case CargoGroup: return CargoCell(s, item, column);
        case ConstantItemsGroup: return ConstantCell(s, item, column);
        default: return TankCell(s, group, item, column);
    }
}

bool RuleEditable(const KvState& s, int group, int item, int column) {
    switch (group) {
        // Bale cells pass here; the placement rules of the bale commands judge the value later.
        case BaleGroup: return column != BaleColNo;  // through the placement rules
        case CargoGroup: return CargoCellEditable(s, item, column, HoldCarriesBale(s, item));
        case ConstantItemsGroup: return ConstantCellEditable(column);
        default: return TankCellEditable(s, column);
    }
}

std::string Shown(const Cell& c, const Column& col) {
    if (!c.Value) return c.Text;
    // A number cell in a column without a format falls back to three decimals; text cells show
    // their text.
    return FormatC(col.Format ? col.Format : "%.3f", *c.Value);
}

void PutRow(GridData& grid, size_t row, const std::vector<std::string>& texts) {
    // Rows past the grid are ignored and extra texts are dropped, so a grid with fewer rows or
    // columns is left as it is.
    if (row >= grid.Cells.size()) return;
    auto& cells = grid.Cells[row];
    for (size_t c = 0; c < cells.size() && c < texts.size(); ++c) cells[c] = texts[c];
}

}  // namespace

int32_t CargoTypeColor(const KvState& s, int type) {
    switch (type) {
        case CargoBale: return ColorNavy;
        case CargoBulk: return ColorTeal;
        case CargoTGrain:
        case CargoUGrain: return ColorOlive;
        case CargoEBallast: return s.Config.TankColors[0];  // the ballast colour
        default: return NoColor;
    }
}

std::string SensorStateText(int sensor) {
    static const std::array<const char*, 5> texts{"NoSensor", "Offline", "Online", "Manual", "Error"};
    // Sensor states 0 to 4 map to these texts; any other number gives an empty text.
    return sensor >= 0 && size_t(sensor) < texts.size() ? texts[size_t(sensor)] : "";
}

int32_t SensorStateColor(int sensor) {
    static const std::array<int32_t, 5> colors{ColorButtonFace, ColorGrey, ColorGreen, ColorYellow, ColorRed};
    // The same indices pick the cell colour; any other number gives NoColor.
    return sensor >= 0 && size_t(sensor) < colors.size() ? colors[size_t(sensor)] : NoColor;
}

namespace {
// One table serves both directions, so a text shown in the Where cell converts back to the same
// level.
constexpr std::array<std::pair<int, const char*>, 5> BaleLevelTexts{{
    {BaleOnDeck, "ON DECK"}, {BaleInHold, "IN HOLD"}, {Bale1stTD, "1ST T/D"}, {Bale2ndTD, "2ND T/D"},
    {BaleBottom, "BOTTM"},
}};
}  // namespace

std::string BaleLevelText(int where) {
    for (const auto& [level, text] : BaleLevelTexts)
        if (level == where) return text;
    return "";
}

int BaleLevelFromText(const std::string& text) {
    for (const auto& [level, t] : BaleLevelTexts)
        if (text == t) return level;
    // Matching is exact; any other text gives -1, which ApplyBale refuses after trimming the typed
    // text.
    return -1;
}

std::vector<std::string> BaleLevelChoices(const KvState& state, int item) {
    // On deck and in hold are always offered. Tween-deck levels are added only with the tween-deck
    // panel option on, and only for an item whose LCG lies in a hold.
    std::vector<std::string> out = {BaleLevelText(BaleOnDeck), BaleLevelText(BaleInHold)};
    const auto& list = state.LoadData.BaleList;
    if (item < 0 || size_t(item) >= list.size() || !state.ShipInfo.OptionOn(OptionTweenDeckPanels)) return out;
    const int h = HoldAtX(state.TankGroup, list[size_t(item)].LCG);
    if (h < 0) return out;
    const tank_rec& hold = state.TankGroup.Groups[1].Tanks[size_t(h)];
    bool first = false, second = false;
    for (const panel_rec& p : state.PanelList) {
        // Only panels whose lcg falls inside the hold, ends included, count; positions 41 to 54
        // offer the first tween deck, and 61 to 74 the second.
        if (p.lcg < hold.AftEnd || p.lcg > hold.ForeEnd) continue;
        first |= p.position >= 41 && p.position <= 54;
        second |= p.position >= 61 && p.position <= 74;
    }
    if (first) out.push_back(BaleLevelText(Bale1stTD));
    if (second) out.push_back(BaleLevelText(Bale2ndTD));
    return out;
}

std::vector<std::string> BaleCodeChoices(const KvState& state) {
    std::vector<std::string> out;
    for (const cargocode_rec& c : state.CargoCodeList) out.push_back(c.Code.str());
    return out;
}

bool HoldCarriesBale(const KvState& state, int hold) {
    const TankResult* r = ResultOf(state, BaleGroup, hold);
    // The bale group's results are read by hold index: a hold carries bale cargo when its bale
    // result weighs more than zero; no result counts as none.
    return r && r->Weight > 0;
}

int GridItemCount(const KvState& state, int group) {
    if (group == BaleGroup) return int(state.LoadData.BaleList.size());
    if (!ValidGroup(group)) return 0;
    // The smaller of the tank and load list sizes, so every counted row has both records that
    // TankOf and LoadOf need. Example: 12 tanks and 10 load items give 10 rows.
    return int(std::min(state.TankGroup.Groups[size_t(group)].Tanks.size(),
                        state.LoadData.Loads[size_t(group)].Items.size()));
}

bool GridCellEditable(const KvState& state, int group, int item, int column) {
    if (!ValidGroup(group) || item < 0 || item >= GridItemCount(state, group)) return false;
    if (column < 0 || size_t(column) >= ColumnsOf(group).Count) return false;
    // Both the blocked flag and the group's editing rules have to allow input; rows and columns
    // out of range are refused first.
    return !CellOf(state, group, item, column).Blocked && RuleEditable(state, group, item, column);
}

GridData SetupGrid(const KvState& state, int group) {
    GridData grid;
    if (!ValidGroup(group)) return grid;
    const ColumnSet cols = ColumnsOf(group);
    // Row 0 is the heading row; item i goes to row i + 1.
    grid.FixedRows = 1;
    std::vector<std::string> headings;
    for (size_t c = 0; c < cols.Count; ++c) {
        headings.push_back(HeadingText(state, cols.First[c]));
        grid.ColWidths.push_back(cols.First[c].Width);
    }
    int rows = GridItemCount(state, group);
    // Example: 4 bale items give 1 heading row, 4 item rows and 1 new-item row, 6 rows in all.
    if (group == BaleGroup) rows += 1;  // the row for a new item
    if (group == ConstantItemsGroup) rows += ClosingRowCount;
    grid.Cells.push_back(headings);
    // Resized after the headings, so each data row holds one empty text per column.
    grid.Cells.resize(size_t(rows) + 1, std::vector<std::string>(cols.Count));
    return grid;
}

void RefreshRow(const KvState& state, GridData& grid, int group, int item) {
    if (!ValidGroup(group) || item < 0 || item >= GridItemCount(state, group)) return;
    // Rows the grid does not have are skipped, so a grid set up before items were added is left as
    // it is.
    const size_t row = size_t(item) + 1;
    if (row >= grid.Cells.size()) return;
    const ColumnSet cols = ColumnsOf(group);
    for (size_t c = 0; c < cols.Count && c < grid.Cells[row].size(); ++c) {
        const Cell cell = CellOf(state, group, item, int(c));
        grid.Cells[row][c] = Shown(cell, cols.First[c]);
        CellStyle& style = grid.SetStyle(row, c);
        style.Color = cell.Color;
        style.TextColor = cell.TextColor;
        style.Align = cell.Value ? CellAlign::Right : CellAlign::Left;
        // The same two tests as GridCellEditable, so the grid offers input where the editor
        // accepts it.
        style.Editable = !cell.Blocked && RuleEditable(state, group, item, int(c));
    }
    // Bale rows offer drop-down choices: every cargo code, and the levels BaleLevelChoices allows
    // for that item.
    if (group == BaleGroup && BaleColWhere < grid.Cells[row].size()) {
        grid.SetStyle(row, BaleColCode).Choices = grid.AddChoiceList(BaleCodeChoices(state));
        grid.SetStyle(row, BaleColWhere).Choices = grid.AddChoiceList(BaleLevelChoices(state, item));
    }
}

void RefreshConstantTotals(const KvState& state, GridData& grid) {
    const int items = GridItemCount(state, ConstantItemsGroup);
    const auto& results = state.CalcData.Summaries[size_t(ConstantItemsGroup) + 1].Items;
    Extended w = 0, l = 0, t = 0, v = 0, fsm = 0;
    // Sums weights and weight moments over the items that have a result; FSM is a plain sum.
    for (int i = 0; i < items && size_t(i) < results.size(); ++i) {
        const TankResult& r = results[size_t(i)];
        w += r.Weight;
        l += r.Weight * r.LCG;
        t += r.Weight * r.TCG;
        v += r.Weight * r.VCG;
        fsm += r.FSM;
    }
    const shipinfo_rec& ship = state.ShipInfo;
    struct Totals {
        const char* Name;
        Extended W, L, T, V, Fsm;
    };
    // Centre of gravity as moment over weight, 0 when there is no weight. Example: 10 t at LCG 5
    // and 30 t at LCG 9 give 320 over 40, an LCG of 8.
    auto centre = [](Extended moment, Extended weight) { return weight != 0 ? moment / weight : 0; };
    const Extended lw = ship.LightWeight;
    // Lightship adds no FSM; the constant total adds the lightship's weight and moments to the
    // items' before dividing.
    const Totals rows[ClosingRowCount] = {
        {"DWC TOTAL", w, centre(l, w), centre(t, w), centre(v, w), fsm},
        {"LIGHTSHIP WEIGHT", lw, ship.LightLCG, ship.LightTCG, ship.LightVCG, 0},
        {"CONSTANT TOTAL", w + lw, centre(l + lw * ship.LightLCG, w + lw), centre(t + lw * ship.LightTCG, w + lw),
         centre(v + lw * ship.LightVCG, w + lw), fsm},
    };
    const Extended lf = state.Units.Length(), wf = state.Units.Weight();
    for (int k = 0; k < ClosingRowCount; ++k) {
        const Totals& r = rows[k];
        // The totals follow the item rows directly, in the rows SetupGrid added past the items.
        const size_t row = size_t(items) + 1 + size_t(k);
        // Nine texts in the order of the constant columns; the number and end columns stay blank.
        PutRow(grid, row,
               {"", r.Name, "", "", FormatC("%.2f", r.W * wf), FormatC("%.3f", ToDisplayLong(ship, r.L) * lf),
                FormatC("%.3f", ToDisplayTrans(ship, r.T) * lf), FormatC("%.3f", r.V * lf),
                FormatC("%.2f", r.Fsm * wf * lf)});
        if (row < grid.Cells.size())
            for (size_t c = 0; c < grid.Cells[row].size(); ++c)
                grid.SetStyle(row, c).Align = c == ConstColName ? CellAlign::Left : CellAlign::Right;
    }
}

GridData LoadGrid(const KvState& state, int group) {
    GridData grid = SetupGrid(state, group);
    const int items = GridItemCount(state, group);
    for (int i = 0; i < items; ++i) RefreshRow(state, grid, group, i);
    if (group == ConstantItemsGroup) RefreshConstantTotals(state, grid);
    // A code typed into the bale grid's last row adds an item.
    if (group == BaleGroup) {
        // items + 1 is the extra row SetupGrid added; its code cell is made editable with the code
        // choices, and its other cells keep default styles.
        CellStyle& code = grid.SetStyle(size_t(items) + 1, BaleColCode);
        code.Editable = true;
        code.Choices = grid.AddChoiceList(BaleCodeChoices(state));
    }
    return grid;
}

std::optional<std::string> CellValueText(const KvState& state, int group, int item, int column) {
    if (!ValidGroup(group) || item < 0 || item >= GridItemCount(state, group)) return std::nullopt;
    const Cell cell = CellOf(state, group, item, column);
    if (cell.Blocked) return std::nullopt;
    // Numbers come out through FloatToStr rather than the column format, so undo texts keep full
    // precision.
    if (cell.Value) return FloatToStr(*cell.Value);
    // An empty cell, including one in a column past the table, gives none, so no undo change is
    // recorded for it.
    if (cell.Text.empty()) return std::nullopt;
    return cell.Text;
}

GridData SelectedTankGrid(const KvState& state, const SelectedTanks& sel) {
    GridData grid;
    grid.ColWidths = {80, 80, 60};
    const auto& n = state.Units.UnitNames;
    // Only the cargo group shows stowage factors; other groups show the selection's density as it
    // is.
    const bool stowage = sel.Group == CargoGroup && ShowsStowageFactor(state);
    const Extended density = sel.Group == CargoGroup ? DensityToDisplay(state.Config, state.Units, sel.Density)
                                                     : sel.Density;
    const std::string densityUnit = stowage ? n[UnitDensity] : "MT/CuM";
    // Five rows of label, value and unit; only column 1 holds values.
    grid.Cells = {
        {"Level", FormatC("%.3f", sel.Level * state.Units.Length()), n[UnitLength]},
        {"Volume", FormatC("%.2f", sel.Volume * state.Units.Volume()), n[UnitVolume]},
        {"Vol.Rate", FormatC("%.3f", sel.Rate), "%"},
        {"Density", FormatC("%.4f", density), densityUnit},
        {"Weight", FormatC("%.2f", sel.Weight * state.Units.Weight()), n[UnitWeight]},
    };
    const bool several = sel.Items.size() > 1;
    for (size_t row = 0; row < grid.Cells.size(); ++row) {
        grid.SetStyle(row, 1).Align = CellAlign::Right;
        // With one selected item every row takes input; with several, only the rate and density
        // rows; with none, no row does.
        const bool rowTakesInput = !several || row == SelRowRate || row == SelRowDensity;
        grid.SetStyle(row, 1).Editable = !sel.Items.empty() && rowTakesInput;
    }
    return grid;
}

}  // namespace kv
