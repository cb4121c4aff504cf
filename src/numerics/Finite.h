// A computed value that is not a number, or infinite, counts as 0 where it
// is stored or shown.
#pragma once

#include <cmath>

namespace kv {

inline long double Finite(long double v) { return std::isfinite(v) ? v : 0; }

}  // namespace kv
