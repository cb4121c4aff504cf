/*
 * Builds the start warning's third line: the minimum forward draught in display length units,
 * three decimals, with unit and draught reference.
 */
#include "startup/StartWarning.h"

#include "model/ShipConventions.h"
#include "numerics/Formats.h"

namespace kv {

std::string StartWarningLine3(const KvState& state) {
    return "when the forward draught during these operations is less than " +
           FormatFloat("0.000", state.Config.MinDraftFwd() * state.Units.Length()) +
           state.Units.UnitNames[UnitLength] + "(" + DraughtReferenceWord(state.ShipInfo) + ")";
}

}  // namespace kv
