// Loading the editor's container into selected slots and discharging the
// containers of selected slots, with the questions, refusals and slot rules
// of the container page. Both leave the condition marked modified with the
// geometry of every changed bay recomputed; the caller then runs the
// editing cycle.
#pragma once

#include <string>
#include <vector>

#include "containers/ContainerEditor.h"
#include "containers/SegregationRules.h"
#include "model/kvGlobal.h"

namespace kv {

// Why a slot was left out.
extern const char* const SkipNotASlot;       // "not a slot"
extern const char* const SkipBlocked;        // "blocked"
extern const char* const SkipSegregation;    // "refused by the segregation check"
extern const char* const SkipWeightLimit;    // "weight limit"
extern const char* const SkipContainerId;    // "container id"
extern const char* const SkipInvalidInput;   // "invalid input"
extern const char* const SkipNoContainer;    // "no container"

struct SlotSkip {
    std::string position;
    std::string reason;
};

// The edit to focus after a load stopped at a question answered No.
enum class EditorFocus { None, ContainerId, Weight };

struct LoadOutcome {
    std::vector<std::string> loaded;  // positions filled, in selection order
    std::vector<SlotSkip> skipped;
    std::vector<int> changedBays;
    EditorFocus focus = EditorFocus::None;
};

// Loads the editor's container into the slots (position texts, in selection
// order): the id question, the weight refusals and the weight limit question
// for the bays' 20-ft and 40-ft limits (once each), then per slot: not a slot
// or blocked slots are skipped, the segregation check may refuse the slot, a
// container in the slot is replaced, the slot becomes occupied. isoCode, when
// not empty, replaces the code composed from the editor.
LoadOutcome LoadContainers(KvState& state, const BayRelations& bays, const ContainerEditor& editor,
                           const std::string& isoCode, const std::vector<std::string>& positions,
                           MessageSink& messages);

// The weight limit question of a 20-ft or 40-ft bay.
std::string WeightLimitQuestion(const KvState& state, bool fortyFoot);

extern const char* const DischargeQuestion;       // "Seletecd Container will be discharge, Are you Sure?"
extern const char* const FlyingContainerMessage;  // "Please do not load Flying container!"

// The confirmation asked before a discharge (Yes / No).
bool ConfirmDischarge(MessageSink& messages);

struct DischargeOutcome {
    std::vector<std::string> discharged;
    std::vector<SlotSkip> refused;          // a container stands above
    std::vector<SlotSkip> skipped;          // not a slot, no container
    std::vector<std::string> notHandled;    // left after the first refusal
    std::vector<int> changedBays;
};

// Discharges the containers of the slots from the top down (deck before
// hold, higher tiers first), whatever the order given. A container with
// another one above it in its vertical line (see ContainerAbove) is refused
// with the flying container message, shown once; with stopAtRefusal the
// discharge ends there and the containers already taken stay discharged.
DischargeOutcome DischargeContainers(KvState& state, const std::vector<std::string>& positions,
                                     MessageSink& messages, bool stopAtRefusal);

}  // namespace kv
