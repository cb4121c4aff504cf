// The input bar's "DW Constant" items: one per deadweight constant set, in
// list order ("USER INPUT" first), each captioned with the set's name; a
// click loads that set into the condition's constants.
#pragma once

#include <string>
#include <vector>

#include "app/EditCycle.h"
#include "model/kvGlobal.h"

namespace kv {

// The captions of the items, rebuilt at creation and after the deadweight
// constant dialog.
std::vector<std::string> ConstantSetItems(const KvState& state);

// A click on item `index`: the set's loads become the constant items of the
// condition, the condition is marked modified, the constant rows refreshed
// and the condition calculated. False (nothing changed) for an index outside
// the list.
bool LoadConstantSetItem(EditCycle& cycle, int index, const CycleRequest& request = {});

}  // namespace kv
