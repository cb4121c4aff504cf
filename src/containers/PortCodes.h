// The voyage's port codes ("Container.code"): reading the file so that a
// damaged one is reported instead of being emptied and overwritten, entries
// made from a code of the ISO port database, and the logic of the
// "Container Code Setting" dialog with its ISO port database group.
#pragma once

#include <string>
#include <vector>

#include "model/kvGlobal.h"

namespace kv {

// ---- the file --------------------------------------------------------------

enum class PortCodeFileState { Missing, Read, Damaged };

struct PortCodeFileResult {
    PortCodeFileState state = PortCodeFileState::Missing;
    std::string error;  // why a damaged file could not be read
};

// Reads "Container.code": a missing file gives an empty list; a damaged one
// (short, or a count the file cannot hold) leaves the list empty and says why.
PortCodeFileResult ReadPortCodeFile(std::vector<portcode_rec>& list, const std::string& fileName);
// The message that reports a damaged file.
std::string DamagedPortCodeFileMessage(const std::string& fileName, const std::string& error);

// "Project/Container.code" and the ship data file (whose ".CNT" holds the
// ISO port database) of the state's folders.
std::string PortCodeFilePath(const KvState& state);
std::string ShipDataFilePath(const KvState& state);

// ---- entries ---------------------------------------------------------------

// Characters 3 to 5 of an ISO port code: the place part ("DEHAM" gives "HAM").
std::string IsoPortAbbreviation(const std::string& code);

// An entry with its fields cut to their lengths (code 5, abbreviation 3, name
// 50, remark 255) and the text colour that reads on the background.
portcode_rec MakePortCode(const std::string& code, const std::string& abbreviation, const std::string& name,
                          const std::string& remark, int backColour);

// The entry of another code that already uses the abbreviation, or -1.
int AbbreviationTakenBy(const std::vector<portcode_rec>& list, const std::string& abbreviation,
                        const std::string& code);

// The indexes of the ISO port database sorted by code or by name.
std::vector<int> SortedIsoPorts(const continfo_rec& geo, bool byName);

// ---- the dialog ------------------------------------------------------------

extern const char* const PortCodeFileName;  // "Container.code"

class PortCodeDialog {
public:
    // What the edits and the colour panel hold.
    struct Edits {
        std::string Code, Abbr, Port, Remark;
        int BackColour = 0xFFFFFF;
        int FontColour = 0;
    };
    enum class Focus { None, Abbreviation };

    // Works on a copy of the voyage list; the first entry (or the one
    // selected before, when still there) is shown.
    void Activate(const std::vector<portcode_rec>& voyage);
    const std::vector<portcode_rec>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    void Select(int index);

    Edits edits;

    // The colour dialog chose a background colour; the text colour follows.
    void SetBackColour(int colour);

    // Add: a new code is appended; a code in the list asks "Duplicate port
    // code [...] exists, do you want overwrite information?" (OK updates it).
    // An empty code does nothing; an abbreviation another code uses is
    // refused. Returns the edit to focus.
    Focus Add(MessageSink& messages);
    // Update: a code in the list is overwritten; one not in it asks "Can not
    // find [...] code, do you want overwrite information?" (OK adds it).
    Focus Update(MessageSink& messages);
    // Delete: removes the entry whose code is in the Code edit.
    bool Delete();

    // ISO port database: the list by code or by name (indexes into the
    // database), a click on entry portIndex, and the search edit (the
    // position in the sorted list; -1 when nothing fits).
    std::vector<int> IsoList(const continfo_rec& geo, bool byName) const { return SortedIsoPorts(geo, byName); }
    void PickIsoPort(const continfo_rec& geo, int portIndex);
    int SearchIso(const continfo_rec& geo, bool byName, const std::string& text) const;
    // "Delete from ISO DB": removes the entries and writes the geometry file
    // at once. Throws IoError when it cannot be written (nothing is removed).
    void DeleteFromIsoDb(KvState& state, std::vector<int> portIndexes);

    // OK: the voyage list becomes the dialog's entries and "Container.code"
    // is written. A file on disk that cannot be read is not overwritten
    // without asking (OK / Cancel). False when nothing was written.
    bool Ok(KvState& state, MessageSink& messages);

private:
    int Find(const std::string& code) const;
    bool AbbreviationFree(MessageSink& messages) const;
    void Store(int index);

    std::vector<portcode_rec> entries_;
    int selected_ = -1;
};

}  // namespace kv
