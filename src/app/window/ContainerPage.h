// The container page of the main window without its widgets: what the
// "Container Information" editor shows for the bay view's selection, the
// texts of its lists and remark box, and its "Load" and "Discharge" buttons,
// each ending in the editing cycle when the condition changed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/EditCycle.h"
#include "app/window/BaySlots.h"
#include "containers/ContainerEditor.h"
#include "containers/ContainerLoading.h"

namespace kv {

// The items of the remark kind box, by remark_kind.
const std::array<const char*, 6>& RemarkKindNames();

// A line of the bundle list ("12.500  TSTU1000001") and of the dangerous
// goods list ("3  1203  4.200  remark").
std::string BundleItemText(const bundle_rec& b);
std::string DgItemText(const dgitem_rec& d);

// The index of the choice whose text is `text` (trimmed), -1 for none.
int FindChoice(const std::vector<CodeChoice>& choices, const std::string& text);

// The positions of the selected slots (bars left out), in selection order.
std::vector<std::string> SelectedPositions(const BaySlotList& list, const std::vector<int>& selected);

// What the editor shows for the selection: the first selected slot with the
// container drawn in it. Nothing when no slot is selected.
std::optional<SlotDisplay> ShowSelection(const KvState& state, const BaySlotList& list,
                                         const std::vector<int>& selected);

// "Load": the editor's container into every position (nothing happens
// without one); when anything was loaded, the editing cycle runs.
LoadOutcome LoadIntoSelection(EditCycle& cycle, const CycleRequest& request, const ContainerEditor& editor,
                              const std::vector<std::string>& positions, MessageSink& messages);

// "Discharge" (and "Delete" on the container page): asks to confirm, then
// discharges top down and stops at the first container with another one
// above it. `asked` tells whether the question was confirmed (the view then
// drops its selection). The editing cycle runs when anything left.
DischargeOutcome DischargeSelection(EditCycle& cycle, const CycleRequest& request,
                                    const std::vector<std::string>& positions, MessageSink& messages,
                                    bool* confirmed = nullptr);

}  // namespace kv
