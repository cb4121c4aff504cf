// The view data's colours (0xBBGGRR) as Qt colours.
#pragma once

#include <QColor>

#include <cstdint>

namespace kvui {

inline QColor FromBgr(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace kvui
