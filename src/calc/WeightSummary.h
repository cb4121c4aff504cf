// The weight summary of the calculation cycle and the metacentric height
// and heel that follow from it, for the intact and the flooded condition.
#pragma once

#include "model/kvGlobal.h"

namespace kv {

// The weight summary of the cycle alone: group and container totals, tween
// deck panels, lightship, deadweight, displacement and the ship's centres.
// A zero displacement gives centres of 0.
void SumWeights(KvState& state);
// The same into another result record (the flooded condition).
void SumWeights(KvState& state, calcdata_rec& record);

// The displacement in sea water of 1.025 t/m3 of the hull volume that floats
// `mass` tonnes in the condition's water (a condition without a valid density
// is taken in sea water). The hull's tables (hydrostatics, cross curves, wind
// areas, flooding angles) are read by this value.
Extended SeaWaterDisplacement(const KvState& state, Extended mass);

// GM, heel and the side drafts from the totals and the hydrostatics. The
// heel is the small-angle list from the transverse moment; with a GM of
// exactly 0 (or a zero displacement) it is 0 without a transverse moment and
// 90 degrees towards the moment with one, and it never exceeds 90 degrees.
void MetacentricHeightAndHeel(KvState& state);
void MetacentricHeightAndHeel(KvState& state, calcdata_rec& record);

}  // namespace kv
