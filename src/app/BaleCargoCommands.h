// Moving and discharging bale cargo items (the plan view's drag and the
// "Delete" command on the bale cargo tab), and the " Proceed anyway ?"
// answers of one command. Every accepted change goes through the editing
// cycle; a refused item stays exactly as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/EditCycle.h"
#include "base/Messages.h"
#include "model/kvGlobal.h"

namespace kv {

inline constexpr const char* ProceedSuffix = " Proceed anyway ?";
inline constexpr const char* DischargeQuestion = "Seletecd Cargo will be discharge, Are you Sure?";
inline constexpr const char* BadBaleWeight = "The weight of a bale cargo item must be a number of 0 or more.";
inline constexpr const char* BadBalePosition = "The position of a bale cargo item must be a number.";

// The answers to the " Proceed anyway ?" questions of one command (one drag,
// one grid edit): a "Yes to All" or "No to All" holds for the rest of the
// command and for nothing after it.
class ProceedQuestion {
public:
    enum Stored { None = 0, Yes = 6, No = 7, NoToAll = 9, YesToAll = 10 };
    enum class Decision { Proceed, Skip, Stop };

    explicit ProceedQuestion(MessageSink* sink) : sink_(sink) {}
    // A check failed with `failure`. Asks the failure text followed by
    // " Proceed anyway ?" unless "Yes to All" or "No to All" was given in this
    // command. No skips the item, No to All stops the command, Yes and Yes to
    // All go on. Cancel (the dialog closed) counts as No to All; without
    // anyone to ask the answer is No.
    Decision Decide(const std::string& failure);
    int Answer() const { return answer_; }

private:
    MessageSink* sink_;
    int answer_ = None;
};

struct BaleRefusal {
    int Index = -1;  // in the bale cargo list as it was before the command
    std::string Message;
};

struct BaleMoveOutcome {
    std::vector<int> Moved;
    std::vector<BaleRefusal> Refused;
    // Items not looked at: the command ended before them ("No to All", or
    // an item that carries another).
    std::vector<int> NotHandled;
};

// Moves the selected items (indexes into the bale cargo list, in selection
// order) by (dx, dy) centimetres. For each item: an item that carries
// another is refused with "Can not move below cargo" and ends the command
// (the items moved before it stay moved); an unknown cargo code is refused;
// then CheckBalePlacement, and a failure is put as a question. A moved item
// takes the base height of its level at its new place, stands on the items
// under it and takes its new centre and footprint. After the loop the stacks
// are relinked and, when something moved, the editing cycle runs.
BaleMoveOutcome MoveBaleItems(KvState& state, const std::vector<int>& selected, int32_t dx, int32_t dy,
                              MessageSink* sink, ConditionDisplay* display = nullptr,
                              const CycleRequest& request = {});

// An edit of the bale cargo grid, in ship units (m, t); fields not set keep
// the item's value.
struct BaleEdit {
    std::optional<std::string> Code;
    std::optional<double> PosX, PosY, Weight;
    std::optional<int> Where;
};

struct BaleEditOutcome {
    bool Accepted = false;
    std::string Message;  // why not, when refused
};

// The grid's edit of item `index`, made on a copy: the copy takes the edited
// values, its centre, extents and footprint from its cargo code and, after a
// change of position or level, the base height of its level there. An item
// that carries another is refused ("Can not move below cargo") before any
// question, as are an unknown code, a weight below 0 and a value that is no
// number; then CheckBalePlacement without a shift, a failure put as a
// question. Accepted, the copy stands on the items under it, replaces the
// item, the stacks are relinked and the editing cycle runs. Refused, the item
// stays as it was.
BaleEditOutcome EditBaleItem(KvState& state, int index, const BaleEdit& edit, MessageSink* sink,
                             ConditionDisplay* display = nullptr, const CycleRequest& request = {});

// A code typed into the grid's empty last row: a new item of that code at
// x = LBP / 2 and the given y, weight and level, on its level's base height;
// checked as an edit and, accepted, stacked and appended.
BaleEditOutcome AddBaleItem(KvState& state, const std::string& code, double posY, double weight, int level,
                            MessageSink* sink, ConditionDisplay* display = nullptr, const CycleRequest& request = {});

struct BaleDischargeOutcome {
    bool Confirmed = false;
    std::vector<int> Discharged;  // indexes before the command, descending
    std::vector<BaleRefusal> Refused;
};

// Discharges the selected items after asking DischargeQuestion (unless
// `confirmed`: the command itself was the confirmation). The selection is
// walked from the greatest index down; an item that carries another stays
// with "Can not discharging below cargo". The editing cycle runs when
// something was discharged.
BaleDischargeOutcome DischargeBaleItems(KvState& state, const std::vector<int>& selected, MessageSink* sink,
                                        bool confirmed = false, ConditionDisplay* display = nullptr,
                                        const CycleRequest& request = {});

}  // namespace kv
