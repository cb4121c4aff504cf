// Display units: names for labels and conversion factors (displayed value =
// internal value x factor; typed value / factor = internal value).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/BinaryStream.h"

namespace kv {

enum UnitKind {
    UnitLength = 1,
    UnitVolume = 2,
    UnitWeight = 3,
    UnitDensity = 4,
    UnitTemperature = 5,
    UnitPressure = 6,
    UnitAngle = 7,
};

struct UnitState {
    // Factors by kind 1..7 (index 0 unused); every factor is valid once the
    // names of kinds 1..8 have been requested after the settings were read.
    std::array<Extended, 8> UnitFactors{1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::string, 8> UnitNames{"", "m", "CuM", "Mt", "MT/CuM", "'C", "mbar", "deg"};

    Extended Length() const { return UnitFactors[UnitLength]; }
    Extended Volume() const { return UnitFactors[UnitVolume]; }
    Extended Weight() const { return UnitFactors[UnitWeight]; }
    Extended Density() const { return UnitFactors[UnitDensity]; }
};

// True when S is acceptable as a number (blanks, signs, one point per token,
// digits and a capital E).
bool IsNumericText(std::string_view s);

}  // namespace kv
