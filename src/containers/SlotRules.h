// Rules between slots: which bays share stowage length (a 40-ft bay and its
// two 20-ft bays), which slots are blocked by such a bay, what stands above a
// container, and the top-down order in which containers leave.
#pragma once

#include <vector>

#include "containers/ContainerPositions.h"
#include "model/ContInfo.h"

namespace kv {

// True when a slot of bay `bay` (of bay kind `kind`) is blocked by the same
// slot of bay `other`: a kind-1 bay by the next bay, a kind-2 bay by the
// previous one, a kind-4 bay by both neighbours.
bool BlockedByBay(int kind, int bay, int other);
// True when the two bays share stowage length (either blocks the other, or
// they are one bay).
bool BaysOverlap(const continfo_rec& geo, int a, int b);

bool SlotOccupied(const continfo_rec& geo, const SlotRef& slot);
// True when the same section, row and tier slot of an overlapping bay holds a
// container, so that nothing can be placed in this one.
bool SlotBlocked(const continfo_rec& geo, const SlotRef& slot);
// True when a container stands above the slot in its vertical line: in a
// higher tier of the same section of this bay or an overlapping bay (a 20-ft
// box under a 40-ft box is not free), and for a hold slot also anywhere on
// deck over the same row label of those bays.
bool ContainerAbove(const continfo_rec& geo, const SlotRef& slot);

// Orders slots so that containers leave from the top: deck before hold,
// higher tiers before lower ones, then by bay and row.
void SortTopDown(std::vector<SlotRef>& slots);

}  // namespace kv
