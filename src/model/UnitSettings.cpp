/*
 * Turns the unit selections of config into a display name and conversion factor per unit kind,
 * kept in UnitState, and converts densities to and from the shown value when stowage factors are
 * selected.
 */
#include "model/UnitSettings.h"

namespace kv {

void UnitName(const config_rec& config, UnitState& units, int kind, std::string& name) {
    // Temperature, pressure and angle keep this factor of 1.
    Extended factor = 1.0L;
    switch (kind) {
    case UnitLength:
        if (config.LengthUnit == 0) name = "m";
        else { name = "ft"; factor = 3.280839895L; }
        break;
    case UnitVolume:
        if (config.VolumeUnit == 0) name = "CuM";
        else { name = "bbl"; factor = 6.28982L; }
        break;
    case UnitWeight:
        if (config.WeightUnit == 0) name = "Mt";
        else { name = "Lt"; factor = 0.984206439269L; }
        break;
    case UnitDensity:
        switch (config.DensityUnit) {
        case 1: name = "CuM/MT"; factor = 1.0L; break;
        case 2: name = "CuM/LT"; factor = 1.0161L; break;
        case 3: name = "CuFT/MT"; factor = 35.3147L; break;
        case 4: name = "CuFT/LT"; factor = 35.88136335L; break;
        // Any other DensityUnit, including 0, shows plain densities.
        default: name = "MT/CuM"; factor = 1.0L; break;
        }
        break;
    case UnitTemperature:
        name = config.TemperatureUnit == 0 ? "'C" : "'F";
        break;
    case UnitPressure:
        name = "mbar";
        break;
    case UnitAngle:
        name = "deg";
        break;
    // An unhandled kind leaves both units and name as they were.
    default:
        return;
    }
    units.UnitFactors[size_t(kind)] = factor;
    units.UnitNames[size_t(kind)] = name;
}

void RefreshUnits(const config_rec& config, UnitState& units) {
    std::string name;
    // name is scratch only; each kind writes its own entries into units.
    for (int kind = 1; kind <= 8; ++kind) UnitName(config, units, kind, name);
}

// Stowage factors are shown only for the four stowage-factor selections; any
// other value is labelled "MT/CuM" and therefore shows densities.
static bool ShowsStowageFactor(const config_rec& config) { return config.DensityUnit >= 1 && config.DensityUnit <= 4; }

Extended DensityToDisplay(const config_rec& config, const UnitState& units, Extended density) {
    if (!ShowsStowageFactor(config)) return density;
    if (density == 0) return 0;
    // A zero density shows as 0 rather than being divided by.
    return units.Density() / density;
}

Extended DensityFromDisplay(const config_rec& config, const UnitState& units, Extended shown) {
    if (!ShowsStowageFactor(config)) return shown;
    if (shown == 0) return 0;
    // The same division as DensityToDisplay undoes it, since k / (k / d) = d; a shown 0 gives 0.
    return units.Density() / shown;
}

}  // namespace kv
