// korvanel-cli [--data DIR] <command> [arguments]
// The data folder defaults to the folder of the executable, as for the
// desktop program; --data may stand before or after the command.
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>

#include "cli/Commands.h"
#include "startup/ProgramArgs.h"

namespace kvcli {

namespace {

// One row of the command table: main compares name exactly with the first argument that is not an
// option, calls run with the arguments that follow it, and prints usage both in the full list and
// for "<command> --help". A usage text may hold its own newlines, with the continuation lines
// already indented.
struct CommandEntry {
    const char* name;
    CommandFn run;
    const char* usage;
};

// One line per command.
const CommandEntry kCommands[] = {
    {"info", CmdInfo, "info [--json]        show the loaded ship data"},
    {"show", CmdShow, "show FILE.LCF [--json]  show a loading condition"},
    {"new", CmdNew, "new FILE.LCF         write a new, empty loading condition"},
    {"hydro", CmdHydro, "hydro (--disp D | --draft T) [--trim t] [--json]  hydrostatics at a point"},
    {"kn", CmdKn, "kn --disp D [--trim t] [--json]  cross-curve KN at every tabulated angle"},
    {"calc", CmdCalc,
     "calc FILE.LCF [--json] [--harbour|--sea] [--intervals] [--flood-hold N] [--flood-all] [--strict]\n"
     "                       calculate a loading condition (N: hold number from 1; --strict: exit 3 when a\n"
     "                       computed judgement fails)"},
    {"status", CmdStatus,
     "status FILE.LCF [--gauges FWD,AFT,PORT,STBD] [--flood-hold N] [--json]\n"
     "                       what the main window's status panel shows of a condition"},
    {"bench", CmdBench, "bench FILE.LCF [--runs N]  time the calculation cycle and the strength balancing"},
    {"edi-header", CmdEdiHeader, "edi-header FILE.edi [--json]  message kind and header of an EDI stowage message"},
    {"edi-import", CmdEdiImport,
     "edi-import FILE.edi FILE.LCF --merge clear|keep|overwrite [--ports add|skip|cancel]\n"
     "                       [--port-name CODE=NAME]... [--out OUT.LCF] [--json]\n"
     "                       import a BAPLIE or MOVINS message (written only with --out)"},
    {"edi-export", CmdEdiExport,
     "edi-export FILE.LCF OUT.edi --version 1.5|2.0 [--header H.json] [--type CODE] [--json]\n"
     "                       write the containers as a BAPLIE message"},
    {"segregation", CmdSegregation,
     "segregation FILE.LCF [--json] | segregation --table [--json]\n"
     "                       dangerous goods conflicts of a condition, or the segregation table"},
    {"imdg", CmdImdg, "imdg [--un N] [--class C] [--psn TEXT] [--json]  search the dangerous goods database"},
    {"load", CmdLoad,
     "load FILE.LCF --slot POS [--slot POS ...] [--id ID] --weight T [--iso CODE | --length L --height H\n"
     "                       --type G] [--pol ABBR] [--pod ABBR] [--dg CLASS:UN[:WEIGHT] ...] [--empty] [--reefer]\n"
     "                       [--remark TEXT] [--answers yes,no,...] [--out OUT.LCF] [--json]  load a container"},
    {"discharge", CmdDischarge,
     "discharge FILE.LCF (--slot POS ... | --bay LABEL ...) [--out OUT.LCF] [--json]  discharge containers"},
    {"search", CmdSearch,
     "search FILE.LCF [--pod ABBR] [--pol ABBR] [--bay FROM-TO] [--row FROM-TO] [--tier FROM-TO]\n"
     "                       [--type G] [--length L] [--height H] [--id ID] [--weight FROM-TO]\n"
     "                       [--imdg-class C] [--un N] [--dg-weight FROM-TO] [--empty|--reefer|--oog yes|no|any]\n"
     "                       [--json] [--discharge --out OUT.LCF]  find containers, their counts"},
    {"panels", CmdPanels,
     "panels FILE.LCF [--type N] [--toggle CELL ...] [--out OUT.LCF] [--json]  tween deck panels"},
    {"bale", CmdBale,
     "bale (check|move|discharge) FILE.LCF --item N [--item N ...] [--dx CM --dy CM] [--answers yes,no,...]\n"
     "                       [--out OUT.LCF] [--json]  check, move or discharge bale cargo items (N from 1)"},
    {"bench-containers", CmdBenchContainers,
     "bench-containers FILE.LCF [--runs N]  time segregation, loading and search with every slot filled"},
    {"grid", CmdGrid,
     "grid FILE.LCF --group G [--item N --column C --text T [--answers yes,no,...] [--out OUT.LCF]] [--json]\n"
     "                       an input grid of the main window; with --text, a value typed into one cell"},
};

// Prints the general lines, then each table entry's usage on a line of its own, indented by two
// spaces, in table order.
void PrintUsage(std::ostream& os) {
    os << "usage: korvanel-cli [--data DIR] <command> [arguments]\n"
          "       korvanel-cli <command> --help | --help | --version\n"
          "  --data DIR           folder that holds Project/ (default: the program's folder)\n"
          "exit codes: 0 done, 1 failure, 2 wrong usage, 3 a judgement failed (calc --strict)\n"
          "commands:\n";
    for (const CommandEntry& c : kCommands) os << "  " << c.usage << "\n";
}

// Reads the /proc/self/exe link, so this only finds the folder on a system that provides that
// link. The error_code form does not throw: on failure, or on an empty path, the current directory
// "." is used instead.
std::string ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return ".";
    return exe.parent_path().string();
}

}  // namespace

