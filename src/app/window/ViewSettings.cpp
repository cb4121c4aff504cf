#include "app/window/ViewSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv {

namespace {

// The tank colours of groups 2 to 7 (ballast, fuel oil, diesel oil,
// lubricating oil, fresh water, miscellaneous), 0xBBGGRR.
constexpr std::array<int32_t, 6> kDefaultTankColors = {0x00C000, 0x0080C0, 0x00C0FF, 0x808000, 0xFF8000, 0xC0C0C0};

template <class T>
bool Replace(T& value, bool bad, T fallback) {
    if (!bad) return false;
    value = fallback;
    return true;
}

}  // namespace

bool UseSoundViewSettings(config_rec& c) {
    bool changed = false;
    changed |= Replace(c.BayViewScale, !std::isfinite(c.BayViewScale) || c.BayViewScale < 0.1f || c.BayViewScale > 10.f,
                       DefaultBayViewScale);
    for (font_rec& f : c.Fonts) changed |= Replace(f.Size, f.Size < 4 || f.Size > 72, DefaultFontSize);
    changed |= Replace(c.MaxFontSize, c.MaxFontSize < 4 || c.MaxFontSize > 72, DefaultMaxFontSize);
    changed |= Replace(c.ContViewWidth, c.ContViewWidth < 100 || c.ContViewWidth > 20000, DefaultContViewWidth);
    changed |= Replace(c.ContViewHeight, c.ContViewHeight < 100 || c.ContViewHeight > 20000, DefaultContViewHeight);
    // Sea and sky both black (never chosen: the pictures could not be told
    // from the background) and tanks all black are settings never made.
    if (c.SeaColor == 0 && c.SkyColor == 0) {
        c.SeaColor = DefaultSeaColor;
        c.SkyColor = DefaultSkyColor;
        changed = true;
    }
    if (std::all_of(c.TankColors.begin(), c.TankColors.end(), [](int32_t v) { return v == 0; })) {
        c.TankColors = kDefaultTankColors;
        changed = true;
    }
    return changed;
}

}  // namespace kv
