// What follows an EDI import: every bay's container summary rebuilt from the
// imported containers, then the calculation cycle, so that the results show
// what was imported. The one place to change when the editing cycle takes
// over the calculation.
#pragma once

#include "model/kvGlobal.h"

namespace kv {

void RecalculateAfterEdiImport(KvState& state);

}  // namespace kv
