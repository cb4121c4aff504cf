// The display units chosen in the settings: their names and factors, and
// densities shown as stowage factors.
#pragma once

#include <string>

#include "model/Config.h"
#include "numerics/Units.h"

namespace kv {

// Sets name to the unit name of kind for the current settings and stores the
// kind's factor. Kinds outside 1..7 leave both unchanged.
void UnitName(const config_rec& config, UnitState& units, int kind, std::string& name);
// Requests the names of kinds 1..8 once, as the start-up does.
void RefreshUnits(const config_rec& config, UnitState& units);

// Density shown in the grids: the density itself with DensityUnit 0,
// otherwise the stowage factor (factor / density; 0 for a zero density).
Extended DensityToDisplay(const config_rec& config, const UnitState& units, Extended density);
Extended DensityFromDisplay(const config_rec& config, const UnitState& units, Extended shown);

}  // namespace kv
