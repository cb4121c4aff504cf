// Text helpers for every layer.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The text without the blanks and control characters around it (every
// character up to and including the blank).
inline std::string_view TrimmedView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// The same as a string of its own.
inline std::string Trimmed(std::string_view s) { return std::string(TrimmedView(s)); }

}  // namespace kv
