/*
 * Helpers for the tests: unique temporary folders, reading and writing whole files as bytes,
 * running a built program through the shell to capture its output and exit code, and a guard that
 * puts LC_NUMERIC on a decimal-comma locale. RunProgram borrows a TempDir to catch standard error
 * in a file while standard output comes through the pipe. DecimalCommaLocale tries installed
 * locales before compiling one, and its destructor undoes both the locale and LOCPATH.
 */
#include "TestSupport.h"

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace kvtest {

TempDir::TempDir() {
    // Shared by every TempDir of the process; together with the process id it keeps names apart
    // across threads and across test processes run at once.
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("korvanel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // create_directory returns false when the name already exists, so the loop moves on to the
        // next counter value; other failures throw.
        if (std::filesystem::create_directory(p)) {
            path_ = p.string();
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error-code overload keeps the destructor from throwing when the folder is gone or cannot
    // be removed.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The stream state is checked after the write, so a failed open reports here with the same
    // message.
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

const std::string& CliPath() {
    static const std::string path = KORVANEL_BINARY_DIR "/src/korvanel-cli";
    return path;
}

CliResult RunCli(const std::string& args) { return RunProgram(CliPath(), args); }

CliResult RunProgram(const std::string& program, const std::string& args) {
    TempDir tmp;
    // args is pasted unquoted so it can carry several shell words; standard error is redirected
    // into the temporary folder, which lives until this function returns.
    const std::string cmd = Quoted(program) + " " + args + " 2>" + Quoted(tmp.file("err"));
    CliResult r;
    FILE* p = popen(cmd.c_str(), "r");
    // When the shell cannot be started, the result keeps exit code -1 and empty texts.
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    // pclose waits for the command and returns its wait status; a run ended by a signal reports
    // -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose, when the command has finished writing; ReadBytes throws if the
    // redirect never created the file.
    auto err = ReadBytes(tmp.file("err"));
    r.err.assign(err.begin(), err.end());
    return r;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

namespace {

bool SetCommaLocale(const char* name) {
    // A name the system lacks leaves LC_NUMERIC unchanged; a locale that exists but uses a dot is
    // undone back to "C" below.
    if (!std::setlocale(LC_NUMERIC, name)) return false;
    if (std::localeconv()->decimal_point[0] == ',') return true;
    std::setlocale(LC_NUMERIC, "C");
    return false;
}

// A German locale compiled into the build folder once; concurrent test
// processes each compile into a folder of their own and the first rename
// wins.
bool CompiledCommaLocale() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(KORVANEL_BINARY_DIR) / "test-locales";
    const std::string name = "de_DE.ISO-8859-1";
    // A locale compiled by an earlier run is reused as it is.
    if (!fs::exists(dir / name / "LC_NUMERIC")) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        // Each process compiles into a folder named by its own id, so concurrent runs never write
        // into the same folder.
        const fs::path work = dir / (name + "." + std::to_string(::getpid()));
        const std::string cmd = "localedef -i de_DE -f ISO-8859-1 " + Quoted(work.string()) + " >/dev/null 2>&1";
        (void)std::system(cmd.c_str());  // warnings give a non-zero status with a usable locale
        // A rename that loses to another process fails into ec; remove_all then clears the
        // leftover work folder, and after a successful rename it finds nothing.
        if (fs::exists(work / "LC_NUMERIC")) fs::rename(work, dir / name, ec);
        fs::remove_all(work, ec);
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    return SetCommaLocale(name.c_str());
}

}  // namespace

DecimalCommaLocale::DecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "de_DE.ISO-8859-1"})
        if (SetCommaLocale(name)) {
            active_ = true;
            return;
        }
    // active_ stays false when localedef is absent or produces no usable locale.
    active_ = CompiledCommaLocale();
}

DecimalCommaLocale::~DecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
}

}  // namespace kvtest
