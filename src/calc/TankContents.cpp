/*
 * Turns each tank, hold and constant item's loading record into its result: the volume is capped
 * at capacity, the level comes from the tank tables (through the trim and heel sounding
 * corrections the ship options switch on), and then weight, centres and free-surface moment
 * follow. Volume from level runs through HoldVolume or TankVolume by correction method. Level from
 * volume either reads a table in reverse or calls SolveTankLevel, which calls TankVolumeFromLevel
 * again and again. UpdateTankItem clears a result, keeping only its sensor state, refills it and
 * finishes with UpdateTankCentres, which can write table centres back into the record.
 */
#include "calc/TankContents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "model/ShipConventions.h"
#include "numerics/FiniteNumber.h"
#include "numerics/Formats.h"
#include "numerics/TableLookup.h"

namespace kv {

namespace {

// Group 1 holds use hold capacity and the grain table; group 8 items copy their values from the
// record and have no tables.
constexpr int HoldGroup = 1;
constexpr int ConstantGroup = 8;

// Bounds-checked access: nullptr for a group outside [0, LoadGroupCount), a negative tank or a
// tank past the group's list.
const tank_rec* TankOf(const KvState& s, int group, int tank) {
    if (group < 0 || group >= LoadGroupCount || tank < 0) return nullptr;
    const auto& tanks = s.TankGroup.Groups[size_t(group)].Tanks;
    return size_t(tank) < tanks.size() ? &tanks[size_t(tank)] : nullptr;
}

// Only groups LoadedGroupFirst..LoadedGroupLast have loading records; nullptr outside them or past
// the item list.
loadinfo_rec* LoadOf(KvState& s, int group, int tank) {
    if (group < LoadedGroupFirst || group > LoadedGroupLast || tank < 0) return nullptr;
    auto& items = s.LoadData.Loads[size_t(group)].Items;
    return size_t(tank) < items.size() ? &items[size_t(tank)] : nullptr;
}

const loadinfo_rec* LoadOf(const KvState& s, int group, int tank) {
    // Shares the bounds checks of the non-const overload; nothing is written through the pointer
    // here.
    return LoadOf(const_cast<KvState&>(s), group, tank);
}

int CargoTypeOf(const KvState& s, int hold) {
    const loadinfo_rec* rec = LoadOf(s, HoldGroup, hold);
    // A hold without a record counts as bale cargo, so it gets MaxVolume as capacity and no grain
    // table.
    return rec ? rec->CargoType : CargoBale;
}

bool IsGrain(int cargoType) { return cargoType == CargoTGrain || cargoType == CargoUGrain; }

// The method code of a correction option, or empty when it is off.
std::string CorrectionMethod(const KvState& s, int option) {
    if (!s.ShipInfo.OptionOn(option)) return {};
    const std::string t = Trimmed(s.ShipInfo.OptionText(option));
    // Callers test empty() for "off" and compare with "0", "1" and "2". " " matches none of these,
    // so TankVolume falls back to the base table, while HoldVolume and TankLevelFromVolume treat
    // it as a correction that is on.
    return t.empty() ? " " : t;  // " ": on, but without a code
}

// Lookup with the key held at the table ends on the only layer.
bool Lookup(KvState& s, const xyztable_rec& t, const std::string& result, const char* key, Extended x, Extended& v,
            bool report) {
    return GetTableValue(t, result, key, "", x, v, true, report, s.Tables);
}

// The column headed by a trim or heel value: interpolated between the
// neighbouring headings, held at the last one beyond them.
std::string Col(Extended x) { return FloatToStr(x); }

// Even-keel volume from the base table. Every corrected path falls back to it when its main table
// lookup fails.
Extended BaseVolume(KvState& s, const tank_rec& t, Extended level) {
    Extended v = 0;
    Lookup(s, t.TkTables[TkBase], "VOLUME", "LEVEL", level, v, true);
    return v;
}

Extended HoldVolume(KvState& s, int hold, const tank_rec& t, Extended h, Extended trim, Extended heel) {
    // Hold tables are keyed by ullage, not sounding: MaxLevel 12 m and level 3 m give an ullage of
    // 9 m.
    const Extended u = t.MaxLevel - h;
    // Grain holds read their grain table by ullage, whatever the correction option, trim or heel.
    if (IsGrain(CargoTypeOf(s, hold))) {
        Extended v = 0;
        Lookup(s, t.OptTables[0], "VOLUME", "ULLAGE", u, v, true);
        return v;
    }
    const std::string method = CorrectionMethod(s, HoldCorrectionOption);
    if (method.empty()) return BaseVolume(s, t, h);
    Extended v = 0;
    // Method "0": the trim table gives the volume in the column of the trim, and the heel table
    // gives a volume correction that is added to it.
    if (method == "0") {
        if (!Lookup(s, t.TkTables[TkUllageTrim], Col(trim), "ULLAGE", u, v, true)) return BaseVolume(s, t, h);
        Extended dv = 0;
        Lookup(s, t.TkTables[TkUllageHeel], Col(heel), "ULLAGE", u, dv, true);
        return v + dv;
    }
    // Any other code, " " included: the trim and heel tables give ullage corrections, divided by
    // 1000 before they are added. For example, ct 20 and ch -5 give u + 0.015, at which the trim
    // table's VOLUME column is read.
    Extended ct = 0, ch = 0;
    Lookup(s, t.TkTables[TkUllageCorr], Col(trim), "ULLAGE", u, ct, true);
    Lookup(s, t.TkTables[TkUllageHeel], Col(heel), "ULLAGE", u, ch, true);
    if (!Lookup(s, t.TkTables[TkUllageTrim], "VOLUME", "ULLAGE", u + (ct + ch) / 1000, v, true))
        return BaseVolume(s, t, h);
    return v;
}

// Tanks are keyed by sounding (the level itself) rather than ullage.
Extended TankVolume(KvState& s, const tank_rec& t, Extended h, Extended trim, Extended heel) {
    const std::string method = CorrectionMethod(s, TankCorrectionOption);
    Extended v = 0;
    if (method == "0") {
        if (!Lookup(s, t.TkTables[TkSoundTrim], Col(trim), "SOUND", h, v, true)) return BaseVolume(s, t, h);
        Extended dv = 0;
        Lookup(s, t.TkTables[TkSoundHeel], Col(heel), "SOUND", h, dv, true);
        return v + dv;
    }
    if (method == "1") {
        Extended ct = 0, ch = 0;
        Lookup(s, t.TkTables[TkSoundCorr], Col(trim), "SOUND", h, ct, true);
        Lookup(s, t.TkTables[TkSoundHeel], Col(heel), "SOUND", h, ch, true);
        if (!Lookup(s, t.TkTables[TkSoundTrim], "VOLUME", "SOUND", h + (ct + ch) / 1000, v, true))
            return BaseVolume(s, t, h);
        return v;
    }
    // Method "2" corrects only the sounding, by the heel table, and then reads the trim table in
    // the column of the trim.
    if (method == "2") {
        Extended ch = 0;
        Lookup(s, t.TkTables[TkSoundHeel], Col(heel), "SOUND", h, ch, true);
        if (!Lookup(s, t.TkTables[TkSoundTrim], Col(trim), "SOUND", h + ch / 1000, v, true))
            return BaseVolume(s, t, h);
        return v;
    }
    // Off, or a method code the program does not know: the even-keel table,
    // rather than a volume of 0 for every sounding.
    return BaseVolume(s, t, h);
}

// Free-surface moment of a liquid surface by the item's moment mode.
Extended ModeFSM(int mode, const TankResult& r, const tank_rec& t, Extended perUnitDensity) {
    // The share of the moment kept after the tank's reduction: a reduction of 0.25 keeps 0.75.
    const Extended keep = 1 - t.FSMReduction;
    switch (mode) {
        case MomentActual:
            // Table moment per unit density times SG. It is 0 when the tank is empty or at least
            // PressedFullPercent full.
            return (r.Weight > 0 && r.Percent < PressedFullPercent) ? perUnitDensity * r.SG * keep : 0;
        case MomentMaximum:
            // The tank's maximum moment at any fill, as long as it holds any weight.
            return r.Weight > 0 ? t.MaxFSM * r.SG * keep : 0;
        default:
            return 0;
    }
}

// Results are offset by one: group g goes to Summaries[g + 1]. The list grows to the group's tank
// count so that every valid tank has a slot.
TankResult* ResultOf(KvState& s, int group, int tank) {
    const tank_rec* t = TankOf(s, group, tank);
    if (!t || group < LoadedGroupFirst || group > LoadedGroupLast) return nullptr;
    auto& items = s.CalcData.Summaries[size_t(group) + 1].Items;
    const size_t n = s.TankGroup.Groups[size_t(group)].Tanks.size();
    if (items.size() < n) items.resize(n);
    return &items[size_t(tank)];
}

}  // namespace

// The stored correction times the sign SignOf gives for the ship's TrimSign.
Extended CorrectionTrim(const KvState& state) {
    return state.LoadData.TrimCorr * SignOf(state.ShipInfo.TrimSign);
}

Extended CorrectionHeel(const KvState& state) {
    return state.LoadData.HeelCorr * SignOf(state.ShipInfo.HeelSign);
}

Extended HoldCapacity(const KvState& state, int hold) {
    const tank_rec* t = TankOf(state, HoldGroup, hold);
    if (!t) return 0;
    switch (CargoTypeOf(state, hold)) {
        case CargoTGrain: return t->TrimmedVolume;
        case CargoUGrain: return t->UntrimmedVolume;
        default: return t->MaxVolume;
    }
}

Extended TankVolumeFromLevel(KvState& state, int group, int tank, Extended level, Extended trim, Extended heel) {
    // Group 0 and constants have no volume tables.
    if (group == ConstantGroup || group < HoldGroup) return 0;
    const tank_rec* t = TankOf(state, group, tank);
    if (!t) return 0;
    Extended v = group == HoldGroup ? HoldVolume(state, tank, *t, level, trim, heel)
                                    : TankVolume(state, *t, level, trim, heel);
    // Negative table values become 0, and anything above capacity is capped.
    if (v < 0) v = 0;
    const Extended cap = group == HoldGroup ? HoldCapacity(state, tank) : t->MaxVolume;
    return std::min(v, cap);
}

Extended SolveTankLevel(KvState& state, int group, int tank, Extended volume, Extended trim, Extended heel) {
    const tank_rec* t = TankOf(state, group, tank);
    if (!t) return 0;
    // A NaN volume is handed back as it is, before any comparison.
    if (!IsFiniteNumber(volume)) return volume;  // no level for a volume that is no number
    if (volume == 0) return 0;
    // At or above MaxVolume the search is skipped.
    if (volume >= t->MaxVolume) return t->MaxLevel;
    // Kept non-negative so that the bisection bracket [0, top] is valid.
    const Extended top = std::max<Extended>(t->MaxLevel, 0);
    // The residual is positive while the level is too low, since volume grows with level.
    auto f = [&](Extended h) { return volume - TankVolumeFromLevel(state, group, tank, h, trim, heel); };
    const Extended tol = 1e-4L;

    // The first probe is 1 m, or the top of a tank that is not that deep (a
    // probe above the table would only report an excursion of the search).
    Extended h0 = 0, h1 = std::min<Extended>(1.0L, top);
    Extended f0 = f(h0), f1 = f(h1);
    bool converged = false;
    for (int i = 0; i < 100; ++i) {
        // Secant step, the level where the line through (h0, f0) and (h1, f1) reaches zero. For
        // example, f0 = 50 at 0 m and f1 = 30 at 1 m give 2.5 m.
        Extended h2 = LinInterp(0, f0, h0, f1, h1);
        // A step that leaves the numbers starts again from the bottom.
        h2 = std::clamp<Extended>(IsFiniteNumber(h2) ? h2 : 0, 0, top);
        h0 = h1;
        f0 = f1;
        h1 = h2;
        f1 = f(h1);
        // The tolerance is on volume (m3), not on level.
        if (std::fabs(f1) < tol) {
            converged = true;
            break;
        }
        // The same volume twice (a flat stretch, or both probes held at an
        // end of the tank): the secant can only jump back and forth.
        if (f1 == f0) break;
    }
    if (converged) return h1;

    // The volume grows with the level: halve the bracket [0, top].
    Extended lo = 0, hi = top;
    // Bisection: a positive residual means the level is too low, so lo moves up. It stops after
    // 200 halvings or once the bracket is narrower than 1e-9 m.
    for (int i = 0; i < 200 && hi - lo > 1e-9L; ++i) {
        const Extended mid = (lo + hi) / 2;
        const Extended fm = f(mid);
        if (std::fabs(fm) < tol) return mid;
        if (fm > 0) lo = mid;
        else hi = mid;
    }
    // With neither search within tolerance, returns whichever of the bracket's top and the last
    // secant probe misses the volume by less.
    const Extended best = std::fabs(f(hi)) <= std::fabs(f1) ? hi : h1;
    return best;
}

// The argument order (trim, heel, volume) differs from SolveTankLevel's (volume, trim, heel).
Extended TankLevelFromVolume(KvState& state, int group, int tank, Extended trim, Extended heel, Extended volume) {
    if (group == ConstantGroup || group < HoldGroup) return 0;
    const tank_rec* t = TankOf(state, group, tank);
    if (!t) return 0;
    Extended level = 0;
    if (group == HoldGroup) {
        const int type = CargoTypeOf(state, tank);
        if (type == CargoTGrain) {
            Extended u = 0;
            // Trimmed grain: the grain table is read in reverse, volume to ullage, without
            // reporting out-of-range keys.
            Lookup(state, t->OptTables[0], "ULLAGE", "VOLUME", volume, u, false);
            return t->MaxLevel - u;
        }
        // Untrimmed grain counts as full to MaxLevel whatever the volume.
        if (type == CargoUGrain) return t->MaxLevel;
        if (!CorrectionMethod(state, HoldCorrectionOption).empty())
            return SolveTankLevel(state, group, tank, volume, trim, heel);
    } else if (!CorrectionMethod(state, TankCorrectionOption).empty()) {
        return SolveTankLevel(state, group, tank, volume, trim, heel);
    }
    // Uncorrected items read the base table in reverse.
    Lookup(state, t->TkTables[TkBase], "LEVEL", "VOLUME", volume, level, false);
    return level;
}

void UpdateTankCentres(KvState& state, tanksummary_rec& summary, int group, int tank, Extended volume) {
    const tank_rec* t = TankOf(state, group, tank);
    // An item past the summary list is left untouched.
    if (!t || tank < 0 || size_t(tank) >= summary.Items.size()) return;
    TankResult& r = summary.Items[size_t(tank)];
    loadinfo_rec* rec = LoadOf(state, group, tank);

    Extended lcg = 0, tcg = 0, vcg = 0, fsm = 0;
    const auto& base = t->TkTables[TkBase];
    Lookup(state, base, "LCG", "VOLUME", volume, lcg, false);
    Lookup(state, base, "TCG", "VOLUME", volume, tcg, false);
    Lookup(state, base, "VCG", "VOLUME", volume, vcg, false);
    Lookup(state, base, "FSM", "VOLUME", volume, fsm, false);

    // Manual centres need both CGMode 1 and a record. Without a record the table values stand.
    const bool manual = state.LoadData.CGMode == 1 && rec;
    if (manual) {
        lcg = rec->LCG;
        tcg = rec->TCG;
        vcg = rec->VCG;
    }
    r.LCG = lcg;
    r.TCG = tcg;
    r.VCG = vcg;

    // Without a record the moment mode is Actual. Non-hold groups count as liquid (CargoEBallast),
    // so they reach the free-surface branches.
    const int mode = rec ? rec->MomentMode : MomentActual;
    const int type = (group == HoldGroup && rec) ? rec->CargoType : CargoEBallast;
    if (group == HoldGroup && IsGrain(type)) {
        // Grain has no free surface; its heeling moment belongs to the grain
        // stability calculation and stays in the record.
        r.FSM = 0;
    } else if (group == HoldGroup && type != CargoEBallast) {
        // Bale and bulk cargo are solid: no free surface.
        r.FSM = 0;
    } else if (manual && mode == MomentActual) {
        // The entered moment (t.m) stands as it is.
        r.FSM = r.Weight > 0 ? rec->FSMValue : 0;
    } else {
        r.FSM = ModeFSM(mode, r, *t, fsm);
    }

    // Automatic mode writes the table values back. A grain hold's FSMValue keeps its own value, as
    // the comment above describes.
    if (rec && !manual) {
        rec->LCG = r.LCG;
        rec->TCG = r.TCG;
        rec->VCG = r.VCG;
        if (!(group == HoldGroup && IsGrain(type))) rec->FSMValue = r.FSM;
    }
    // Moments depend on Weight, which callers must set first.
    r.LMoment = r.Weight * r.LCG;
    r.TMoment = r.Weight * r.TCG;
    r.VMoment = r.Weight * r.VCG;
}

void UpdateTankItem(KvState& state, int group, int tank) {
    TankResult* r = ResultOf(state, group, tank);
    if (!r) return;
    // ResultOf succeeded, so TankOf cannot be null here.
    const tank_rec& t = *TankOf(state, group, tank);
    loadinfo_rec* rec = LoadOf(state, group, tank);
    // Saved before the reset, so that a sensor reading survives recomputation.
    const int32_t sensor = r->SensorState;
    const Extended measuredLevel = r->Level;
    *r = TankResult{};
    r->SensorState = sensor;
    // Without a record the result stays zeroed apart from its sensor state.
    if (!rec) return;

    // Constants take weight, centres and moment straight from the record.
    if (group == ConstantGroup) {
        r->Weight = rec->Weight;
        r->LCG = rec->LCG;
        r->TCG = rec->TCG;
        r->VCG = rec->VCG;
        r->FSM = rec->FSMValue;
        r->LMoment = r->Weight * r->LCG;
        r->TMoment = r->Weight * r->TCG;
        r->VMoment = r->Weight * r->VCG;
        return;
    }

    const Extended trim = CorrectionTrim(state), heel = CorrectionHeel(state);
    // A volume that is no number stays one (max keeps its first argument).
    Extended v = std::max<Extended>(rec->Volume, 0);
    if (group == HoldGroup) {
        const Extended c = HoldCapacity(state, tank);
        // Over-capacity volumes are capped in both the result and the record.
        if (CompareValues(">", v, c)) {
            v = c;
            rec->Volume = c;
        }
        // On line, with a sensor state other than 3, the measured level is kept instead of being
        // derived.
        const bool measured = state.OnlineMode && sensor != 3;
        r->Level = measured ? measuredLevel : TankLevelFromVolume(state, group, tank, trim, heel, v);
        // Shown against hold capacity. 99.95 rounds up to 100.
        r->CapacityPercent = c > 0 ? v / c * 100 : 0;
        if (r->CapacityPercent > 99.9L) r->CapacityPercent = 100;
    } else {
        r->Level = TankLevelFromVolume(state, group, tank, trim, heel, v);
    }
    r->Volume = v;
    // Against MaxVolume, which ModeFSM compares with PressedFullPercent.
    r->Percent = t.MaxVolume > 0 ? v / t.MaxVolume * 100 : 0;
    r->SG = rec->Density;
    r->Weight = v * r->SG;
    // Centres come last because they need Weight, Percent and SG.
    UpdateTankCentres(state, state.CalcData.Summaries[size_t(group) + 1], group, tank, v);
}

void UpdateAllTankItems(KvState& state) {
    for (int g = LoadedGroupFirst; g <= LoadedGroupLast; ++g) {
        const int n = int(state.TankGroup.Groups[size_t(g)].Tanks.size());
        for (int i = 0; i < n; ++i) UpdateTankItem(state, g, i);
    }
}

void SetSoundingCorrection(KvState& state, Extended trimCorr, Extended heelCorr) {
    // The soundings as they stand: the levels shown, or for items never
    // computed the level of their volume at the correction so far.
    const Extended oldTrim = CorrectionTrim(state), oldHeel = CorrectionHeel(state);
    // All levels of groups 1..7 are captured before the correction changes, so every sounding is
    // kept at its value under the old correction.
    std::array<std::vector<Extended>, LoadGroupCount> levels;
    for (int g = HoldGroup; g < ConstantGroup; ++g) {
        const auto& results = state.CalcData.Summaries[size_t(g) + 1].Items;
        const int n = int(state.TankGroup.Groups[size_t(g)].Tanks.size());
        for (int i = 0; i < n; ++i) {
            const loadinfo_rec* rec = LoadOf(state, g, i);
            Extended level = 0;
            // An item that already has a result keeps its shown level, which may be a measured
            // one.
            if (size_t(i) < results.size()) level = results[size_t(i)].Level;
            else if (rec) level = TankLevelFromVolume(state, g, i, oldTrim, oldHeel, rec->Volume);
            levels[size_t(g)].push_back(level);
        }
    }
    // Stored only after the capture, because the old levels depend on the old correction.
    state.LoadData.TrimCorr = trimCorr;
    state.LoadData.HeelCorr = heelCorr;
    const Extended trim = CorrectionTrim(state), heel = CorrectionHeel(state);
    for (int g = HoldGroup; g < ConstantGroup; ++g) {
        for (size_t i = 0; i < levels[size_t(g)].size(); ++i) {
            loadinfo_rec* rec = LoadOf(state, g, int(i));
            if (!rec) continue;
            // The volume is read again at the kept level under the new correction. UpdateTankItem
            // then derives the level back from that volume.
            rec->Volume = TankVolumeFromLevel(state, g, int(i), levels[size_t(g)][i], trim, heel);
            UpdateTankItem(state, g, int(i));
        }
    }
}

}  // namespace kv
