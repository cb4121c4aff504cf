/*
 * Parses the desktop program's command line into DesktopArgs before Qt starts. The first bad
 * argument ends parsing with Error set. Options Qt reads itself are stepped over, because main
 * hands the untouched argv to QApplication afterwards. Rules that link options are checked only
 * after the whole line is read, so the order of options does not matter.
 */
#include "startup/ProgramArgs.h"

#include <array>
#include <cstdio>
#include <set>
#include <string_view>

namespace kv {


std::string VersionText(const std::string& program) { return program + " " + ProgramVersion() + "\n"; }

namespace {

// Options Qt's application object reads itself; those named in the first list
// take a value.
constexpr std::array<std::string_view, 9> kQtOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowtitle", "-qwindowicon", "-style", "-stylesheet"};
constexpr std::array<std::string_view, 3> kQtFlags = {"-reverse", "-widgetcount", "-nograb"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view a) {
    // "-style" and "--style" both match; "-style=fusion" matches neither entry and falls through
    // to the unknown-option error.
    for (std::string_view s : list)
        if (a == s || (a.size() == s.size() + 1 && a[0] == '-' && a.substr(1) == s)) return true;  // -x or --x
    return false;
}

}  // namespace

DesktopArgs ParseDesktopArgs(const std::vector<std::string>& args) {
    DesktopArgs r;
    bool pageGiven = false, sizeGiven = false, bayGiven = false;
    // --help and --version only set flags and parsing goes on, so a later mistake still sets
    // Error, and main reports Error before it looks at either flag.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            r.Help = true;
        } else if (a == "--version") {
            r.Version = true;
        } else if (a == "--data") {
            // An empty next argument counts as missing, so "--data ''" is rejected rather than
            // taken as the program's folder.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.Error = "--data needs a folder";
                return r;
            }
            r.DataDir = args[++i];
        } else if (a.rfind("--data=", 0) == 0) {
            r.DataDir = a.substr(7);
            if (r.DataDir.empty()) {
                r.Error = "--data needs a folder";
                return r;
            }
        } else if (a == "--screenshot" || a == "--page" || a == "--bay") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.Error = a + (a == "--page"  ? " needs vessel, plan, bay, stability, grain, strength, flooding or torsion"
                               : a == "--bay" ? " needs a bay name"
                                              : " needs a file name");
                return r;
            }
            (a == "--page" ? r.Page : a == "--bay" ? r.Bay : r.Screenshot) = args[++i];
            static const std::set<std::string> pages{"vessel",   "plan",     "bay",     "stability",
                                                     "grain",    "strength", "flooding", "torsion"};
            if (a == "--page" && !pages.count(r.Page)) {
                r.Error = "--page takes vessel, plan, bay, stability, grain, strength, flooding or torsion, not '" +
                          r.Page + "'";
                return r;
            }
            pageGiven |= a == "--page";
            bayGiven |= a == "--bay";
        } else if (a == "--size") {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            const std::string v = i + 1 < args.size() ? args[i + 1] : std::string();
            // Exactly three conversions are required, so "1280x800" passes, "1280x800px" gives
            // four and fails, and a missing value makes sscanf return EOF. Both sides must lie in
            // 200 to 10000.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 200 ||
                h < 200 || w > 10000 || h > 10000) {
                r.Error = "--size needs WIDTHxHEIGHT in pixels (200 to 10000), such as 1280x800";
                return r;
            }
            r.Width = w;
            r.Height = h;
            ++i;
            sizeGiven = true;
        } else if (Contains(kQtOptionsWithValue, a)) {
            if (i + 1 >= args.size()) {
                r.Error = a + " needs a value";
                return r;
            }
            // Only the value is skipped here; QApplication consumes the option and its value
            // later.
            ++i;
        } else if (Contains(kQtFlags, a)) {
            // Qt's own
        } else if (!a.empty() && a[0] == '-') {
            r.Error = "unknown option '" + a + "'";
            return r;
        } else if (r.ConditionFile.empty()) {
            r.ConditionFile = a;
        } else {
            r.Error = "unexpected argument '" + a + "'";
            return r;
        }
    }
    // Only the first broken rule is reported. --bay needs --page bay, which itself needs
    // --screenshot.
    if (pageGiven && r.Screenshot.empty()) r.Error = "--page is for --screenshot";
    else if (sizeGiven && r.Screenshot.empty()) r.Error = "--size is for --screenshot";
    else if (bayGiven && r.Page != "bay") r.Error = "--bay is for --page bay";
    return r;
}

std::string DesktopUsage() {
    return "usage: korvanel [--data DIR] [FILE.LCF]\n"
           "       korvanel [--data DIR] [FILE.LCF] --screenshot OUT.png [--page NAME] [--bay NN]\n"
           "                [--size WxH]\n"
           "  --data DIR   folder that holds Project/ (default: the program's folder)\n"
           "  FILE.LCF     condition opened after the start warning\n"
           "  --screenshot OUT.png  draw the main window at 1440x900 into OUT.png and exit\n"
           "               (no start warning; works with QT_QPA_PLATFORM=offscreen)\n"
           "  --page NAME  what the screenshot shows: vessel (default), plan (the bale cargo tab),\n"
           "               bay (the container tab, the bay zoomed to fit), stability (intact), grain,\n"
           "               strength (longitudinal), flooding (hold flooding), torsion\n"
           "  --bay NN     the bay the container tab shows (with --page bay; default the first)\n"
           "  --size WxH   window size of the screenshot in pixels (default 1440x900)\n"
           "  --help       print this text and exit\n"
           "  --version    print the version and exit\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are passed on.\n";
}

}  // namespace kv
