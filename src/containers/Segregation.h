// Dangerous goods segregation of the condition: the entries located in the
// bays, the whole-condition conflict list, the check of a container about to
// be placed with its questions, and the rows of the conflict dialog.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "containers/ContainerPositions.h"
#include "containers/SegregationRules.h"
#include "model/LoadData.h"
#include "model/Messages.h"
#include "model/kvGlobal.h"

namespace kv {

// One dangerous goods entry located in the condition.
struct DgRef {
    std::string position;  // the container's position text
    int bay = -1;
    int listIndex = -1;    // the container in its bay's list (-1: not yet placed)
    int dgIndex = -1;      // the entry in the container's DG list
    std::string dgClass;   // as written
    std::string unNo;
    int result = 0;        // violation of its last check
    int direction = 0;
};

// An entry with every later entry it violates with (imdgconflict_rec).
struct ImdgConflict {
    DgRef entry;
    std::vector<DgRef> with;
};

struct ConflictReport {
    std::vector<ImdgConflict> conflicts;
    // Entries whose class stands for no class of the table: not checked.
    std::vector<DgRef> unchecked;
};

extern const char* const NoImdgConflictMessage;  // "IMDG Conflict Container is not found"

// The warning about an entry that could not be checked.
std::string UncheckedClassMessage(const DgRef& ref);

// True when the container counts as open (type group "OT").
bool IsOpenContainer(const container_rec& c);

// Checks every pair of dangerous goods entries of the condition once; the
// entries are taken in bay, container and DG-list order, two entries of one
// container count as one stack.
ConflictReport CheckConditionSegregation(const BayRelations& bays, const continfo_rec& geo,
                                         const loaddata_rec& load);

// The menu command "Check IMDG Conflict...": the conflict list of the
// condition. Entries that could not be checked are reported, and without a
// conflict NoImdgConflictMessage is shown (otherwise the conflict dialog
// opens on the list).
ConflictReport CheckImdgConflictCommand(const KvState& state, MessageSink& messages);

// A violation between an entry of the container being placed and one
// already in the condition.
struct PlacementFinding {
    DgRef existing;
    DgRef incoming;
    PairVerdict verdict;
};

// The violations of a container about to be placed at slot: its entries
// against every entry in the condition, except those of the container it
// replaces (replacedIndex in the slot's bay list, -1 for none), and its own
// entries among themselves. Entries whose class matches nothing are put in
// unchecked (when given) and not paired.
std::vector<PlacementFinding> FindPlacementConflicts(const BayRelations& bays, const continfo_rec& geo,
                                                     const loaddata_rec& load, const container_rec& incoming,
                                                     const SlotRef& slot, int replacedIndex,
                                                     std::vector<DgRef>* unchecked = nullptr);

// The question for one violation.
std::string PlacementQuestion(const PairVerdict& verdict);

// Asks about the violations in order: No, No to All (and Cancel) refuse the
// slot, Yes goes on to the next violation, Yes to All places it without
// further questions. True when the container may be placed.
bool ConfirmPlacement(const std::vector<PlacementFinding>& findings, MessageSink& messages);

// The conflict dialog: two header rows and one row per conflicting entry.
constexpr int ConflictGridColumns = 9;
using ConflictGridRow = std::array<std::string, ConflictGridColumns>;
struct ConflictGrid {
    ConflictGridRow header1;  // "Not Allowed" over 1..3, "Conflicts with" over 4..6
    ConflictGridRow header2;
    std::vector<ConflictGridRow> rows;
};
ConflictGrid BuildConflictGrid(const std::vector<ImdgConflict>& conflicts);

}  // namespace kv
