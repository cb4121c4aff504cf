// The command-line conventions every program keeps: --help and --version on
// standard output with exit 0, wrong usage on standard error with exit 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "startup/ProgramArgs.h"

namespace {

// One run of one program: its arguments, the exit code expected and a piece of text each stream
// must hold.
struct ArgCase {
    const char* program;  // file name under the build's src/
    const char* args;
    int exitCode;
    const char* outHas;  // text expected on standard output ("" when it must stay empty)
    const char* errHas;  // text expected on standard error ("" when it must stay empty)
};

// Exit 0 cases must write to standard output only, and exit 2 cases to standard error only.
// korvanel-shipgen words its errors differently from the other two programs, quoting with double
// quotes.
const ArgCase kCases[] = {
    {"korvanel-cli", "--help", 0, "usage: korvanel-cli", ""},
    {"korvanel-cli", "-h", 0, "calc FILE.LCF", ""},
    {"korvanel-cli", "--version", 0, "korvanel-cli 0.", ""},
    {"korvanel-cli", "calc --help", 0, "usage: korvanel-cli [--data DIR] calc FILE.LCF", ""},
    {"korvanel-cli", "hydro --help", 0, "hydro (--disp D | --draft T)", ""},
    {"korvanel-cli", "--frobnicate", 2, "", "unknown option '--frobnicate'"},
    {"korvanel-cli", "frobnicate", 2, "", "unknown command 'frobnicate'"},
    {"korvanel-cli", "", 2, "", "usage: korvanel-cli"},
    {"korvanel-cli", "--data", 2, "", "--data needs a folder"},
    {"korvanel-shipgen", "--help", 0, "usage: korvanel-shipgen SHIPDIR --out DIR", ""},
    {"korvanel-shipgen", "--version", 0, "korvanel-shipgen 0.", ""},
    {"korvanel-shipgen", "--frobnicate", 2, "", "unexpected argument \"--frobnicate\""},
    {"korvanel-shipgen", "", 2, "", "usage: korvanel-shipgen"},
    {"korvanel-shipgen", "ships/R549", 2, "", "usage: korvanel-shipgen"},  // neither --out nor --check
    {"korvanel", "--help", 0, "usage: korvanel [--data DIR]", ""},
    {"korvanel", "--version", 0, "korvanel 0.", ""},
    {"korvanel", "--frobnicate", 2, "", "unknown option '--frobnicate'"},
    {"korvanel", "--data", 2, "", "--data needs a folder"},
    {"korvanel", "one.LCF stray.LCF", 2, "", "unexpected argument 'stray.LCF'"},
    {"korvanel", "--page strength", 2, "", "--page is for --screenshot"},
};

// Runs each built program with each case's arguments and checks the exit code and both streams.
TEST(ProgramArgs, EveryProgramAnswersHelpVersionAndWrongUsage) {
    for (const ArgCase& c : kCases) {
        const std::string program = std::string(KORVANEL_BINARY_DIR "/src/") + c.program;
        // korvanel may be absent from the build, but a missing korvanel-cli or korvanel-shipgen is
        // a failure.
        if (!std::filesystem::exists(program)) {
            // The desktop program is left out of builds without Qt.
            if (std::string(c.program) != "korvanel") ADD_FAILURE() << program << " was not built";
            continue;
        }
        // The trace names the program and arguments in every failure message from this iteration.
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        // The desktop program must answer these before it needs a display.
        const kvtest::CliResult r = kvtest::RunProgram(program, std::string(c.args) + " </dev/null");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // An empty expected text means the stream must be wholly empty, not merely lacking some
        // string.
        if (*c.outHas) EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
        else EXPECT_EQ(r.out, "");
        if (*c.errHas) EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        else EXPECT_EQ(r.err, "");
    }
}

// --version must print exactly the program name, a space, the shared version and a newline, so
// every built program agrees with ProgramVersion.
TEST(ProgramArgs, OneVersionForEveryProgram) {
    const std::string v = kv::ProgramVersion();
    ASSERT_FALSE(v.empty());
    for (const char* p : {"korvanel-cli", "korvanel-shipgen", "korvanel"}) {
        const std::string program = std::string(KORVANEL_BINARY_DIR "/src/") + p;
        if (!std::filesystem::exists(program)) continue;  // the desktop program is optional in the build
        EXPECT_EQ(kvtest::RunProgram(program, "--version").out, std::string(p) + " " + v + "\n");
    }
}

// ParseDesktopArgs is called directly here, without starting any program.
TEST(ProgramArgs, DesktopKeepsTheDataFolderAndQtsOwnOptions) {
    // -platform offscreen and -reverse are Qt's own options. They must pass through without error
    // while --data is still picked out.
    const kv::DesktopArgs a = kv::ParseDesktopArgs({"-platform", "offscreen", "--data", "/srv/ship", "-reverse"});
    EXPECT_EQ(a.Error, "");
    EXPECT_EQ(a.DataDir, "/srv/ship");
    EXPECT_FALSE(a.Help || a.Version);
    // The --data=VALUE form works like the two-word form, but an empty value after the equals sign
    // is refused.
    EXPECT_EQ(kv::ParseDesktopArgs({"--data=/x"}).DataDir, "/x");
    // -style is a Qt option that takes a value, so on its own it is an error.
    EXPECT_EQ(kv::ParseDesktopArgs({"-style"}).Error, "-style needs a value");
    EXPECT_EQ(kv::ParseDesktopArgs({"--data="}).Error, "--data needs a folder");
}

}  // namespace

