// The view settings of "config.cfg" that the window draws with (fonts, view
// scale and size, colours). A missing file, or one written without them,
// holds zeros: a zero zoom, a zero font and black sea and sky. Such values
// are replaced by usable ones before the window uses them.
#pragma once

#include "model/Config.h"

namespace kv {

inline constexpr float DefaultBayViewScale = 1.0f;
inline constexpr int32_t DefaultFontSize = 9;
inline constexpr int32_t DefaultMaxFontSize = 12;
inline constexpr int32_t DefaultContViewWidth = 1200;
inline constexpr int32_t DefaultContViewHeight = 800;
inline constexpr int32_t DefaultSeaColor = 0x804000;  // 0xBBGGRR: a dark blue
inline constexpr int32_t DefaultSkyColor = 0xFFE8C8;  // a pale blue

// Replaces every view setting that is zero or out of its range by its
// default; leaves the others, and every other setting, as they are. Returns
// true when something was replaced.
bool UseSoundViewSettings(config_rec& config);

}  // namespace kv
