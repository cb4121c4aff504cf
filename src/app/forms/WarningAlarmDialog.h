// The "Warning Alarm Check" dialog (TdlgWarningAlarrm) without its window:
// the five lights of the last check.
#pragma once

#include <array>

#include "calc/Warnings.h"

namespace kv {

inline constexpr const char* WarningAlarmCaption = "Warning Alarm Check";
inline constexpr const char* WarningAlarmStabilityGroup = "STABILITY";
inline constexpr const char* WarningAlarmStrengthGroup = "STRENGTH";

enum AlarmLight {
    AlarmIntactStability = 0,
    AlarmGrainStability = 1,
    AlarmMinForwardDraft = 2,
    AlarmCargoMassLimit = 3,
    AlarmStrength = 4,
};
inline constexpr std::array<const char*, 5> AlarmLightCaptions{
    "Intact Stability", "Grain Stability", "Minimum Forward Draft", "Cargo Mass Limit", "Strength"};

class WarningAlarmDialog {
public:
    // Every light green on button face and steady; "Grain Stability" shown
    // only with ship option 1, "Cargo Mass Limit" only with ship option 0.
    void FormCreate(const shipinfo_rec& ship);
    // Each activation shows the flags of the last check.
    void FormActivate(const CalcState& calc);

    const std::array<LedState, 5>& Lights() const { return lights_; }
    const LedState& Light(AlarmLight which) const { return lights_[size_t(which)]; }

private:
    std::array<LedState, 5> lights_{};
};

}  // namespace kv
