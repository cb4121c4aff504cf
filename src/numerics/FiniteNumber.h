// The one test of whether a number can be used: finite, and for an 80-bit
// value also in an encoding the FPU makes. An x87 unnormal passes
// std::isfinite yet turns into NaN in the first sum, so the test looks at
// the bits.
#pragma once

#include <cmath>
#include <cstring>

#include "base/BinaryStream.h"

namespace kv {

inline bool IsFiniteNumber(Extended v) {
    uint8_t b[sizeof(Extended)];
    std::memcpy(b, &v, sizeof v);
    return IsFiniteKind(ClassifyExtended(b));
}
inline bool IsFiniteNumber(double v) { return std::isfinite(v); }
inline bool IsFiniteNumber(float v) { return std::isfinite(v); }

}  // namespace kv
