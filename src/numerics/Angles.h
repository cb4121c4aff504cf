// Angles: pi and one degree in radians.
#pragma once

namespace kv {

inline constexpr long double Pi = 3.141592653589793238462643383279502884L;
inline constexpr long double DegToRad = Pi / 180;

}  // namespace kv
