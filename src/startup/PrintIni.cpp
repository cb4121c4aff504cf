/*
 * Reads the page-tail line count from an INI settings file: a missing file gives the default, a
 * present file must hold a valid integer under key TAIL of section Print, and anything else
 * throws.
 */
#include "startup/PrintIni.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "base/BinaryStream.h"
#include "base/Text.h"

namespace kv {

namespace {

// Upper-cases byte by byte; the cast to unsigned char keeps bytes above 127 out of the undefined
// negative range of std::toupper.
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

}  // namespace

bool ReadPrintIni(const std::string& path, int& tailLines) {
    if (!FileExists(path)) {
        tailLines = DefaultPrintTailLines;
        return false;
    }
    std::ifstream in(path);
    if (!in) throw IoError("Cannot open file " + path);
    // INI section and key names are matched without regard to case.
    std::string line, section, value;
    bool found = false;
    while (std::getline(in, line)) {
        std::string t = Trimmed(line);
        // Blank lines and lines starting with ';' are INI comments and are skipped.
        if (t.empty() || t[0] == ';') continue;
        if (t.front() == '[' && t.back() == ']') {
            section = Upper(Trimmed(t.substr(1, t.size() - 2)));
            continue;
        }
        size_t eq = t.find('=');
        // Keys before any section header have an empty section and are never taken.
        if (eq == std::string::npos || section != "PRINT") continue;
        // The first TAIL in the section wins; later ones are not read.
        if (Upper(Trimmed(t.substr(0, eq))) == "TAIL") {
            value = Trimmed(t.substr(eq + 1));
            found = true;
            break;
        }
    }
    errno = 0;
    char* end = nullptr;
    long v = found && !value.empty() ? std::strtol(value.c_str(), &end, 10) : 0;
    // The found/empty tests come first so that end, still null when strtol was not called, is
    // never dereferenced. "6" gives 6; "6x" stops at 'x' and throws, and so does a value beyond
    // int range.
    if (!found || value.empty() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        throw ConversionError("'" + value + "' is not a valid integer value (key TAIL in " + path + ")");
    tailLines = int(v);
    return true;
}

}  // namespace kv
