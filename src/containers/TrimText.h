// Blanks and control characters cut from both ends of a text, as every edit
// and stored short string of the container tools is compared.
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

}  // namespace kv
