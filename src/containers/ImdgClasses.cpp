#include "containers/ImdgClasses.h"

#include <array>
#include <cctype>

namespace kv {

namespace {

struct ClassRow {
    const char* Text;
    const char* Description;
};

const ClassRow kClasses[ImdgClassCount] = {
    {"1.1", "Explosives"},
    {"1.2", "Explosives"},
    {"1.3", "Explosives"},
    {"1.4", "Explosives"},
    {"1.5", "Explosives"},
    {"1.6", "Explosives"},
    {"2.1", "Flammable Gases"},
    {"2.2", "Non toxic, non-flammable gases"},
    {"2.3", "Toxic gases"},
    {"3", "Flammable Liquids"},
    {"4.1", "Flammable Solids"},
    {"4.2", "Spontaneously Combustible Substances"},
    {"4.3", "Substances which are dangerous when wet"},
    {"5.1", "Oxidizing Substances"},
    {"5.2", "Organic Peroxides"},
    {"6.1", "Toxic Substances"},
    {"6.2", "Infectious Substances"},
    {"7", "Radioactive Materials"},
    {"8", "Corrosives"},
    {"9", "Miscellaneous Dangerous\n\rSubstances and Articles"},
};

// Rows and columns in the order of kClasses.
const int kTable[ImdgClassCount][ImdgClassCount] = {
    // 1.1 1.2 1.3 1.4 1.5 1.6 2.1 2.2 2.3  3 4.1 4.2 4.3 5.1 5.2 6.1 6.2  7  8  9
    {5, 5, 5, 5, 5, 5, 4, 2, 2, 4, 4, 4, 4, 4, 4, 2, 4, 2, 4, 0},  // 1.1
    {5, 5, 5, 5, 5, 5, 4, 2, 2, 4, 4, 4, 4, 4, 4, 2, 4, 2, 4, 0},  // 1.2
    {5, 5, 5, 5, 5, 5, 4, 2, 2, 4, 3, 3, 4, 4, 4, 2, 4, 2, 2, 0},  // 1.3
    {5, 5, 5, 5, 5, 5, 2, 1, 1, 2, 2, 2, 2, 2, 2, 0, 4, 2, 2, 0},  // 1.4
    {5, 5, 5, 5, 5, 5, 4, 2, 2, 4, 4, 4, 4, 4, 4, 2, 4, 2, 4, 0},  // 1.5
    {5, 5, 5, 5, 5, 5, 4, 2, 2, 4, 3, 3, 4, 4, 4, 2, 4, 2, 2, 0},  // 1.6
    {4, 4, 4, 2, 4, 4, 0, 0, 0, 2, 1, 2, 0, 2, 2, 0, 4, 2, 1, 0},  // 2.1
    {2, 2, 2, 1, 2, 2, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 2, 1, 0, 0},  // 2.2
    {2, 2, 2, 1, 2, 2, 0, 0, 0, 2, 0, 2, 0, 0, 2, 0, 2, 1, 0, 0},  // 2.3
    {4, 4, 4, 2, 4, 4, 2, 1, 2, 0, 0, 2, 1, 2, 2, 0, 3, 2, 0, 0},  // 3
    {4, 4, 3, 2, 4, 3, 1, 0, 0, 0, 0, 1, 0, 1, 2, 0, 3, 2, 1, 0},  // 4.1
    {4, 4, 3, 2, 4, 3, 2, 1, 2, 2, 1, 0, 1, 2, 2, 1, 3, 2, 1, 0},  // 4.2
    {4, 4, 4, 2, 4, 4, 0, 0, 0, 1, 0, 1, 0, 2, 2, 0, 2, 2, 1, 0},  // 4.3
    {4, 4, 4, 2, 4, 4, 2, 0, 0, 2, 1, 2, 2, 0, 2, 1, 3, 1, 2, 0},  // 5.1
    {4, 4, 4, 2, 4, 4, 2, 1, 2, 2, 2, 2, 2, 2, 0, 1, 3, 2, 2, 0},  // 5.2
    {2, 2, 2, 0, 2, 2, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0},  // 6.1
    {4, 4, 4, 4, 4, 4, 4, 2, 2, 3, 3, 3, 2, 3, 3, 1, 0, 3, 3, 0},  // 6.2
    {2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 1, 2, 0, 3, 0, 2, 0},  // 7
    {4, 4, 2, 2, 4, 2, 1, 0, 0, 0, 1, 1, 1, 2, 2, 0, 3, 2, 0, 0},  // 8
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 9
};

const char* const kViolations[16] = {
    "",
    "One on top of the other permitted",
    "Open on top of closed permitted otherwise as for open versus open",
    "Not in the same vertical line unless segregated by a deck",
    "No Restriction",
    "One container space",
    "One container space or one bulkhead",
    "Not in the same vertical line unless segregated by a deck",
    "As for open versus open",
    "One bulkhead",
    "Two container spaces",
    "Two bulkheads",
    "Three container spaces",
    "Prohibited",
    "Minimum horizontal distance of 24metres",
    "One bulkhead and minimum horizontal distance of 24metres",
};

std::string Compact(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if ((unsigned char)c > ' ') s.push_back(c);
    return s;
}

int FindText(std::string_view s) {
    for (int i = 0; i < ImdgClassCount; ++i)
        if (s == kClasses[i].Text) return i;
    return -1;
}

}  // namespace

const char* ImdgClassText(int index) {
    return index >= 0 && index < ImdgClassCount ? kClasses[index].Text : "";
}

std::string ImdgClassDescription(int index) {
    if (index < 0 || index >= ImdgClassCount) return {};
    std::string d = kClasses[index].Description;
    if (d.size() < 48) d.append(48 - d.size(), ' ');
    return d;
}

int SegregationRequirementOf(int a, int b) {
    if (a < 0 || b < 0 || a >= ImdgClassCount || b >= ImdgClassCount) return -1;
    return kTable[a][b];
}

int ImdgClassIndexExact(std::string_view text) { return FindText(Compact(text)); }

int ImdgClassIndex(std::string_view text) {
    std::string s = Compact(text);
    while (!s.empty() && std::isalpha((unsigned char)s.back())) s.pop_back();
    if (int i = FindText(s); i >= 0) return i;
    // "N.d": a zero division, or a subdivision of the classes 3 and 7.
    if (s.size() == 3 && std::isdigit((unsigned char)s[0]) && s[1] == '.' && std::isdigit((unsigned char)s[2])) {
        const char main = s[0], division = s[2];
        if (division == '0' || ((main == '3' || main == '7') && division >= '1' && division <= '3'))
            return FindText(std::string(1, main));
    }
    return -1;
}

const char* SegregationViolationText(int result) { return result >= 1 && result <= 15 ? kViolations[result] : ""; }

const char* SegregationDirectionText(int direction) {
    switch (direction) {
        case DirVertical: return "Vertical";
        case DirForeAft: return "Fore and aft";
        case DirAthwartship: return "Athwartship";
    }
    return "";
}

const char* SegregationRequirementMark(int requirement) {
    switch (requirement) {
        case 0: return "X";
        case 1: return "1";
        case 2: return "2";
        case 3: return "3";
        case 4: return "4";
        case 5: return "*";
    }
    return "";
}

const char* SegregationRequirementText(int requirement) {
    switch (requirement) {
        case 1: return "Away from";
        case 2: return "Separated from";
        case 3: return "Separated by a complete compartment or hold from";
        case 4: return "Separated Longitudinally by an intervening compartment or hold from";
    }
    return "";
}

}  // namespace kv
