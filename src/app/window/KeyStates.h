// The key-state panes of the status bar: Caps Lock, Num Lock and Scroll
// Lock, read from the keyboard LEDs the kernel exposes (the window system
// gives a program no portable way to ask for the lock states).
#pragma once

#include <array>
#include <optional>
#include <string>

namespace kv {

struct LockKeys {
    // None: the system shows no such LED (a remote or virtual display).
    std::optional<bool> Caps, Num, Scroll;
};

// A lock is on when any of its LEDs in the folder ("input3::capslock",
// "input3::numlock", "input3::scrolllock", each with a "brightness" file) is
// lit.
LockKeys ReadLockKeys(const std::string& ledsDir = "/sys/class/leds");

struct KeyPane {
    std::string Text;    // "CAPS", "NUM", "SCRL"
    bool On = false;     // drawn in full; off: greyed
    bool Known = false;  // false: the state cannot be read, the pane is empty
};
std::array<KeyPane, 3> KeyStatePanes(const LockKeys& keys);

}  // namespace kv
