// korvanel-shipgen SHIPDIR --out DIR: compiles a ship definition folder into
// the data set the program reads.
// korvanel-shipgen --check SHIPDIR: the same checks and computations,
// nothing written (for editors and the CI of ship data).
#include <cstdio>
#include <exception>
#include <string>

#include "shipgen/Compiler.h"
#include "startup/ProgramArgs.h"

namespace {

// Each line of a message on its own line of standard error.
void PrintLines(const char* prefix, const std::string& text) {
    // Splits on '\n' and prints each piece with the same prefix; a text with no newline prints as
    // one line.
    size_t start = 0;
    // The `<=` test lets a trailing newline or an empty text still print one empty line. For
    // "a\nb" it prints "a", then "b", and start becomes 4, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::fprintf(stderr, "korvanel-shipgen: %s%s\n", prefix, text.substr(start, end - start).c_str());
        // When no newline was found, end equals the size, so start goes one past it and the loop
        // stops.
        start = end + 1;
    }
}

// The exit codes in this text match main: ExitOk, 1 from the catch block, and ExitUsage.
constexpr const char* kUsage =
    "usage: korvanel-shipgen SHIPDIR --out DIR   compile a ship definition into a data set\n"
    "       korvanel-shipgen --check SHIPDIR     check it, write nothing\n"
    "       korvanel-shipgen --help | --version\n"
    "exit codes: 0 done, 1 the definition has errors or cannot be written, 2 wrong usage\n";

}  // namespace

int main(int argc, char** argv) {
    std::string shipDir, outDir;
    bool check = false, bad = false;
    // --help and --version return at once wherever they appear, even after a bad argument.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return kv::ExitOk;
        } else if (a == "--version") {
            std::fputs(kv::VersionText("korvanel-shipgen").c_str(), stdout);
            return kv::ExitOk;
        } else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a.rfind("--out=", 0) == 0) outDir = a.substr(6);
        else if (a == "--check") check = true;
        else if (!a.empty() && a[0] != '-' && shipDir.empty()) shipDir = a;
        else {
            // A second SHIPDIR, any other dash option, or "--out" as the last argument ends
            // parsing here.
            std::fprintf(stderr, "korvanel-shipgen: unexpected argument \"%s\"\n", a.c_str());
            bad = true;
            break;
        }
    }
    // `check == !outDir.empty()` rejects both --check together with --out and neither of them. For
    // example, check true with outDir "x" gives true == true, so usage is printed.
    if (bad || shipDir.empty() || check == !outDir.empty()) {
        std::fputs(kUsage, stderr);
        return kv::ExitUsage;
    }
    try {
        // Errors in the definition come back as exceptions, which the catch below turns into exit
        // code 1.
        const kv::shipgen::ShipDataSet data = kv::shipgen::BuildShipDataSet(shipDir);
        for (const std::string& w : data.warnings) PrintLines("warning: ", w);
        if (check) {
            // With exactly one warning this prints "1 warning", otherwise it adds the "s".
            std::printf("%s: no errors, %zu warning%s\n", shipDir.c_str(), data.warnings.size(),
                        data.warnings.size() == 1 ? "" : "s");
            return 0;
        }
        kv::shipgen::WriteShipDataSet(data, outDir);
        // The files are listed only after WriteShipDataSet returned without throwing.
        for (const std::string& f : kv::shipgen::DataSetFiles(data, outDir)) std::printf("%s\n", f.c_str());
    } catch (const std::exception& e) {
        // An error text may span several lines; each is printed on its own line of standard error.
        PrintLines("", e.what());
        return 1;
    }
    return 0;
}