// Core text is in the single-byte code page, so it is converted before it reaches the terminal.
void StderrSink::ShowMessage(const std::string& text) { std::cerr << ToUtf8(text) << "\n"; }

// Nobody is asked: the answer follows from the set of buttons alone, and the question is echoed
// with that answer in brackets so the log shows what was decided. Example: YesNo prints "text
// [No]" and returns No, and YesNoAll returns NoToAll. A button set outside the cases keeps the
// starting answer Ok.
kv::MsgAnswer StderrSink::Ask(const std::string& text, kv::MsgButtons buttons) {
    kv::MsgAnswer a = kv::MsgAnswer::Ok;
    switch (buttons) {
        case kv::MsgButtons::Ok: a = kv::MsgAnswer::Ok; break;
        case kv::MsgButtons::YesNo: a = kv::MsgAnswer::No; break;
        case kv::MsgButtons::OkCancel:
        case kv::MsgButtons::YesNoCancel:
        case kv::MsgButtons::YesNoCancelAll: a = kv::MsgAnswer::Cancel; break;
        case kv::MsgButtons::YesNoAll: a = kv::MsgAnswer::NoToAll; break;
    }
    // Cancel is the label for any answer other than No, Ok and NoToAll.
    std::cerr << ToUtf8(text) << " ["
              << (a == kv::MsgAnswer::No        ? "No"
                  : a == kv::MsgAnswer::Ok      ? "OK"
                  : a == kv::MsgAnswer::NoToAll ? "No to All"
                                                : "Cancel")
              << "]\n";
    return a;
}

// State is declared after Sink, so it is destroyed first and never outlives the sink whose address
// it is given here.
CliContext::CliContext(std::string dataDir, std::ostream& out, std::ostream& err)
    : DataDir(std::move(dataDir)), Out(out), Err(err), State(std::make_unique<kv::KvState>()) {
    State->SetMessages(&Sink);
}

// Loads lazily, and only once per context; later calls return the kept report. If InitShipData
// throws, loaded_ stays false, so a later call tries again.
const kv::InitReport& CliContext::LoadShipData() {
    if (!loaded_) {
        report_ = kv::InitShipData(*State, DataDir);
        loaded_ = true;
    }
    return report_;
}

