// What follows an EDI import: every tank item and the bale cargo summary
// brought up to date, then the editing cycle for the changed containers, so
// that the results and the warnings show what was imported.
#pragma once

#include "model/kvGlobal.h"

namespace kv {

void RecalculateAfterEdiImport(KvState& state);

}  // namespace kv
