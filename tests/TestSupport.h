// Small helpers shared by the test suites.
#pragma once

#include <string>
#include <vector>
#include <cstdint>

namespace kvtest {

// A fresh empty folder under the system temp folder, removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);

// Runs the built korvanel-cli with the given argument text (shell words) and
// collects its exit code, standard output and standard error.
struct CliResult {
    int exitCode = -1;
    std::string out, err;
};
const std::string& CliPath();
CliResult RunCli(const std::string& args);
// The same for another program of the build, by its path.
CliResult RunProgram(const std::string& program, const std::string& args);
// The text in single quotes, for a shell word.
std::string Quoted(const std::string& s);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// LC_NUMERIC of the process set to a locale with a decimal comma while it
// lives (back to "C" after), to show that numbers ignore the user's locale.
// An installed German or French locale is taken; without one, a German
// locale is compiled with localedef into the build folder. Active() is false
// when neither is possible.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    bool Active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace kvtest
