// The intact stability step of the calculation cycle.
#pragma once

#include "model/kvGlobal.h"

namespace kv {

// Called by the cycle with TableRangeExceeded cleared just before: the
// righting-lever curve at the current trim, the weather criterion (option 6)
// and the criteria table with the stability judgement.
void RunStability(KvState& state);

}  // namespace kv
