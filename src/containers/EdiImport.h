// Import of EDI stowage messages (BAPLIE 1.5 and 2.x, MOVINS) into the
// loading condition.
//
// The import runs in two stages. ReadEdi reads the whole file into a plan
// without touching the condition: the header, the container groups with the
// slot each one resolves to, and every problem met, numbered by segment.
// CommitEdiImport then asks about the ports the ISO port database does not
// know and applies the plan with the chosen merge option. Nothing of the
// condition, the port lists or the geometry file changes before the commit,
// and a commit that cannot complete changes nothing.
//
// Decisions the message formats leave to the reader:
// - The position is component 0 of the stowage cell's location; a position
//   that is not a slot of this ship is an error, counted and listed.
// - The same stowage cell given twice (half-height boxes, flats, break-bulk
//   pieces sharing a cell) makes one unit: the weights are added, the later
//   unit's id becomes a bundle entry with its weight, its dangerous goods are
//   added; each such merge is listed.
// - A text longer than its field in the condition is listed and not stored,
//   so that references and ids are never cut into another existing one. The
//   12-character break-bulk references "BB" + port + 5 digits are stored
//   without their "BB" prefix.
// - Weights: the verified gross mass where given, else the gross weight;
//   other measurements leave the weight alone. KGM, LBR and TNE are read.
//   Dangerous goods weights in FTX are kilograms.
// - Decimal commas are decimal marks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ContainerPositions.h"
#include "containers/EdiHeader.h"
#include "model/kvGlobal.h"

namespace kv {

// A problem of the file, with the number of its segment (1 for the first
// segment of the file; UNA is not counted). Segment 0: the file as a whole.
struct EdiNote {
    size_t Segment = 0;
    std::string Text;
};
std::string FormatEdiNote(const EdiNote& note);

// One container of the message for one slot of this ship.
struct EdiUnit {
    SlotRef Slot;
    container_rec Record;
    size_t Segment = 0;  // its stowage cell location (LOC+147)
    int Groups = 1;      // container groups of the message merged into it
};

struct EdiPositionCounts {
    int OnDeck = 0;
    int InHold = 0;
    int Errors = 0;
    int Total() const { return OnDeck + InHold + Errors; }
};

struct EdiReadResult {
    EdiHeader Header;
    EdiMessageId Message;  // the first message of the file
    int Messages = 0;      // messages read (those of other types left out)
    // Why the file cannot be imported at all (not readable, truncated, no
    // message, a message of a type that is not read); empty when it can.
    std::vector<std::string> Refusal;
    bool Refused() const { return !Refusal.empty(); }

    EdiPositionCounts Positions;     // every stowage cell location of the file
    int Duplicates = 0;              // groups merged into an earlier one
    std::vector<EdiUnit> Units;      // in the order of the file
    std::vector<EdiNote> Errors;     // positions that are not slots of this ship
    std::vector<EdiNote> Warnings;   // everything else worth knowing
    size_t Bytes = 0;                // size of the file
};

// Reads a message from memory; fileName only names it in messages.
EdiReadResult ReadEdi(const continfo_rec& geo, std::string_view data);
// Reads a file; an I/O error gives a refused result that names the file.
EdiReadResult ReadEdiFile(const continfo_rec& geo, const std::string& path);

// How the message's containers meet those already in the condition.
enum class EdiMerge { Clear = 0, Keep = 1, Overwrite = 2 };
extern const char* const EdiMergeTexts[3];  // "Clear stowage info.", ...

// The port name asked after a Yes to the unknown-port question; nothing when
// the input was cancelled.
class PortNameInput {
public:
    virtual ~PortNameInput() = default;
    virtual std::optional<std::string> PortName(const std::string& prompt) = 0;
};

// The unknown-port question and the name prompt as the dialog shows them.
std::string UnknownPortQuestion(const std::string& code);
std::string PortNamePrompt(const std::string& code);

struct EdiImportOutcome {
    bool Committed = false;
    std::string Failure;  // why nothing was imported
    int OnDeck = 0;       // units placed (new or overwriting) on deck
    int InHold = 0;
    int Skipped = 0;      // units left out because their slot was taken ("Keep original info.")
    int Total() const { return OnDeck + InHold; }
    std::vector<std::string> PortsAdded;      // to the ISO port database
    std::vector<std::string> PortsListed;     // to the voyage port code list
    std::vector<std::string> UnknownPorts;    // not in the database after the questions
    // Positions of units placed in a slot whose space a container in the same
    // slot of an overlapping bay also takes (a 20-ft bay and its 40-ft bay):
    // imported as the message has them, and listed.
    std::vector<std::string> SharedSpace;
    bool GeometryWritten = false;
};

// Applies a plan to the condition: asks about the unknown ports (in the
// order they first appear among the units placed; once per code), writes
// the geometry file to geometryPath (the ship data file name, as for
// WriteContainerGeometry) when ports were added and the path is not empty,
// then places the units, recomputes every bay's container geometry, lists
// the units that share their space with another container and marks the
// condition modified. A refused plan, a plan without units or a failed
// geometry write leave everything as it was.
EdiImportOutcome CommitEdiImport(KvState& state, const EdiReadResult& plan, EdiMerge merge, MessageSink& messages,
                                 PortNameInput& names, const std::string& geometryPath);

}  // namespace kv
