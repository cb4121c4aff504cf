#include "containers/ContainerLoading.h"

#include <algorithm>

#include "containers/BayGeometry.h"
#include "containers/CheckDigit.h"
#include "containers/Segregation.h"
#include "containers/SlotRules.h"
#include "containers/LabelText.h"
#include "numerics/Formats.h"

namespace kv {

const char* const SkipNotASlot = "not a slot";
const char* const SkipBlocked = "blocked";
const char* const SkipSegregation = "refused by the segregation check";
const char* const SkipWeightLimit = "weight limit";
const char* const SkipContainerId = "container id";
const char* const SkipInvalidInput = "invalid input";
const char* const SkipNoContainer = "no container";
const char* const DischargeQuestion = "Seletecd Container will be discharge, Are you Sure?";
const char* const FlyingContainerMessage = "Please do not load Flying container!";

namespace {

bool IsFortyFootBay(const continfo_rec& geo, int bay) {
    return bay >= 0 && size_t(bay) < geo.bays.size() && Is40ftBayKind(geo.bays[size_t(bay)].bay_kind);
}

void MarkChanged(std::vector<int>& bays, int bay) {
    if (std::find(bays.begin(), bays.end(), bay) == bays.end()) bays.push_back(bay);
}

void FinishChange(KvState& state, const std::vector<int>& bays) {
    if (bays.empty()) return;
    for (int b : bays) UpdateBayGeometry(state.ContInfo, state.LoadData, b, state.Config.ContVCGPercent);
    state.ConditionModified = true;
}

void SkipAll(LoadOutcome& out, const std::vector<std::string>& positions, const char* reason) {
    for (const std::string& p : positions) out.skipped.push_back({p, reason});
}

}  // namespace

std::string WeightLimitQuestion(const KvState& state, bool fortyFoot) {
    const double limit = fortyFoot ? state.Config.MaxWeight40() : state.Config.MaxWeight20();
    return std::string("Container weight limit over! ") + (fortyFoot ? "40FT Container [" : "20FT Container [") +
           FormatFloat("0.0", Extended(limit) * state.Units.Weight()) + "] " + state.Units.UnitNames[UnitWeight] +
           "\n\rproceed anyway?";
}

LoadOutcome LoadContainers(KvState& state, const BayRelations& bays, const ContainerEditor& editor,
                           const std::string& isoCode, const std::vector<std::string>& positions,
                           MessageSink& messages) {
    LoadOutcome out;
    if (positions.empty()) return out;
    const std::optional<EditorValues> values = CheckEditor(editor, state.ContCodeList, messages);
    if (!values) {
        SkipAll(out, positions, SkipInvalidInput);
        return out;
    }
    const std::string id = TrimText(editor.ContID);
    if (!id.empty() && !IsoCheckDigitValid(id)) {
        const MsgAnswer a = messages.Ask(UncorrectIdQuestion, MsgButtons::YesNoCancel);
        if (a != MsgAnswer::Yes) {
            if (a == MsgAnswer::No) out.focus = EditorFocus::ContainerId;
            SkipAll(out, positions, SkipContainerId);
            return out;
        }
    }
    // The weight limit of each bay length among the slots, asked once.
    bool twenty = false, forty = false;
    for (const std::string& p : positions) {
        SlotRef s;
        if (ParsePosition(state.ContInfo, p, s) && s.bay >= 0)
            (IsFortyFootBay(state.ContInfo, s.bay) ? forty : twenty) = true;
    }
    for (bool fortyFoot : {false, true}) {
        if (!(fortyFoot ? forty : twenty)) continue;
        const double limit = fortyFoot ? state.Config.MaxWeight40() : state.Config.MaxWeight20();
        if (values->Weight <= limit) continue;
        const MsgAnswer a = messages.Ask(WeightLimitQuestion(state, fortyFoot), MsgButtons::YesNoCancel);
        if (a != MsgAnswer::Yes) {
            if (a == MsgAnswer::No) out.focus = EditorFocus::Weight;
            SkipAll(out, positions, SkipWeightLimit);
            return out;
        }
    }

    bool warned = false;
    for (const std::string& p : positions) {
        SlotRef s;
        if (!ParsePosition(state.ContInfo, p, s) || !s.Resolved() || size_t(s.bay) >= state.LoadData.BayLists.size()) {
            out.skipped.push_back({p, SkipNotASlot});
            continue;
        }
        if (SlotBlocked(state.ContInfo, s)) {
            out.skipped.push_back({p, SkipBlocked});
            continue;
        }
        container_rec c = BuildContainer(editor, *values, isoCode, state.ContInfo, s);
        auto& list = state.LoadData.BayLists[size_t(s.bay)];
        const int existing = FindContainer(state.ContInfo, state.LoadData, c.position.str()).second;
        std::vector<DgRef> unchecked;
        const std::vector<PlacementFinding> findings =
            FindPlacementConflicts(bays, state.ContInfo, state.LoadData, c, s, existing, &unchecked);
        if (!warned) {
            for (const DgRef& u : unchecked) messages.ShowMessage(UncheckedClassMessage(u));
            warned = true;
        }
        if (!ConfirmPlacement(findings, messages)) {
            out.skipped.push_back({p, SkipSegregation});
            continue;
        }
        if (existing >= 0)
            list[size_t(existing)] = std::move(c);
        else
            list.push_back(std::move(c));
        SlotCell(state.ContInfo, s)->state = 2;
        out.loaded.push_back(p);
        MarkChanged(out.changedBays, s.bay);
    }
    FinishChange(state, out.changedBays);
    return out;
}

bool ConfirmDischarge(MessageSink& messages) {
    return messages.Ask(DischargeQuestion, MsgButtons::YesNo) == MsgAnswer::Yes;
}

DischargeOutcome DischargeContainers(KvState& state, const std::vector<std::string>& positions,
                                     MessageSink& messages, bool stopAtRefusal) {
    DischargeOutcome out;
    std::vector<SlotRef> slots;
    for (const std::string& p : positions) {
        SlotRef s;
        if (!ParsePosition(state.ContInfo, p, s) || !s.Resolved()) {
            out.skipped.push_back({p, SkipNotASlot});
            continue;
        }
        if (!SlotOccupied(state.ContInfo, s)) {
            out.skipped.push_back({p, SkipNoContainer});
            continue;
        }
        if (std::find(slots.begin(), slots.end(), s) != slots.end()) continue;  // selected twice
        slots.push_back(s);
    }
    SortTopDown(slots);
    bool refusedOnce = false;
    for (size_t k = 0; k < slots.size(); ++k) {
        const SlotRef& s = slots[k];
        const std::string position = SlotPosition(state.ContInfo, s);
        if (refusedOnce && stopAtRefusal) {
            out.notHandled.push_back(position);
            continue;
        }
        if (ContainerAbove(state.ContInfo, s)) {
            if (!refusedOnce) messages.ShowMessage(FlyingContainerMessage);
            refusedOnce = true;
            out.refused.push_back({position, FlyingContainerMessage});
            continue;
        }
        const auto [bay, index] = FindContainer(state.ContInfo, state.LoadData, position);
        if (bay < 0) {
            out.skipped.push_back({position, SkipNoContainer});
            continue;
        }
        auto& list = state.LoadData.BayLists[size_t(bay)];
        list.erase(list.begin() + index);
        SlotCell(state.ContInfo, s)->state = 1;
        out.discharged.push_back(position);
        MarkChanged(out.changedBays, bay);
    }
    FinishChange(state, out.changedBays);
    return out;
}

}  // namespace kv
