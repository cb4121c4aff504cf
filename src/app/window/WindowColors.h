// The colours the main window paints its status panel, lights and charts
// with, as 0xBBGGRR like every colour of the view data.
#pragma once

#include <cstdint>

#include "calc/Warnings.h"

namespace kv {

inline constexpr int32_t ColorBlack = 0x000000;
inline constexpr int32_t ColorWhite = 0xFFFFFF;
inline constexpr int32_t ColorRed = 0x0000FF;
inline constexpr int32_t ColorYellow = 0x00FFFF;
inline constexpr int32_t ColorNavy = 0x800000;
inline constexpr int32_t ColorGreen = 0x008000;
inline constexpr int32_t ColorLime = 0x00FF00;
inline constexpr int32_t ColorGray = 0x808080;
inline constexpr int32_t ColorButtonFace = 0xF0F0F0;

// A light's colour: a lit green light is lime, a lit red one red, an unlit
// one the button face.
inline int32_t LedColorValue(LedColor c) {
    switch (c) {
        case LedColor::Green: return ColorLime;
        case LedColor::Red: return ColorRed;
        case LedColor::ButtonFace: return ColorButtonFace;
    }
    return ColorButtonFace;
}

}  // namespace kv
