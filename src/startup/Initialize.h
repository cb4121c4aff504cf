// The start-up loader: fixes the folders, reads the ship data, code and
// settings files in their fixed order and sizes the state from the counts
// found in the ship data.
#pragma once

#include <string>

#include "model/kvGlobal.h"

namespace kv {

// What the loader found, for the command-line program and the start-up report.
struct InitReport {
    std::vector<std::string> MissingFiles;  // ship data files that were not there
    bool PrintIniFound = false;
    // What start-up went on without (a damaged code list, a bad print
    // setting); each was also shown through state.Messages when it is set.
    std::vector<std::string> Messages;
};

// The most bytes the items of one condition may take, counted at 136 bytes
// (a stored tank or constant item) for every item of groups 0 to 8: far
// beyond any ship, and a bound on what a damaged item count may make the
// program allocate when there is no tank data file to check it against.
constexpr int64_t MaxConditionItemBytes = int64_t(16) << 20;

// Runs the whole start-up sequence on state for the data folder dataDir (the
// folder that holds Project/, Save/, Approved/, Image/; "Print.INI" too is
// read from its Project/). Throws IoError (with a message naming the file) on
// a read error, and RecordError when the item counts of the ship data do not
// fit the tank data file; missing files give the empty ship silently (they
// are listed in the report).
InitReport InitShipData(KvState& state, const std::string& dataDir);

}  // namespace kv
