// The dangerous goods classes of the segregation table: the fixed class
// list, the requirement between two classes, the texts of the verdicts, and
// the reading of the class texts officers and EDI messages actually write.
#pragma once

#include <string>
#include <string_view>

namespace kv {

constexpr int ImdgClassCount = 20;

// Requirements of the table (0 to 5).
enum SegregationRequirement {
    SegNone = 0,          // "X": no general requirement
    SegAwayFrom = 1,
    SegSeparatedFrom = 2,
    SegCompartment = 3,   // separated by a complete compartment or hold from
    SegLongitudinal = 4,  // separated longitudinally by an intervening compartment or hold from
    SegExplosives = 5,    // "*": explosives among themselves, not checked
};

// Directions of a violation.
enum SegregationDirection { DirNone = 0, DirVertical = 1, DirForeAft = 2, DirAthwartship = 3 };

// The class text of list entry i ("1.1" ... "9"), as the "#.#" pattern gives it.
const char* ImdgClassText(int index);
// Its description, padded with blanks to 48 characters.
std::string ImdgClassDescription(int index);

// The requirement between two list entries; -1 when an index is outside the list.
int SegregationRequirementOf(int classA, int classB);

// The list entry whose text equals the class text after removing its blanks,
// or -1 (the strict match: "3.0" and "1.4S" match nothing).
int ImdgClassIndexExact(std::string_view text);

// The list entry the class text stands for, or -1. Blanks are removed and
// letters dropped from the end ("1.4S" is 1.4, "1.1D" is 1.1); a zero
// division is dropped ("3.0" is 3, "8.0" is 8); the old subdivisions of the
// classes 3 and 7 ("3.1" to "3.3", "7.1" to "7.3") are classes 3 and 7. A
// class that needs its division ("1", "2") or is not a class at all matches
// nothing.
int ImdgClassIndex(std::string_view text);

// The text of a violation result 1..15 ("" for others).
const char* SegregationViolationText(int result);
// "Vertical", "Fore and aft" or "Athwartship" ("" for others).
const char* SegregationDirectionText(int direction);

// The table cell text of a requirement: "X", "1" ... "4", "*".
const char* SegregationRequirementMark(int requirement);
// Its long text ("Away from" ...); "" for 0 and 5.
const char* SegregationRequirementText(int requirement);

}  // namespace kv
