// How the container tools read labels: the value of a label of digits.
// Labels and edits are trimmed with base/Text.h.
#pragma once

#include <string_view>

#include "base/Text.h"

namespace kv {

// The value of a text of 1 to 9 digits (nothing else), or -1.
inline long DigitsValue(std::string_view s) {
    if (s.empty() || s.size() > 9) return -1;
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace kv
