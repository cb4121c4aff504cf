// Bale cargo items after the cargo code list changed (the "Cargo Code"
// dialog's OK): an item takes its size and centre from its code, so a code
// whose length, width, height or centre changed moves the footprint, the
// centre of gravity and the height of whatever stands on the item.
#pragma once

#include <string>
#include <vector>

#include "model/kvGlobal.h"

namespace kv {

struct BaleRefit {
    std::vector<int> Changed;           // items whose stored values changed, ascending
    std::vector<std::string> Messages;  // items whose code is no longer in the list
};

// `before` is the cargo code list as it was. Every item whose code record
// changed in size or centre (or whose code was unknown before and is known
// now) takes its new centre, extents and footprint. An item standing on a
// changed item is set on it again (base height = the item under it plus its
// height, never below its own level's floor), level by level upwards, and
// the stacking links follow the new footprints. An item whose code was
// removed keeps its stored values and is reported. Colours and names change
// nothing stored with the condition.
BaleRefit RefitBaleItemsToCodes(KvState& state, const std::vector<cargocode_rec>& before);

}  // namespace kv
