// How the container tools read labels and edits: blanks and control
// characters cut from both ends, and the value of a label of digits.
#pragma once

#include <string>
#include <string_view>

namespace kv {

inline std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (unsigned char)s.front() <= ' ') s.remove_prefix(1);
    while (!s.empty() && (unsigned char)s.back() <= ' ') s.remove_suffix(1);
    return s;
}

inline std::string TrimText(std::string_view s) { return std::string(TrimView(s)); }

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