// The first argument other than --json becomes the file, whatever it looks like; a second one is
// refused. Example: {"a.lcf", "--json"} gives file a.lcf and asJson true, while {"a.lcf", "b.lcf"}
// returns 2 naming 'b.lcf'.
int ParseFileAndJson(CliContext& ctx, const char* cmd, const std::vector<std::string>& args, std::string& file,
                     bool& asJson) {
    // Both outputs are reset first, so the caller's earlier values never survive a call.
    asJson = false;
    file.clear();
    for (const std::string& a : args) {
        if (a == "--json") {
            asJson = true;
        } else if (file.empty()) {
            file = a;
        } else {
            ctx.Err << "korvanel-cli " << cmd << ": unknown argument '" << a << "'\n";
            return 2;
        }
    }
    if (file.empty()) {
        ctx.Err << "korvanel-cli " << cmd << ": a condition file is needed\n";
        return 2;
    }
    return 0;
}

// Latin-1 to UTF-8: bytes below 0x80 are copied, and each other byte becomes two. Example: 0xE9
// gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9. The output can be up to twice the input size, so the
// reserve is only a lower bound.
std::string ToUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace kvcli

// Scans the arguments first, then dispatches. --data is tested before anything else, so it is
// taken out wherever it stands, and a later --data replaces an earlier one. --help, --version and
// unknown options are recognised only before the command; after the command, every other argument
// goes to it.
int main(int argc, char** argv) {
    using namespace kvcli;
    std::string dataDir;
    bool dataGiven = false;
    std::string command;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The folder is the next argument, consumed by ++i so that it is not read again as a
        // command.
        if (a == "--data") {
            if (i + 1 >= argc) {
                std::cerr << "korvanel-cli: --data needs a folder\n";
                return 2;
            }
            dataDir = argv[++i];
            dataGiven = true;
        } else if (a.rfind("--data=", 0) == 0) {
            dataDir = a.substr(7);
            dataGiven = true;
        } else if (command.empty() && (a == "--help" || a == "-h")) {
            PrintUsage(std::cout);
            return kv::ExitOk;
        } else if (command.empty() && a == "--version") {
            std::cout << kv::VersionText("korvanel-cli");
            return kv::ExitOk;
        } else if (command.empty() && !a.empty() && a[0] == '-') {
            std::cerr << "korvanel-cli: unknown option '" << a << "'\n";
            PrintUsage(std::cerr);
            return kv::ExitUsage;
        } else if (command.empty()) {
            command = a;
        } else {
            args.push_back(a);
        }
    }
    if (command.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    // The loop does not stop at a match, so if two entries shared a name, the later one would win.
    const CommandEntry* entry = nullptr;
    for (const CommandEntry& c : kCommands)
        if (command == c.name) entry = &c;
    if (!entry) {
        std::cerr << "korvanel-cli: unknown command '" << command << "'\n";
        PrintUsage(std::cerr);
        return 2;
    }
    // Command help is handled before the data folder is checked, so it works without any ship
    // data.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << "usage: korvanel-cli [--data DIR] " << entry->usage << "\n";
            return kv::ExitOk;
        }
    // The default folder is resolved only when no --data was given. is_directory with an
    // error_code reports a missing or unreadable path as false instead of throwing.
    if (!dataGiven) dataDir = ExecutableFolder();
    std::error_code ec;
    if (dataDir.empty() || !std::filesystem::is_directory(dataDir, ec)) {
        std::cerr << "korvanel-cli: data folder not found: " << dataDir << "\n";
        return 1;
    }
    // The context is built inside the try, so exceptions from its constructor, as well as from the
    // command, are caught below. The flush and the stream test turn a failed write into exit code
    // 1, even when the command itself returned 0.
    try {
        CliContext ctx(dataDir, std::cout, std::cerr);
        int rc = entry->run(ctx, args);
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "korvanel-cli: cannot write the output\n";
            return 1;
        }
        return rc;
    } catch (const kv::IoError& e) {
        std::cerr << "korvanel-cli: " << ToUtf8(e.what()) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "korvanel-cli: error: " << ToUtf8(e.what()) << "\n";
    }
    return 1;
}
