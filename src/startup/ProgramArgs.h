// What every program of the project does with its command line before any
// work: --help, --version, the exit codes, and the arguments of the desktop
// program (read before Qt starts, so that they work without a display).
#pragma once

#include <string>
#include <vector>

#include "base/Version.h"

namespace kv {

// Exit codes of every program.
enum ExitCode : int {
    ExitOk = 0,              // done; with --strict: every computed judgement passed
    ExitFailure = 1,         // the work could not be done (a file, the data, the output)
    ExitUsage = 2,           // wrong command line
    ExitJudgementFailed = 3  // --strict: a computed judgement failed
};

// "PROGRAM VERSION" with a line end, as --version prints it.
std::string VersionText(const std::string& program);

// The desktop program's command line.
struct DesktopArgs {
    std::string DataDir;   // --data DIR; empty: the program's folder
    std::string ConditionFile;  // FILE.LCF opened after the start warning; empty: none
    std::string Screenshot;     // --screenshot OUT.png: render the window, write the picture, exit
    int Width = 1440, Height = 900;  // --size WxH: the window's size in the screenshot
    std::string Page = "vessel";  // --page vessel|plan|bay|stability|strength: what the screenshot shows
    std::string Bay;              // --bay NN: the bay of the bay page (its name)
    bool Help = false;     // --help / -h
    bool Version = false;  // --version
    std::string Error;     // wrong usage, said in one line; empty when the line is right
};
DesktopArgs ParseDesktopArgs(const std::vector<std::string>& args);  // args without the program name
std::string DesktopUsage();

}  // namespace kv
