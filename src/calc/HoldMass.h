// Cargo hold mass limits: the mass in each hold, the allowable curves, the
// overall check and the edit-time check.
#pragma once

#include <string>
#include <vector>

#include "model/kvGlobal.h"

namespace kv {

constexpr int OptionCargoMassLimits = 0;  // ship option 0

// Holds checked: GroupCount[1], bounded by the compartments of groups 0 and 1.
int HoldCount(const KvState& state);
// The condition selector of the checks: LoadData.VoyageCond (1 PORT, else SEA).
int VoyageCondition(const KvState& state);
// The hold's mean draft as the cycle stored it (Calc.HoldDrafts), or computed
// from CalcData when the cycle has not stored it.
Extended HoldDraft(const KvState& state, int hold);

Extended ContainerMassInHold(const KvState& state, int hold);
Extended CargoItemMassInHold(const KvState& state, int hold);
Extended CompartmentMassInHold(const KvState& state, int hold);
Extended TankMassUnderHold(KvState& state, int hold);
Extended HoldMass(KvState& state, int hold);
Extended PlannedHoldMass(const KvState& state, int hold);

struct HoldMassLimit {
    Extended Max = 0;
    Extended Min = 0;
};
// mode 0: the hold alone, mode 1: the hold with the next one; condition 0 SEA, 1 PORT.
HoldMassLimit HoldMassLimits(const KvState& state, int hold, int mode, int condition, Extended draft);

// A mass in one hold (mode 0) or in the hold and the next one (mode 1)
// judged against the limits at the hold's draft (mode 1: the mean of the
// two holds' drafts): it passes when it lies within them; a mass that is not
// a number does not pass.
struct HoldMassJudgement {
    Extended Draft = 0, Mass = 0, Min = 0, Max = 0;
    bool Pass = false;
};
HoldMassJudgement JudgeHoldMass(const KvState& state, int hold, int mode, int condition, Extended mass);

// The hold's load for the alternate-loading flag and the flag itself.
bool ComputeAltHoldLoading(const KvState& state);

// Cycle steps 15 and 16 of the hold masses: Calc.HoldDrafts,
// Calc.HoldMassValues, Calc.AltHoldLoading.
void UpdateHoldMassValues(KvState& state);

// Every hold and every pair within its limits (true when ship option 0 is off).
bool CheckAllHoldMasses(KvState& state);
// The same with the hold masses already known (HoldMass of every hold, as
// UpdateHoldMassValues keeps them in Calc.HoldMassValues).
bool CheckAllHoldMasses(KvState& state, const std::vector<Extended>& holdMasses);

// The edit-time check after an edit of hold `hold`; asks "proceed anyway ?"
// through state.Messages() when a limit is broken; false when the answer is No.
bool ConfirmHoldMass(KvState& state, int hold, int mode, int condition);
// The check the cargo grid makes after an edit of hold `hold`: none when ship
// option 0 is off, the menu stands on "None" or a cargo compartment is loaded
// as "E.BALLAST"; else ConfirmHoldMass with mode 1 for "Adjacent Holds"
// (Calc.HoldMassCheckMode 2), mode 0 otherwise, in LoadData.VoyageCond.
bool CheckEditedHoldMass(KvState& state, int hold);

}  // namespace kv
