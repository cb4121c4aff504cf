// The input grids of the main window as view data: the bale cargo grid
// (group 0), the cargo grid (group 1), the tank grid (groups 2 to 7), the
// constant grid (group 8) and the selected-tank grid of the plan view.
//
// A grid has one heading row (the unit in brackets on a second line), then
// one row per item of its group: item i is grid row i + 1. The bale cargo
// grid ends with one empty row for a new item, the constant grid with the
// three rows "DWC TOTAL", "LIGHTSHIP WEIGHT" and "CONSTANT TOTAL". Values
// are shown in the display units of the settings; CellStyle::Editable tells
// which cells take input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/window/WindowColors.h"
#include "calc/TankCells.h"
#include "model/ViewData.h"
#include "model/kvGlobal.h"

namespace kv {

constexpr int BaleGroup = 0;
constexpr int CargoGroup = 1;
constexpr int ConstantItemsGroup = 8;

// Columns of the bale cargo grid.
enum BaleGridColumn { BaleColNo, BaleColCode, BaleColPosX, BaleColPosY, BaleColWhere, BaleColWeight };

// The three closing rows of the constant grid, counted after the items.
enum ConstantClosingRow { ClosingDwcTotal, ClosingLightship, ClosingConstantTotal, ClosingRowCount };

// Colours of the grids (0xBBGGRR) beside the window's own (WindowColors.h).
inline constexpr int32_t ColorGrey = 0x808080;
inline constexpr int32_t ColorTeal = 0x808000;
inline constexpr int32_t ColorOlive = 0x008080;

inline constexpr const char* NotUsedText = "Not Used";

// The text of a sensor state (0 "NoSensor" .. 4 "Error") and its colour.
std::string SensorStateText(int sensor);
int32_t SensorStateColor(int sensor);
// The colour of a hold's cargo type: "BALE" navy, "BULK" teal, the grains
// olive, "E.BALLAST" the ballast colour.
int32_t CargoTypeColor(const KvState& s, int type);
// The text of a bale cargo level (Where) and back (-1 for another text).
std::string BaleLevelText(int where);
int BaleLevelFromText(const std::string& text);

// The levels the bale grid's "Where" offers for an item: "ON DECK",
// "IN HOLD" and, on a ship with tween deck panels, "1ST T/D" or "2ND T/D"
// where panels of that tween deck lie in the hold under the item.
std::vector<std::string> BaleLevelChoices(const KvState& state, int item);
// The codes the bale grid's "Code" offers: the cargo code list in order.
std::vector<std::string> BaleCodeChoices(const KvState& state);

// A hold of group 1 carries bale cargo: the bale cargo summary holds weight
// in it. Its row of the cargo grid takes no input.
bool HoldCarriesBale(const KvState& state, int hold);

// Number of item rows of a group's grid (the bale grid's empty last row and
// the constant grid's closing rows not counted).
int GridItemCount(const KvState& state, int group);

// Whether a cell of an item row takes input: the rules of calc/TankCells.h,
// never a cell that shows "Not Used", never the bale cargo grid (its items
// are placed and moved in the plan view).
bool GridCellEditable(const KvState& state, int group, int item, int column);

// Headings, widths and rows of the grid of a group (0 to 8), the cells empty.
GridData SetupGrid(const KvState& state, int group);
// One item row from the condition and the results (does nothing for a row
// the grid does not have).
void RefreshRow(const KvState& state, GridData& grid, int group, int item);
// The constant grid's three closing rows from the constants' summary and the
// lightship.
void RefreshConstantTotals(const KvState& state, GridData& grid);
// SetupGrid, every row and (group 8) the closing rows.
GridData LoadGrid(const KvState& state, int group);

// A cell as its full value (no rounding): the number in display units as
// FloatToStr writes it, or the text of a text cell; none for a cell without
// a value ("Not Used", names, the empty row). Undo keeps these texts.
std::optional<std::string> CellValueText(const KvState& state, int group, int item, int column);

// The selected-tank grid: one row per SelectedTankRow, columns caption,
// value and unit. The value cells take input as the plan view allows (all
// five rows with one tank, "Vol.Rate" and "Density" with several).
GridData SelectedTankGrid(const KvState& state, const SelectedTanks& selection);

}  // namespace kv
