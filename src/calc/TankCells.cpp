/*
 * Turns text typed into the tank, cargo, constant and selected-tank grids into changes of the
 * loading records in KvState, and gives the next value of the mode and sensor cells on a double
 * click. Each edit first resolves the addressed item through FindItem, which pairs a tank record
 * with its loading record and copies its last computed result. EditNumeric then parses the text,
 * adds the shown value for a relative entry, converts to internal units, range-checks and applies
 * the value. Accept marks the condition modified and recomputes the item. The selected-tank grid
 * works on a SelectedTanks copy, and only ApplySelectedTanks or FillSelectedTanks write it back to
 * the records.
 */
#include "calc/TankCells.h"

#include <array>
#include <cmath>

#include "base/Text.h"
#include "calc/TankContents.h"
#include "model/CodeFiles.h"
#include "model/ShipConventions.h"
#include "model/UnitSettings.h"
#include "numerics/Formats.h"
#include "numerics/TableLookup.h"
#include "numerics/Units.h"

namespace kv {

namespace {

// Group 1 holds the cargo holds and group 8 the constants; the tank grid takes groups 2 to 7.
constexpr int HoldGroup = 1;
constexpr int ConstantGroup = 8;

// A text's index in this array is the mode number that MomentModeFromText returns and
// MomentModeText reads.
constexpr std::array<const char*, 3> MomentTexts{"Actual", "Maximum", "Zero"};
// A text's index in this array is the cargo type number that CargoTypeFromText returns and
// CargoTypeText reads.
constexpr std::array<const char*, 5> CargoTexts{"BALE", "BULK", "T_GRAIN", "U_GRAIN", "E.BALLAST"};

// The number in a cell text: false (refused silently) unless it passes the
// numeric test and reads as one number ("1 2" and a lone "E" pass the test).
bool ParseNumber(std::string_view text, Extended& v, bool& relative) {
    // A leading '+' or '-' always marks the entry as relative, so a negative value typed into a
    // relative column is taken as a decrease. For example, "-0.5" on a level of 3.0 gives 2.5.
    if (!IsNumericText(text)) return false;
    const std::string_view t = TrimmedView(text);
    if (!TryTextToFloat(t, v) || !std::isfinite(v)) return false;
    relative = !t.empty() && (t.front() == '+' || t.front() == '-');
    return true;
}

// Tank and Load point into vectors of the state, so an Item stays valid only while those vectors
// keep their size. Result is a copy of the computed values.
struct Item {
    tank_rec* Tank = nullptr;
    loadinfo_rec* Load = nullptr;
    TankResult Result;  // the current values (zeros before the first update)
};

// Both the tank list and the loading list must hold the index. The results are read from the
// summary at group + 1, and an item with no result there keeps the zeros of TankResult.
bool FindItem(KvState& s, int group, int index, Item& item) {
    if (group < LoadedGroupFirst || group > LoadedGroupLast || index < 0) return false;
    auto& tanks = s.TankGroup.Groups[size_t(group)].Tanks;
    auto& loads = s.LoadData.Loads[size_t(group)].Items;
    if (size_t(index) >= tanks.size() || size_t(index) >= loads.size()) return false;
    item.Tank = &tanks[size_t(index)];
    item.Load = &loads[size_t(index)];
    const auto& results = s.CalcData.Summaries[size_t(group) + 1].Items;
    if (size_t(index) < results.size()) item.Result = results[size_t(index)];
    return true;
}

// The message is shown only when a message sink exists, but RangeError is returned in either case.
CellResult RangeError(KvState& s) {
    if (s.Messages()) s.Messages()->ShowMessage(TankRangeMessage);
    return CellResult::RangeError;
}

// value in [lo, hi] with the tolerance of the limit checks
bool Within(Extended v, Extended lo, Extended hi) {
    return CompareValues(">=", v, lo) && CompareValues("<=", v, hi);
}

// The modified flag is set before the item is recomputed.
CellResult Accept(KvState& s, int group, int index) {
    s.ConditionModified = true;
    UpdateTankItem(s, group, index);
    return CellResult::Accepted;
}

// Columns shared by the tank and cargo grids, after the relative entry has
// been resolved and the value taken to internal units.
enum class Quantity { Level, Ullage, Volume, Percent, Density, Weight, LCG, TCG, VCG, Moment };

// Gives the current value in display units, so that a relative entry is added to what the grid
// shows. Ullage is capacity level minus level. Density, the centres and the moment give 0 and are
// never used as relative bases.
Extended CurrentShown(const KvState& s, const Item& it, Quantity q) {
    const UnitState& u = s.Units;
    const TankResult& r = it.Result;
    switch (q) {
        case Quantity::Level: return r.Level * u.Length();
        case Quantity::Ullage: return (it.Tank->MaxLevel - r.Level) * u.Length();
        case Quantity::Volume: return r.Volume * u.Volume();
        case Quantity::Percent: return r.Percent;
        case Quantity::Weight: return r.Weight * u.Weight();
        default: return 0;
    }
}

// The centres and the moment are absolute, so "-3.2" typed for TCG stores -3.2 rather than
// subtracting it.
bool Relative(Quantity q) {
    return q == Quantity::Level || q == Quantity::Ullage || q == Quantity::Volume || q == Quantity::Percent ||
           q == Quantity::Density || q == Quantity::Weight;
}

// Divides the display value by the unit factor. Longitudinal and transverse centres are then
// converted from the ship's display convention. Percent and Density are returned unchanged.
Extended ToInternal(const KvState& s, Quantity q, Extended v) {
    const UnitState& u = s.Units;
    switch (q) {
        case Quantity::Level:
        case Quantity::Ullage:
        case Quantity::VCG: return v / u.Length();
        case Quantity::Volume: return v / u.Volume();
        case Quantity::Weight: return v / u.Weight();
        case Quantity::LCG: return FromDisplayLong(s.ShipInfo, v / u.Length());
        case Quantity::TCG: return FromDisplayTrans(s.ShipInfo, v / u.Length());
        case Quantity::Moment: return v / (u.Weight() * u.Length());
        default: return v;
    }
}

// Checks the internal value and applies it to the loading record; false when
// the range check fails (nothing changed).
bool Apply(KvState& s, int group, int index, Item& it, Quantity q, Extended v) {
    // Every quantity with a range check ends up as a stored volume. The centres and the moment are
    // stored directly, with no range check.
    loadinfo_rec& rec = *it.Load;
    const tank_rec& t = *it.Tank;
    switch (q) {
        case Quantity::Level:
        case Quantity::Ullage: {
            if (!Within(v, 0, t.MaxLevel)) return false;
            // An ullage is measured down from the top. With MaxLevel 10 and ullage 3, the level is
            // 7, and its volume is taken at the correction trim and heel.
            const Extended level = q == Quantity::Level ? v : t.MaxLevel - v;
            rec.Volume = TankVolumeFromLevel(s, group, index, level, CorrectionTrim(s), CorrectionHeel(s));
            return true;
        }
        case Quantity::Volume:
            if (!Within(v, 0, t.MaxVolume)) return false;
            rec.Volume = v;
            return true;
        case Quantity::Percent:
            if (!Within(v, 0, 100)) return false;
            rec.Volume = v * t.MaxVolume / 100;
            return true;
        case Quantity::Weight:
            // The limit is capacity times the record's density. For example, 500 m3 at 0.9 allows
            // at most 450.
            if (!Within(v, 0, t.MaxVolume * rec.Density)) return false;
            // Without a density only an empty tank passes the check above.
            rec.Volume = rec.Density > 0 ? v / rec.Density : 0;
            return true;
        case Quantity::LCG: rec.LCG = v; return true;
        case Quantity::TCG: rec.TCG = v; return true;
        case Quantity::VCG: rec.VCG = v; return true;
        case Quantity::Moment: rec.FSMValue = v; return true;
        // EditTankCell handles density itself before this path, and EditCargoCell handles its
        // stowage factor the same way.
        case Quantity::Density: return false;  // checked by the grid's own rule
    }
    return false;
}

// The common path of a numeric cell: number test, relative entry, units,
// check, effect.
CellResult EditNumeric(KvState& s, int group, int index, Item& it, Quantity q, std::string_view text) {
    // EditNumeric does not call Accept; its callers do that only when the result is Accepted. The
    // relative base must be added before ToInternal, because CurrentShown gives display units.
    Extended v = 0;
    bool relative = false;
    if (!ParseNumber(text, v, relative)) return CellResult::Refused;
    if (relative && Relative(q)) v += CurrentShown(s, it, q);
    v = ToInternal(s, q, v);
    if (!Apply(s, group, index, it, q, v)) return RangeError(s);
    return CellResult::Accepted;
}

}  // namespace

// The text is trimmed and must match exactly, including case.
int MomentModeFromText(std::string_view text) {
    for (size_t i = 0; i < MomentTexts.size(); ++i)
        if (TrimmedView(text) == MomentTexts[i]) return int(i);
    return -1;
}

std::string MomentModeText(int mode) {
    return mode >= 0 && size_t(mode) < MomentTexts.size() ? MomentTexts[size_t(mode)] : "";
}

int CargoTypeFromText(std::string_view text) {
    for (size_t i = 0; i < CargoTexts.size(); ++i)
        if (TrimmedView(text) == CargoTexts[i]) return int(i);
    return -1;
}

std::string CargoTypeText(int type) {
    return type >= 0 && size_t(type) < CargoTexts.size() ? CargoTexts[size_t(type)] : "";
}

// CGMode 1 is the manual mode in which centres and FSM are typed.
bool TankCellEditable(const KvState& state, int column) {
    switch (column) {
        case TankColLevel: case TankColVolume: case TankColPercent: case TankColDensity: case TankColWeight:
            return true;
        case TankColLCG: case TankColTCG: case TankColVCG: case TankColFSM:
            return state.LoadData.CGMode == 1;
        default:
            return false;
    }
}

bool CargoCellEditable(const KvState& state, int hold, int column, bool holdCarriesBale) {
    if (holdCarriesBale) return false;
    const auto& loads = state.LoadData.Loads[HoldGroup].Items;
    // A hold index outside the loading list counts as bale, so its GHM and FSM stay locked.
    const int type = hold >= 0 && size_t(hold) < loads.size() ? loads[size_t(hold)].CargoType : CargoBale;
    const bool manual = state.LoadData.CGMode == 1;
    switch (column) {
        case CargoColType: case CargoColUllage: case CargoColLevel: case CargoColVolume: case CargoColPercent:
        case CargoColSF: case CargoColWeight:
            return true;
        case CargoColLCG: case CargoColTCG: case CargoColVCG:
            return manual;
        case CargoColGHM: case CargoColFSM:
            return manual && type != CargoBale;
        default:
            return false;
    }
}

// Relies on Weight, LCG, TCG, VCG and FSM being contiguous in ConstantGridColumn.
bool ConstantCellEditable(int column) { return column >= ConstColWeight && column <= ConstColFSM; }

// This function does not itself consult TankCellEditable; it accepts any column it maps.
CellResult EditTankCell(KvState& state, int group, int tank, int column, std::string_view text) {
    Item it;
    // Only tank groups 2 to 7 are taken here, even though FindItem would accept other loaded
    // groups.
    if (group < 2 || group > 7 || !FindItem(state, group, tank, it)) return CellResult::Refused;
    if (column == TankColSetFSM) {
        const int mode = MomentModeFromText(text);
        if (mode < 0) return RangeError(state);
        it.Load->MomentMode = mode;
        return Accept(state, group, tank);
    }
    Quantity q;
    switch (column) {
        case TankColLevel: q = Quantity::Level; break;
        case TankColVolume: q = Quantity::Volume; break;
        case TankColPercent: q = Quantity::Percent; break;
        case TankColWeight: q = Quantity::Weight; break;
        case TankColLCG: q = Quantity::LCG; break;
        case TankColTCG: q = Quantity::TCG; break;
        case TankColVCG: q = Quantity::VCG; break;
        case TankColFSM: q = Quantity::Moment; break;
        case TankColDensity: {
            Extended v = 0;
            bool relative = false;
            if (!ParseNumber(text, v, relative)) return CellResult::Refused;
            // A relative density is added to the computed SG. For example, 1.025 with "-0.025"
            // gives 1.0, which then has to lie in 0.5 to 1.5.
            if (relative) v += it.Result.SG;
            if (!Within(v, 0.5L, 1.5L)) return RangeError(state);
            it.Load->Density = v;
            return Accept(state, group, tank);
        }
        default: return CellResult::Refused;
    }
    const CellResult r = EditNumeric(state, group, tank, it, q, text);
    // A Refused or RangeError result passes through without marking the condition modified.
    return r == CellResult::Accepted ? Accept(state, group, tank) : r;
}

CellResult EditCargoCell(KvState& state, int hold, int column, std::string_view text) {
    Item it;
    if (!FindItem(state, HoldGroup, hold, it)) return CellResult::Refused;
    loadinfo_rec& rec = *it.Load;
    CellResult result = CellResult::Refused;
    switch (column) {
        case CargoColType: {
            const int type = CargoTypeFromText(text);
            if (type < 0) return RangeError(state);
            rec.CargoType = type;
            if (type == CargoUGrain) rec.Volume = it.Tank->UntrimmedVolume;
            // This returns before the rule at the end, so a hold set to U_GRAIN keeps that type,
            // with its volume set to the untrimmed volume.
            return Accept(state, HoldGroup, hold);
        }
        case CargoColSetGHM:
        case CargoColSetFSM: {
            // SET FSM is taken only for E.BALLAST holds, whereas SET GHM is taken for any type.
            if (column == CargoColSetFSM && rec.CargoType != CargoEBallast) return CellResult::Refused;
            const int mode = MomentModeFromText(text);
            if (mode < 0) return RangeError(state);
            rec.MomentMode = mode;
            result = CellResult::Accepted;
            break;
        }
        case CargoColSF: {
            Extended v = 0;
            bool relative = false;
            if (!ParseNumber(text, v, relative)) return CellResult::Refused;
            // The relative base is the current SG converted to the display form, either a stowage
            // factor or a density depending on the settings.
            if (relative) v += DensityToDisplay(state.Config, state.Units, it.Result.SG);
            // A zero is refused before it is converted into a density.
            if (v == 0) return RangeError(state);
            const Extended density = DensityFromDisplay(state.Config, state.Units, v);
            if (!Within(density, 0.1L, 20)) return RangeError(state);
            rec.Density = density;
            result = CellResult::Accepted;
            break;
        }
        default: {
            Quantity q;
            switch (column) {
                case CargoColUllage: q = Quantity::Ullage; break;
                case CargoColLevel: q = Quantity::Level; break;
                case CargoColVolume: q = Quantity::Volume; break;
                case CargoColPercent: q = Quantity::Percent; break;
                case CargoColWeight: q = Quantity::Weight; break;
                case CargoColLCG: q = Quantity::LCG; break;
                case CargoColTCG: q = Quantity::TCG; break;
                case CargoColVCG: q = Quantity::VCG; break;
                case CargoColGHM: case CargoColFSM: q = Quantity::Moment; break;
                default: return CellResult::Refused;
            }
            result = EditNumeric(state, HoldGroup, hold, it, q, text);
            // A failed edit returns here, before the type rule below, so it leaves a U_GRAIN hold
            // unchanged.
            if (result != CellResult::Accepted) return result;
        }
    }
    // A hold filled untrimmed is trimmed by any edit of its contents.
    if (rec.CargoType == CargoUGrain) rec.CargoType = CargoTGrain;
    return Accept(state, HoldGroup, hold);
}

// The lookup, the editability check and the parse all refuse silently. Only a negative weight
// gives a RangeError.
CellResult EditConstantCell(KvState& state, int item, int column, std::string_view text) {
    Item it;
    if (!FindItem(state, ConstantGroup, item, it)) return CellResult::Refused;
    loadinfo_rec& rec = *it.Load;
    Extended v = 0;
    bool relative = false;
    if (!ConstantCellEditable(column)) return CellResult::Refused;
    if (!ParseNumber(text, v, relative)) return CellResult::Refused;
    const UnitState& u = state.Units;
    switch (column) {
        case ConstColWeight:
            // Only Weight honours relative entry. The constant weight is stored directly in
            // rec.Weight, not derived from a volume.
            if (relative) v += it.Result.Weight * u.Weight();
            v /= u.Weight();
            // CompareValues keeps the tolerance of the limit checks, so a tiny negative rounding
            // value passes.
            if (!CompareValues(">=", v, 0)) return RangeError(state);
            rec.Weight = v;
            break;
        case ConstColLCG: rec.LCG = FromDisplayLong(state.ShipInfo, v / u.Length()); break;
        case ConstColTCG: rec.TCG = FromDisplayTrans(state.ShipInfo, v / u.Length()); break;
        case ConstColVCG: rec.VCG = v / u.Length(); break;
        case ConstColFSM: rec.FSMValue = v / (u.Weight() * u.Length()); break;
    }
    Accept(state, ConstantGroup, item);
    // After the item is recomputed, the "USER INPUT" set is rebuilt from the whole constant list.
    RefreshUserInputSet(state.DwcList, state.LoadData.Loads[ConstantGroup].Items);
    return CellResult::Accepted;
}

// Maximum and Zero both step to Actual, so a double click never yields Zero.
int NextMomentMode(int mode) { return mode == MomentActual ? MomentMaximum : MomentActual; }

// With 1 on-line the sequence is 1, 2, 3, 1; off-line it is 1, 3, 1. A 0 stays 0, and any unlisted
// value goes to 1.
int NextTankSensorState(int sensor, bool online) {
    switch (sensor) {
        case 0: return 0;
        case 1: return online ? 2 : 3;
        case 2: return 3;
        case 3: return 1;
        default: return 1;
    }
}

// A 0 stays 0. A 3 goes to 2 on-line or to 1 off-line. Every other value, 1 and 2 included, goes
// to 3.
int NextCargoSensorState(int sensor, bool online) {
    if (sensor == 0) return 0;
    if (sensor == 3) return online ? 2 : 1;
    return 3;
}

namespace {

// The density check of the selected-tank grid: holds 0.1 to 20 t/m3, tanks
// above 0 and at most 1.5.
bool SelectedDensityValid(int group, Extended d) {
    // Holds use the tolerant check at both ends; tanks need strictly more than 0 and use the
    // tolerance only at 1.5.
    if (group == HoldGroup) return Within(d, 0.1L, 20);
    return d > 0 && CompareValues("<=", d, 1.5L);
}

// The level, rate and weight follow from sel.Volume and sel.Density using the first selected tank.
// For example, 250 m3 in a 1000 m3 tank at 0.9 gives rate 25 and weight 225. The rate is 0 when
// the capacity is 0.
void RecomputeSelected(KvState& s, SelectedTanks& sel) {
    Item it;
    if (sel.Items.empty() || !FindItem(s, sel.Group, sel.Items[0], it)) return;
    sel.Level = TankLevelFromVolume(s, sel.Group, sel.Items[0], CorrectionTrim(s), CorrectionHeel(s), sel.Volume);
    sel.Rate = it.Tank->MaxVolume > 0 ? sel.Volume / it.Tank->MaxVolume * 100 : 0;
    sel.Weight = sel.Volume * sel.Density;
}

// A hold is skipped only when it is in group 1 and its index lies within holdCarriesBale with the
// flag set.
bool SkipBaleHold(KvState& s, int group, int index, const tank_rec& t, const std::vector<bool>& holdCarriesBale) {
    if (group != HoldGroup || index < 0 || size_t(index) >= holdCarriesBale.size() || !holdCarriesBale[size_t(index)])
        return false;
    if (s.Messages()) s.Messages()->ShowMessage(t.TankName.str() + "is already used for bale cargo");
    return true;
}

}  // namespace

void LoadSelectedTanks(KvState& state, SelectedTanks& sel) {
    // All rows are zeroed first, so an empty selection or a missing item shows zeros.
    sel.Level = sel.Volume = sel.Rate = sel.Density = sel.Weight = 0;
    Item it;
    if (sel.Items.empty() || !FindItem(state, sel.Group, sel.Items[0], it)) return;
    // Non-finite stored values are shown as 0 and not carried into the grid.
    sel.Volume = std::isfinite(it.Load->Volume) ? it.Load->Volume : 0;
    sel.Density = std::isfinite(it.Load->Density) ? it.Load->Density : 0;
    RecomputeSelected(state, sel);
}

// The relative flag is read but not used here, so "+2" sets 2.
CellResult EditSelectedTankCell(KvState& state, SelectedTanks& sel, int row, std::string_view text) {
    Item it;
    if (sel.Items.empty() || !FindItem(state, sel.Group, sel.Items[0], it)) return CellResult::Refused;
    Extended v = 0;
    bool relative = false;
    if (!ParseNumber(text, v, relative)) return CellResult::Refused;
    const bool several = sel.Items.size() > 1;
    // The text is parsed before this check, so an unreadable entry in a locked row still returns
    // Refused.
    if (several && row != SelRowRate && row != SelRowDensity) return CellResult::Refused;
    const UnitState& u = state.Units;
    const tank_rec& t = *it.Tank;
    switch (row) {
        case SelRowLevel:
            v /= u.Length();
            if (!Within(v, 0, t.MaxLevel)) return RangeError(state);
            sel.Volume = TankVolumeFromLevel(state, sel.Group, sel.Items[0], v, CorrectionTrim(state),
                                             CorrectionHeel(state));
            break;
        case SelRowVolume:
            v /= u.Volume();
            if (!Within(v, 0, t.MaxVolume)) return RangeError(state);
            sel.Volume = v;
            break;
        case SelRowRate:
            if (!Within(v, 0, 100)) return RangeError(state);
            sel.Rate = v;
            // With several tanks only Rate changes, because ApplySelectedTanks gives each tank the
            // rate of its own capacity.
            if (!several) sel.Volume = v * t.MaxVolume / 100;
            break;
        case SelRowDensity: {
            if (v == 0) return RangeError(state);
            // A hold's entry goes through the display conversion; a tank density is taken as
            // typed, in t/m3.
            const Extended d = sel.Group == HoldGroup ? DensityFromDisplay(state.Config, state.Units, v) : v;
            if (!SelectedDensityValid(sel.Group, d)) return RangeError(state);
            sel.Density = d;
            break;
        }
        case SelRowWeight:
            v /= u.Weight();
            // The limit uses the grid's density, not the record's.
            if (!Within(v, 0, t.MaxVolume * sel.Density)) return RangeError(state);
            // The weight the grid shows is volume x the grid's density, so the
            // volume follows from that same density.
            sel.Volume = sel.Density > 0 ? v / sel.Density : 0;
            break;
        default:
            return CellResult::Refused;
    }
    // With several tanks, Level and Volume keep their values and Weight is cleared.
    if (!several) RecomputeSelected(state, sel);
    else sel.Weight = 0;
    return CellResult::Accepted;
}

// Items that FindItem cannot resolve are skipped silently and not counted. For example, rate 50 on
// capacities of 200 and 80 gives 100 and 40.
int ApplySelectedTanks(KvState& state, const SelectedTanks& sel, const std::vector<bool>& holdCarriesBale) {
    int changed = 0;
    for (int index : sel.Items) {
        Item it;
        if (!FindItem(state, sel.Group, index, it)) continue;
        if (SkipBaleHold(state, sel.Group, index, *it.Tank, holdCarriesBale)) continue;
        it.Load->Volume = sel.Items.size() == 1 ? sel.Volume : sel.Rate * it.Tank->MaxVolume / 100;
        it.Load->Density = sel.Density;
        Accept(state, sel.Group, index);
        ++changed;
    }
    return changed;
}

// Only the volume changes; each item's density stays as it was.
int FillSelectedTanks(KvState& state, const SelectedTanks& sel, bool full, const std::vector<bool>& holdCarriesBale) {
    int changed = 0;
    for (int index : sel.Items) {
        Item it;
        if (!FindItem(state, sel.Group, index, it)) continue;
        if (SkipBaleHold(state, sel.Group, index, *it.Tank, holdCarriesBale)) continue;
        it.Load->Volume = full ? it.Tank->MaxVolume : 0;
        Accept(state, sel.Group, index);
        ++changed;
    }
    return changed;
}

}  // namespace kv
