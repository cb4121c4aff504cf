// Export of the condition's containers as a BAPLIE message (SMDG 1.5 or 2.0).
//
// The message carries the interchange and message headers, the vessel and
// voyage group (TDT, LOC+5, LOC+61, DTM), one group per container in bay and
// list order, and the trailers. Texts are escaped with the release
// character; codes are written in upper case; the syntax level is UNOA
// unless a free text (remark, vessel name) needs more, then UNOC.
// Numbers never depend on the locale.
#pragma once

#include <string>
#include <vector>

#include "containers/EdiHeader.h"
#include "model/kvGlobal.h"

namespace kv {

enum class BaplieVersion { V15 = 0, V20 = 1 };

struct EdiExportRequest {
    BaplieVersion Version = BaplieVersion::V15;
    int MessageFunction = DefaultMessageFunction;  // index of MessageFunctionCodes
    // "YYMMDDHHMM", used for the preparation and compilation times and the
    // references the header leaves empty.
    std::string Now;
};

struct EdiExportResult {
    // Header texts that are missing or malformed; when any, nothing is
    // written and Text is empty.
    std::vector<std::string> Problems;
    bool Ok() const { return Problems.empty(); }
    std::string Text;
    int Containers = 0;
    int Segments = 0;  // from UNH to UNT
    std::vector<std::string> Warnings;  // what the message could not carry
};

EdiExportResult ExportBaplie(const KvState& state, const EdiHeader& header, const EdiExportRequest& request);

// Writes the message through a temporary file (an existing file stays as it
// was when the write fails). Throws IoError.
void WriteEdiFile(const std::string& path, const std::string& text);

// The current local time as "YYMMDDHHMM".
std::string CurrentEdiTime();

// A stored position as the message gives it: bay, row and tier labels
// zero-padded to 3, 2 and 2 characters ("0010282").
std::string EdiPosition(const continfo_rec& geo, const std::string& position);

}  // namespace kv
