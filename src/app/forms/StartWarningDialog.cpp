/*
 * Composes the start warning's third line from the forward-draught clause.
 */
#include "app/forms/StartWarningDialog.h"

#include "calc/Warnings.h"

namespace kv {

std::string StartWarningLine3(const KvState& state) { return ForwardDraughtLimitClause(state); }

}  // namespace kv
