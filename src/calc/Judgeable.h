// The second line behind the file readers: no verdict on a condition that
// cannot be judged. Every judgement flag is true only when this says the
// results it judges are sound, whatever the criteria themselves say.
#pragma once

#include <string>

#include "model/CalcData.h"
#include "model/kvGlobal.h"

namespace kv {

// Why the results in `c` of the condition in `state` carry no verdict, or
// empty when they can: the displacement must be positive and finite, every
// group total, centre, draft,
// hydrostatic particular, metacentric height and heel a finite number, and no
// tank of groups 2 to 7 may hold more than its capacity.
std::string WhyNotJudgeable(const KvState& state, const calcdata_rec& c);
inline bool Judgeable(const KvState& state, const calcdata_rec& c) { return WhyNotJudgeable(state, c).empty(); }

}  // namespace kv
