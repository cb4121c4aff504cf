/*
 * Scans the kernel's LED folder for lock-key LEDs, folds each readable brightness into an unknown,
 * on or off state per key, and turns the three states into status-bar panes.
 */
#include "app/window/KeyStates.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kv {

namespace {

// The first readable LED turns an unknown lock into a value; once any LED is lit, the lock stays
// on.
void Merge(std::optional<bool>& lock, bool lit) { lock = lock.value_or(false) || lit; }

}  // namespace

LockKeys ReadLockKeys(const std::string& ledsDir) {
    namespace fs = std::filesystem;
    LockKeys keys;
    std::error_code ec;
    // A missing or unreadable folder sets ec, so the loop ends and every lock stays unknown.
    for (fs::directory_iterator it(ledsDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The last "::" separates the device part from the LED kind.
        const size_t sep = name.rfind("::");
        if (sep == std::string::npos) continue;
        const std::string kind = name.substr(sep + 2);
        std::optional<bool>* lock = kind == "capslock"     ? &keys.Caps
                                    : kind == "numlock"    ? &keys.Num
                                    : kind == "scrolllock" ? &keys.Scroll
                                                           : nullptr;
        if (!lock) continue;
        std::ifstream in(it->path() / "brightness");
        long brightness = 0;
        // An LED without a readable brightness leaves its lock as it was.
        if (!(in >> brightness)) continue;
        Merge(*lock, brightness > 0);
    }
    return keys;
}

std::array<KeyPane, 3> KeyStatePanes(const LockKeys& keys) {
    auto pane = [](const char* text, const std::optional<bool>& lock) {
        return KeyPane{lock ? text : "", lock.value_or(false), lock.has_value()};
    };
    return {pane("CAPS", keys.Caps), pane("NUM", keys.Num), pane("SCRL", keys.Scroll)};
}

}  // namespace kv
