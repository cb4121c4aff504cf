/*
 * Fills the per-bay container summary and the per-hold bale summary that the calculation cycle
 * adds up, and maps longitudinal positions to the cargo holds of load group 1. HoldAtX finds the
 * hold enclosing a position, or the outermost hold past either end. NearestHold also gives the
 * closest hold in a gap. BuildBaleSummary relies on it so that every bale item's weight lands on
 * some summary item.
 */
#include "calc/CycleInputs.h"

#include <algorithm>

#include "containers/BayGeometry.h"

namespace kv {

void UpdateContainerItems(KvState& state) {
    // A negative bay count gives an empty summary.
    const int bays = std::max(0, state.ContInfo.bay_count);
    tanksummary_rec& sum = state.CalcData.Summaries[0];
    sum.Items.resize(size_t(bays));
    for (int b = 0; b < bays; ++b) {
        contweight_rec w;
        BuildBaySummary(state.ContInfo, state.LoadData, b, w, state.CalcData.Cont);
        TankResult& r = sum.Items[size_t(b)];
        // Each item is reset first, so fields the bay weight record does not supply, such as
        // level, volume and SG, stay zero.
        r = TankResult{};
        r.Weight = w.Weight;
        r.LCG = w.LCG;
        r.TCG = w.TCG;
        r.VCG = w.VCG;
        r.LMoment = w.LMom;
        r.TMoment = w.TMom;
        r.VMoment = w.VMom;
        r.FSM = 0;
    }
}

int HoldAtX(const tankgroup_rec& tanks, Extended x) {
    const auto& holds = tanks.Groups[1].Tanks;
    if (holds.empty()) return -1;
    for (size_t i = 0; i < holds.size(); ++i)
        if (holds[i].AftEnd <= x && x <= holds[i].ForeEnd) return int(i);
    // Both ends of every hold are scanned, so the outermost ends are found whichever end lies
    // further aft.
    int lowIndex = 0, highIndex = 0;
    Extended low = holds[0].AftEnd, high = holds[0].AftEnd;
    for (size_t i = 0; i < holds.size(); ++i)
        for (Extended e : {holds[i].AftEnd, holds[i].ForeEnd}) {
            if (e < low) low = e, lowIndex = int(i);
            if (e > high) high = e, highIndex = int(i);
        }
    // With holds at 20..30 and 34..50 m, x 10 gives the first and x 60 the second, while x 32 lies
    // in the gap and gives -1.
    if (x < low) return lowIndex;
    if (x > high) return highIndex;
    return -1;
}

int NearestHold(const tankgroup_rec& tanks, Extended x) {
    const int at = HoldAtX(tanks, x);
    if (at >= 0) return at;
    const auto& holds = tanks.Groups[1].Tanks;
    int best = -1;
    Extended bestGap = 0;
    for (size_t i = 0; i < holds.size(); ++i) {
        const Extended lo = std::min(holds[i].AftEnd, holds[i].ForeEnd), hi = std::max(holds[i].AftEnd, holds[i].ForeEnd);
        // The gap is the distance to the nearer end and zero inside the span. Strict less-than
        // keeps the first hold on ties: at x 32 both gaps are 2, so the first hold wins.
        const Extended gap = x < lo ? lo - x : x > hi ? x - hi : 0;
        if (best < 0 || gap < bestGap) best = int(i), bestGap = gap;
    }
    return best;
}

void BuildBaleSummary(const KvState& state, tanksummary_rec& summary) {
    const int items = std::max(0, state.ShipInfo.GroupCount[0]);
    summary.Items.resize(size_t(items));
    for (TankResult& r : summary.Items) r = TankResult{};
    if (items == 0) return;
    for (const balecargo_rec& b : state.LoadData.BaleList) {
        // Every item counts: one in a gap goes with the nearer hold, one
        // beyond the summary's items (or on a ship without holds) with the
        // last or the first item. The moments keep its own centre.
        const int h = std::clamp(NearestHold(state.TankGroup, b.LCG), 0, items - 1);
        TankResult& r = summary.Items[size_t(h)];
        r.Weight += b.Weight;
        r.LMoment += b.Weight * b.LCG;
        r.TMoment += b.Weight * b.TCG;
        r.VMoment += b.Weight * b.VCG;
        // The centre is recomputed after every item from the running moments; a zero total weight
        // leaves the previous centre.
        if (r.Weight != 0) {
            r.LCG = r.LMoment / r.Weight;
            r.TCG = r.TMoment / r.Weight;
            r.VCG = r.VMoment / r.Weight;
        }
        r.FSM = 0;
    }
}

}  // namespace kv
