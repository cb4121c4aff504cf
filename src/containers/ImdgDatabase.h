// The dangerous goods database carried in the stowage geometry file: its
// 2832-byte entries decoded, the query of the "IMDG Database" dialog and what
// the dialog shows of an entry.
#pragma once

#include <string>
#include <vector>

#include "model/ContInfo.h"
#include "model/Messages.h"

namespace kv {

struct ImdgEntry {
    std::string Key;
    std::string UnNo;
    std::string Name;  // proper shipping name
    std::string PrimaryClass, SecondaryClass, TertiaryClass;
    std::string MarinePollutant, PackingGroup, SpecialProvisions, LimitedQuantities;
    std::string PackingInstructions, PackingProvisions, Nos, Mfag, Ems;
    std::string Stowage;     // 700 characters, blanks at the end cut
    std::string Properties;  // 1600 characters, blanks at the end cut
};

ImdgEntry DecodeImdgEntry(const imdg_rec& raw);

extern const char* const ImdgQueryMissing;  // "Input query to find imdg database"

// The query edits "UNNO", "Class" and "PSN".
struct ImdgQuery {
    std::string UnNo, Class, Psn;
    bool Empty() const;
};

// The database entries (indexes) that pass every given criterion, in
// database order: the UN number equal as a whole number, the class (as a
// number in its shortest text) within the primary class, the name containing
// the text whatever its letter case.
std::vector<int> QueryImdgDatabase(const continfo_rec& geo, const ImdgQuery& query);

// The dialog's search button: with all three edits empty it shows
// ImdgQueryMissing (the caller focuses "UNNO") and finds nothing.
std::vector<int> SearchImdgDatabase(const continfo_rec& geo, const ImdgQuery& query, MessageSink& messages);

// "Query results : " + count + "Item(s) founded".
std::string ImdgResultLabel(size_t count);
// One line of the result list: UN number, class and name.
std::string ImdgResultLine(const ImdgEntry& e);

// The information memo of an entry: the name, each labelled field that is
// not empty, then the two long texts after their labels.
std::vector<std::string> ImdgInformationLines(const ImdgEntry& e);

// The pictures of an entry (indexes into the 23 pictures: 22 class labels
// "1.1" ... "6.2", "7.1", "7.2", "7.3", "8", "9", then the marine pollutant
// mark as 22): the primary class, the mark when it is "P", "PP" or "*", the
// secondary and tertiary classes. Classes without a picture are left out.
std::vector<int> ImdgPictures(const ImdgEntry& e);
// The picture of a class text, or -1.
int ImdgClassPicture(const std::string& classText);

}  // namespace kv
