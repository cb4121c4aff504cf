#include "app/BaleCargoCommands.h"

#include <algorithm>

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
    if (answer_ == None || answer_ == Yes || answer_ == No) {
        const MsgAnswer a = sink_ ? sink_->Ask(failure + ProceedSuffix, MsgButtons::YesNoCancelAll) : MsgAnswer::No;
        switch (a) {
            case MsgAnswer::Yes: answer_ = Yes; break;
            case MsgAnswer::YesToAll: answer_ = YesToAll; break;
            case MsgAnswer::NoToAll:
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
    if (dx == 0 && dy == 0) return out;  // released where it was pressed
    ProceedQuestion question(sink);
    auto& list = state.LoadData.BaleList;
    for (size_t k = 0; k < selected.size(); ++k) {
        const int index = selected[k];
        auto stop = [&]() { out.NotHandled.assign(selected.begin() + std::ptrdiff_t(k) + 1, selected.end()); };
        if (!ValidIndex(state, index)) {
            out.Refused.push_back({index, NoSuchItem(index)});
            Tell(sink, out.Refused.back().Message);
            continue;
        }
        balecargo_rec& item = list[size_t(index)];
        // Refusals that no answer can overrule come before the question.
        if (item.AboveIndex != -1) {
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
        item.PosX += dx / 100.0;
        item.PosY += dy / 100.0;
        item.BaseZ = BaleBaseHeight(state, item.Where, double(item.PosX + code->CodeLCG));
        StackBaleItem(state, item, dx, dy, index, selected);
        SetBaleGeometry(item, *code);
        out.Moved.push_back(index);
    }
    RelinkBaleStacks(list);
    if (!out.Moved.empty()) EditCycle(state, display).BaleCargoEdited(request);
    return out;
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
        if (list[size_t(index)].AboveIndex != -1) {
            out.Refused.push_back({index, CannotDischargeBelow});
            Tell(sink, CannotDischargeBelow);
            continue;
        }
        list.erase(list.begin() + index);
        RelinkBaleStacks(list);
        out.Discharged.push_back(index);
    }
    if (!out.Discharged.empty()) EditCycle(state, display).BaleCargoEdited(request);
    return out;
}

}  // namespace kv
