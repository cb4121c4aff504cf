/*
 * Moves, edits, adds and discharges bale cargo items in the condition's bale list, each command
 * ending in one EditCycle::BaleCargoEdited when the list changed. Placement checks come from
 * CheckBalePlacement, and a failed check can be overruled through ProceedQuestion, whose "to all"
 * answers carry over the remaining items of a move. Edits and additions share PlaceEditedItem,
 * which works on a copy so a refusal leaves the list untouched. After any change to positions or
 * order, RelinkBaleStacks rebuilds the above/below links.
 */
#include "app/BaleCargoCommands.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "calc/BalePlacement.h"

namespace kv {

namespace {

void Tell(MessageSink* sink, const std::string& text) {
    if (sink) sink->ShowMessage(text);
}

bool ValidIndex(const KvState& state, int i) { return i >= 0 && size_t(i) < state.LoadData.BaleList.size(); }

std::string NoSuchItem(int i) { return "There is no bale cargo item " + std::to_string(i + 1) + "."; }

}  // namespace

ProceedQuestion::Decision ProceedQuestion::Decide(const std::string& failure) {
    // The question is asked again while the last answer was plain Yes or No. Once YesToAll or
    // NoToAll is held, later failures are decided without asking.
    if (answer_ == None || answer_ == Yes || answer_ == No) {
        // Without a sink the answer is No, so the failing item is skipped.
        const MsgAnswer a = sink_ ? sink_->Ask(failure + ProceedSuffix, MsgButtons::YesNoAll) : MsgAnswer::No;
        switch (a) {
            case MsgAnswer::Yes: answer_ = Yes; break;
            case MsgAnswer::YesToAll: answer_ = YesToAll; break;
            case MsgAnswer::NoToAll:
            // Cancel is treated as NoToAll and stops the whole command.
            case MsgAnswer::Cancel: answer_ = NoToAll; break;
            default: answer_ = No; break;
        }
    }
    if (answer_ == No) return Decision::Skip;
    if (answer_ == NoToAll) return Decision::Stop;
    return Decision::Proceed;
}

BaleMoveOutcome MoveBaleItems(KvState& state, const std::vector<int>& selected, int32_t dx, int32_t dy,
                              MessageSink* sink, ConditionDisplay* display, const CycleRequest& request) {
    BaleMoveOutcome out;
    // A zero offset moves nothing and triggers no cycle.
    if (dx == 0 && dy == 0) return out;  // released where it was pressed
    ProceedQuestion question(sink);
    auto& list = state.LoadData.BaleList;
    for (size_t k = 0; k < selected.size(); ++k) {
        const int index = selected[k];
        // Called before a break, it records every selected item after position k as not handled.
        auto stop = [&]() { out.NotHandled.assign(selected.begin() + std::ptrdiff_t(k) + 1, selected.end()); };
        if (!ValidIndex(state, index)) {
            out.Refused.push_back({index, NoSuchItem(index)});
            Tell(sink, out.Refused.back().Message);
            continue;
        }
        // An index repeated in the selection is moved only at its first occurrence.
        if (std::find(selected.begin(), selected.begin() + std::ptrdiff_t(k), index) != selected.begin() + std::ptrdiff_t(k))
            continue;  // selected twice: moved once
        balecargo_rec& item = list[size_t(index)];
        // Refusals that no answer can overrule come before the question.
        if (item.AboveIndex != -1) {
            // An item with another item stacked above it cannot move, and no later item is handled
            // either.
            out.Refused.push_back({index, CannotMoveBelow});
            Tell(sink, CannotMoveBelow);
            stop();
            break;
        }
        const cargocode_rec* code = BaleCargoCode(state, item);
        if (!code) {
            out.Refused.push_back({index, UnknownCargoCodeMessage(Trimmed(item.CargoCode.str()))});
            Tell(sink, out.Refused.back().Message);
            continue;
        }
        const PlacementVerdict verdict = CheckBalePlacement(state, item, dx, dy);
        if (!verdict.Acceptable) {
            const ProceedQuestion::Decision d = question.Decide(verdict.Message);
            if (d != ProceedQuestion::Decision::Proceed) {
                out.Refused.push_back({index, verdict.Message});
                if (d == ProceedQuestion::Decision::Stop) {
                    stop();
                    break;
                }
                continue;
            }
        }
        // Offsets are divided by 100, so dx = 250 shifts PosX by 2.5.
        item.PosX += dx / 100.0;
        item.PosY += dy / 100.0;
        // The base height is looked up again at the item's new position, offset by the cargo
        // code's LCG.
        item.BaseZ = BaleBaseHeight(state, item.Where, double(item.PosX + code->CodeLCG));
        StackBaleItem(state, item, dx, dy, index, selected);
        SetBaleGeometry(item, *code);
        out.Moved.push_back(index);
    }
    // Links are rebuilt once after all moves, and the cycle runs only if at least one item moved.
    RelinkBaleStacks(list);
    if (!out.Moved.empty()) EditCycle(state, display).BaleCargoEdited(request);
    return out;
}

namespace {

// Steps shared by an edit and a new item: the checks, then the stacking and
// the cycle. `index` is the item's place in the list (the list's size for a
// new item).
BaleEditOutcome PlaceEditedItem(KvState& state, balecargo_rec copy, int index, bool isNew, MessageSink* sink,
                                ConditionDisplay* display, const CycleRequest& request) {
    auto refuse = [&](const std::string& why, bool tell) {
        if (tell) Tell(sink, why);
        return BaleEditOutcome{false, why};
    };
    // The checks run in this order, and the first one that fails refuses with its message. The
    // weight test written as !(Weight >= 0) also rejects NaN.
    if (!std::isfinite(copy.PosX) || !std::isfinite(copy.PosY)) return refuse(BadBalePosition, true);
    if (!(copy.Weight >= 0) || !std::isfinite(double(copy.Weight))) return refuse(BadBaleWeight, true);
    if (copy.AboveIndex != -1) return refuse(CannotMoveBelow, true);
    const cargocode_rec* code = BaleCargoCode(state, copy);
    if (!code) return refuse(UnknownCargoCodeMessage(Trimmed(copy.CargoCode.str())), true);
    const PlacementVerdict verdict = CheckBalePlacement(state, copy, 0, 0);
    // A Skip and a Stop both refuse here. The message is not shown again, because the question
    // already carried it.
    if (!verdict.Acceptable && ProceedQuestion(sink).Decide(verdict.Message) != ProceedQuestion::Decision::Proceed)
        return refuse(verdict.Message, false);
    // The stacking is done on the copy, before the copy is written into the list.
    StackBaleItem(state, copy, 0, 0, index);
    SetBaleGeometry(copy, *code);
    auto& list = state.LoadData.BaleList;
    if (isNew) list.push_back(copy);
    else list[size_t(index)] = copy;
    RelinkBaleStacks(list);
    EditCycle(state, display).BaleCargoEdited(request);
    return {true, ""};
}

}  // namespace

BaleEditOutcome EditBaleItem(KvState& state, int index, const BaleEdit& edit, MessageSink* sink,
                             ConditionDisplay* display, const CycleRequest& request) {
    if (!ValidIndex(state, index)) {
        Tell(sink, NoSuchItem(index));
        return {false, NoSuchItem(index)};
    }
    // The changes go to a copy, so a refused edit leaves the stored item as it was.
    balecargo_rec copy = state.LoadData.BaleList[size_t(index)];
    // Cargo codes are cut to their first 10 characters.
    if (edit.Code) copy.CargoCode.set(edit.Code->substr(0, 10));
    if (edit.PosX) copy.PosX = *edit.PosX;
    if (edit.PosY) copy.PosY = *edit.PosY;
    if (edit.Where) copy.Where = *edit.Where;
    if (edit.Weight) copy.Weight = *edit.Weight;
    // With an unknown code, geometry and base height are left unset and PlaceEditedItem then
    // refuses. A known code recomputes the base height only when the position or level changed.
    if (const cargocode_rec* code = BaleCargoCode(state, copy)) {
        if (edit.PosX || edit.PosY || edit.Where)
            copy.BaseZ = BaleBaseHeight(state, copy.Where, double(copy.PosX + code->CodeLCG));
        SetBaleGeometry(copy, *code);
    }
    return PlaceEditedItem(state, copy, index, false, sink, display, request);
}

BaleEditOutcome AddBaleItem(KvState& state, const std::string& code, double posY, double weight, int level,
                            MessageSink* sink, ConditionDisplay* display, const CycleRequest& request) {
    balecargo_rec b;
    b.CargoCode.set(code.substr(0, 10));
    // A new item starts at half the ship's LBP.
    b.PosX = double(state.ShipInfo.LBP) / 2;
    b.PosY = posY;
    b.Weight = weight;
    b.Where = level;
    b.AboveIndex = -1;
    b.BelowIndex = -1;
    if (const cargocode_rec* c = BaleCargoCode(state, b)) {
        b.BaseZ = BaleBaseHeight(state, level, double(b.PosX + c->CodeLCG));
        SetBaleGeometry(b, *c);
    }
    return PlaceEditedItem(state, b, int(state.LoadData.BaleList.size()), true, sink, display, request);
}

BaleDischargeOutcome DischargeBaleItems(KvState& state, const std::vector<int>& selected, MessageSink* sink,
                                        bool confirmed, ConditionDisplay* display, const CycleRequest& request) {
    BaleDischargeOutcome out;
    if (!confirmed) {
        const MsgAnswer a = sink ? sink->Ask(DischargeQuestion, MsgButtons::YesNo) : MsgAnswer::No;
        if (a != MsgAnswer::Yes) return out;
    }
    out.Confirmed = true;
    std::vector<int> order = selected;
    // Sorting and dropping duplicates lets each index be discharged once. Working from the highest
    // index down keeps the lower indices still to be erased pointing at the same items. For
    // example, a selection of {2, 0, 2} erases index 2, then index 0.
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    auto& list = state.LoadData.BaleList;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int index = *it;
        if (!ValidIndex(state, index)) {
            out.Refused.push_back({index, NoSuchItem(index)});
            Tell(sink, out.Refused.back().Message);
            continue;
        }
        // An item with something stacked above it stays, and the loop goes on with the next index.
        if (list[size_t(index)].AboveIndex != -1) {
            out.Refused.push_back({index, CannotDischargeBelow});
            Tell(sink, CannotDischargeBelow);
            continue;
        }
        list.erase(list.begin() + index);
        // Links are rebuilt after each erase, because erasing shifts every later index down by
        // one.
        RelinkBaleStacks(list);
        out.Discharged.push_back(index);
    }
    if (!out.Discharged.empty()) EditCycle(state, display).BaleCargoEdited(request);
    return out;
}

}  // namespace kv
