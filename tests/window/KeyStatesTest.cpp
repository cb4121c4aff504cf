// The status bar's lock-key panes from a folder laid out as the kernel's
// LED folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "app/window/KeyStates.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

void Led(const fs::path& dir, const std::string& name, const std::string& brightness) {
    fs::create_directories(dir / name);
    std::ofstream(dir / name / "brightness") << brightness;
}

}  // namespace

TEST(KeyStates, LocksFromTheKeyboardLeds) {
    kvtest::TempDir dir;
    const fs::path leds = dir.path();
    // Two keyboards: a lock is on when either shows it; unrelated and
    // unreadable LEDs are ignored.
    Led(leds, "input3::capslock", "0");
    Led(leds, "input7::capslock", "1");
    Led(leds, "input3::numlock", "0\n");
    Led(leds, "input3::scrolllock", "garbage");
    Led(leds, "phy0-led", "1");
    const LockKeys keys = ReadLockKeys(leds.string());
    EXPECT_EQ(keys.Caps, std::optional<bool>(true));
    EXPECT_EQ(keys.Num, std::optional<bool>(false));
    EXPECT_EQ(keys.Scroll, std::nullopt);

    const auto panes = KeyStatePanes(keys);
    EXPECT_EQ(panes[0].Text, "CAPS");
    EXPECT_TRUE(panes[0].On);
    EXPECT_EQ(panes[1].Text, "NUM");
    EXPECT_TRUE(panes[1].Known);
    EXPECT_FALSE(panes[1].On);
    EXPECT_FALSE(panes[2].Known);
    EXPECT_EQ(panes[2].Text, "");
}

TEST(KeyStates, NoLedFolderMeansUnknown) {
    const LockKeys keys = ReadLockKeys("/nonexistent/leds");
    for (const KeyPane& p : KeyStatePanes(keys)) {
        EXPECT_FALSE(p.Known);
        EXPECT_FALSE(p.On);
    }
}