// A bare path argument becomes the condition file. --page, --bay and --size are accepted only
// together with --screenshot, and --bay only with --page bay.
TEST(ProgramArgs, DesktopConditionFileAndScreenshot) {
    const kv::DesktopArgs a = kv::ParseDesktopArgs({"--data", "/d", "Save/FULL.LCF", "--screenshot", "out.png", "--page",
                                                    "strength"});
    EXPECT_EQ(a.Error, "");
    EXPECT_EQ(a.ConditionFile, "Save/FULL.LCF");
    EXPECT_EQ(a.Screenshot, "out.png");
    EXPECT_EQ(a.Page, "strength");
    // Without --page the screenshot is of the vessel page, and without --size it is 1440 by 900
    // pixels.
    EXPECT_EQ(kv::ParseDesktopArgs({"--screenshot", "x.png"}).Page, "vessel");
    const kv::DesktopArgs sized = kv::ParseDesktopArgs({"--screenshot", "x.png", "--size", "1280x800"});
    EXPECT_EQ(sized.Error, "");
    EXPECT_EQ(sized.Width, 1280);
    EXPECT_EQ(sized.Height, 800);
    EXPECT_EQ(a.Width, 1440);
    EXPECT_EQ(a.Height, 900);
    // A bay page screenshot takes the bay name as given, here 06.
    const kv::DesktopArgs bay = kv::ParseDesktopArgs({"--screenshot", "b.png", "--page", "bay", "--bay", "06"});
    EXPECT_EQ(bay.Error, "");
    EXPECT_EQ(bay.Page, "bay");
    EXPECT_EQ(bay.Bay, "06");
    // Each remaining page name is accepted without error.
    for (const char* page : {"plan", "grain", "flooding", "torsion"})
        EXPECT_EQ(kv::ParseDesktopArgs({"--screenshot", "p.png", "--page", page}).Error, "") << page;
    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    // Each wrong use gets its own message. 12x800 fails because 12 is below the 200 pixel minimum,
    // and 1280x800x2 fails because it has a third part.
    const Bad bad[] = {{{"--screenshot"}, "--screenshot needs a file name"},
                       {{"--screenshot", "x.png", "--page"}, "--page needs vessel, plan, bay, stability, grain, strength, flooding or torsion"},
                       {{"--screenshot", "x.png", "--page", "hull"},
                        "--page takes vessel, plan, bay, stability, grain, strength, flooding or torsion, not 'hull'"},
                       {{"--screenshot", "x.png", "--page", "bay", "--bay"}, "--bay needs a bay name"},
                       {{"--screenshot", "x.png", "--bay", "06"}, "--bay is for --page bay"},
                       {{"--page", "vessel"}, "--page is for --screenshot"},
                       {{"--size", "1280x800"}, "--size is for --screenshot"},
                       {{"--screenshot", "x.png", "--size"}, "--size needs WIDTHxHEIGHT in pixels (200 to 10000), such as 1280x800"},
                       {{"--screenshot", "x.png", "--size", "1280x800x2"}, "--size needs WIDTHxHEIGHT in pixels (200 to 10000), such as 1280x800"},
                       {{"--screenshot", "x.png", "--size", "12x800"}, "--size needs WIDTHxHEIGHT in pixels (200 to 10000), such as 1280x800"},
                       {{"a.LCF", "b.LCF"}, "unexpected argument 'b.LCF'"}};
    for (const Bad& b : bad) EXPECT_EQ(kv::ParseDesktopArgs(b.args).Error, b.error);
}
