/*
 * Supplies the container page's list texts and handles its selection. It turns indices from the
 * bay view into slot positions or into the slot to show. Load and Discharge act on those positions
 * and run the editing cycle only when something changed. Each index taken from a selection is
 * range-checked against the slot list and the bay lists, and bar slots are skipped.
 */
#include "app/window/ContainerPage.h"

#include "base/Text.h"
#include "containers/SegregationRules.h"
#include "numerics/Formats.h"

namespace kv {

const std::array<const char*, 6>& RemarkKindNames() {
    // A static array, so the returned reference stays valid for the rest of the program; the order
    // follows the remark kind index.
    static const std::array<const char*, 6> names = {"Description of Goods",      "Handling Instructions",
                                                     "Container Loading Remarks", "Special instructions",
                                                     "General information",       "Mutually defined use"};
    return names;
}

std::string BundleItemText(const bundle_rec& b) {
    // The weight always has three decimals: 12.5 gives "12.500".
    return FormatFloat("0.000", b.weight) + "  " + b.container_id.str();
}

std::string DgItemText(const dgitem_rec& d) {
    std::string text = d.dg_class.str() + "  " + d.un_no.str() + "  " + FormatFloat("0.000", d.weight);
    // The remark and its two spaces are appended only when the remark is not empty.
    if (!d.remark.str().empty()) text += "  " + d.remark.str();
    return text;
}

int FindChoice(const std::vector<CodeChoice>& choices, const std::string& text) {
    // Only the searched text is trimmed; the choice texts must match it exactly.
    const std::string t = Trimmed(text);
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].Text == t) return int(i);
    return -1;
}

std::vector<std::string> SelectedPositions(const BaySlotList& list, const std::vector<int>& selected) {
    std::vector<std::string> out;
    for (int i : selected) {
        if (i < 0 || size_t(i) >= list.Slots.size()) continue;
        const BaySlot& s = list.Slots[size_t(i)];
        // Slots without a position are left out as well.
        if (!s.IsBar && !s.SlotPos.empty()) out.push_back(s.SlotPos);
    }
    return out;
}

std::optional<SlotDisplay> ShowSelection(const KvState& state, const BaySlotList& list,
                                         const std::vector<int>& selected) {
    // Returns at the first in-range slot that is not a bar, even when it holds no container; c
    // then stays null.
    for (int i : selected) {
        if (i < 0 || size_t(i) >= list.Slots.size()) continue;
        const BaySlot& s = list.Slots[size_t(i)];
        if (s.IsBar) continue;
        const container_rec* c = nullptr;
        if (s.ContBay >= 0 && size_t(s.ContBay) < state.LoadData.BayLists.size()) {
            const auto& bay = state.LoadData.BayLists[size_t(s.ContBay)];
            if (s.ContIndex >= 0 && size_t(s.ContIndex) < bay.size()) c = &bay[size_t(s.ContIndex)];
        }
        return ShowSlot(s.SlotPos, c, state.ContCodeList);
    }
    return std::nullopt;
}

LoadOutcome LoadIntoSelection(EditCycle& cycle, const CycleRequest& request, const ContainerEditor& editor,
                              const std::vector<std::string>& positions, MessageSink& messages) {
    // With no positions the outcome is empty, and neither the state nor the cycle is touched.
    if (positions.empty()) return {};
    KvState& state = cycle.State();
    const BayRelations bays(state.ContInfo, state.TankGroup);
    LoadOutcome out = LoadContainers(state, bays, editor, "", positions, messages);
    // The cycle runs only when at least one container was loaded.
    if (!out.loaded.empty()) cycle.ContainersEdited(request);
    return out;
}

DischargeOutcome DischargeSelection(EditCycle& cycle, const CycleRequest& request,
                                    const std::vector<std::string>& positions, MessageSink& messages,
                                    bool* confirmed) {
    // Set to false first, so the caller reads false on every early return.
    if (confirmed) *confirmed = false;
    if (positions.empty() || !ConfirmDischarge(messages)) return {};
    if (confirmed) *confirmed = true;
    DischargeOutcome out = DischargeContainers(cycle.State(), positions, messages, true);
    if (!out.discharged.empty()) cycle.ContainersEdited(request);
    return out;
}

}  // namespace kv
