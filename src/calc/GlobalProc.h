// The calculation cycle, CalculateAll: run by the editing cycle
// (app/EditCycle) after every change of the condition.
#pragma once

#include "model/kvGlobal.h"

namespace kv {

// The steps of the cycle in their order, for timing; the editing cycle adds
// the results it was asked for and the warnings.
enum class CycleStep {
    StrengthPreparation,  // strength stations, intervals and the lightweight spread
    Summaries,            // group, container and panel totals, lightship, displacement, centres
    FloatingPosition,     // trim search, hydrostatics, drafts and marks
    GMAndHeel,            // propeller immersion, GM, heel, side drafts
    FlagsAndVisibility,   // hold drafts and masses, hold mass check, hold flags, blind distance
    Stability,            // intact stability and its criteria
    Grain,
    Strength,
    Torsion,
    Flooding,
    Requested,  // torsion, grain and flooded holds asked for beyond the result pages
    Warnings,   // limits and warning messages
    Count
};
const char* CycleStepName(CycleStep step);

// Told when each step of a cycle has ended (used by the benchmark).
class CycleProbe {
public:
    virtual ~CycleProbe() = default;
    virtual void StepDone(CycleStep step) = 0;
};

void CalculateAll(KvState& state);
void CalculateAll(KvState& state, CycleProbe* probe);

}  // namespace kv
