#include "numerics/Units.h"

namespace kv {

bool IsNumericText(std::string_view s) {
    size_t b = 0, e = s.size();
    auto blankOrCtl = [](unsigned char c) { return c <= ' '; };
    while (b < e && blankOrCtl((unsigned char)s[b])) ++b;
    while (e > b && blankOrCtl((unsigned char)s[e - 1])) --e;
    std::string_view t = s.substr(b, e - b);
    if (t.empty() || t == "-" || t == "." || t == "+") return false;
    int p = 0;
    bool pointAllowed = true;
    char prev = 0;
    for (char c : s) {
        if (c == ' ') {
            p = 0;
            pointAllowed = true;
            prev = c;
            continue;
        }
        ++p;
        if (c == '.') {
            if (!pointAllowed) return false;
            pointAllowed = false;
        } else if (c == '-' || c == '+') {
            if (p > 1 && prev != 'E') return false;
        } else if (!(c >= '0' && c <= '9') && c != 'E') {
            return false;
        }
        prev = c;
    }
    return true;
}

}  // namespace kv
