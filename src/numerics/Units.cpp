/*
 * Reads the text one character at a time; each blank starts a new token, which may hold one point
 * and a sign only at its start or after E.
 */
#include "numerics/Units.h"

#include "base/Text.h"

namespace kv {

bool IsNumericText(std::string_view s) {
    const std::string_view t = TrimmedView(s);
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
            // A sign after the token's first character passes only right after E: "1-2" fails,
            // "1E-5" passes.
            if (p > 1 && prev != 'E') return false;
        } else if (!(c >= '0' && c <= '9') && c != 'E') {
            return false;
        }
        prev = c;
    }
    return true;
}

}  // namespace kv
