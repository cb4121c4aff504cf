#include "containers/Segregation.h"

#include "containers/ImdgClasses.h"
#include "containers/IsoCodes.h"

namespace kv {

const char* const NoImdgConflictMessage = "IMDG Conflict Container is not found";

namespace {

struct LocatedEntry {
    DgRef ref;
    DgPlace place;
    int classIndex = -1;
};

DgRef MakeRef(const container_rec& c, int bay, int listIndex, size_t dgIndex) {
    const dgitem_rec& d = (*c.dg_items)[dgIndex];
    DgRef r;
    r.position = c.position.str();
    r.bay = bay;
    r.listIndex = listIndex;
    r.dgIndex = int(dgIndex);
    r.dgClass = d.dg_class.str();
    r.unNo = d.un_no.str();
    return r;
}

DgPlace PlaceOf(const SlotRef& s, bool open) { return DgPlace{s.bay, s.section, s.row, s.tier, open}; }

// Every entry of the condition in bay, container and DG-list order, except
// those of the container skipBay/skipIndex. Entries of unknown classes go to
// unchecked. Containers always stand at a slot of their own bay (the
// condition reader and the placement keep no others), so every position
// resolves.
std::vector<LocatedEntry> LocateEntries(const continfo_rec& geo, const loaddata_rec& load, int skipBay,
                                        int skipIndex, std::vector<DgRef>* unchecked) {
    std::vector<LocatedEntry> out;
    for (size_t b = 0; b < load.BayLists.size(); ++b) {
        const auto& list = load.BayLists[b];
        for (size_t i = 0; i < list.size(); ++i) {
            const container_rec& c = list[i];
            if (!c.dg_items || c.dg_items->empty()) continue;
            if (int(b) == skipBay && int(i) == skipIndex) continue;
            SlotRef s;
            if (!ParsePosition(geo, c.position.view(), s) || !s.Resolved()) continue;
            const bool open = IsOpenContainer(c);
            for (size_t k = 0; k < c.dg_items->size(); ++k) {
                LocatedEntry e;
                e.ref = MakeRef(c, int(b), int(i), k);
                e.place = PlaceOf(s, open);
                e.classIndex = ImdgClassIndex(e.ref.dgClass);
                if (e.classIndex < 0) {
                    if (unchecked) unchecked->push_back(e.ref);
                    continue;
                }
                out.push_back(std::move(e));
            }
        }
    }
    return out;
}

PairVerdict Judge(const BayRelations& bays, const LocatedEntry& a, const LocatedEntry& b) {
    return CheckSegregationPair(bays, SegregationRequirementOf(a.classIndex, b.classIndex), a.place, b.place);
}

}  // namespace

std::string UncheckedClassMessage(const DgRef& ref) {
    return "IMDG class [" + ref.dgClass + "] of UN " + ref.unNo + " at [" + ref.position +
           "] is not a class of the segregation table: not checked.";
}

bool IsOpenContainer(const container_rec& c) { return IsoTypeGroup(c.iso_code.str()) == "OT"; }

ConflictReport CheckConditionSegregation(const BayRelations& bays, const continfo_rec& geo,
                                         const loaddata_rec& load) {
    ConflictReport report;
    const std::vector<LocatedEntry> entries = LocateEntries(geo, load, -1, -1, &report.unchecked);
    for (size_t i = 0; i < entries.size(); ++i) {
        ImdgConflict conflict;
        conflict.entry = entries[i].ref;
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const PairVerdict v = Judge(bays, entries[i], entries[j]);
            if (v.result == 0) continue;
            DgRef other = entries[j].ref;
            other.result = conflict.entry.result = v.result;
            other.direction = conflict.entry.direction = v.direction;
            conflict.with.push_back(std::move(other));
        }
        if (!conflict.with.empty()) report.conflicts.push_back(std::move(conflict));
    }
    return report;
}

ConflictReport CheckImdgConflictCommand(const KvState& state, MessageSink& messages) {
    const BayRelations bays(state.ContInfo, state.TankGroup);
    ConflictReport report = CheckConditionSegregation(bays, state.ContInfo, state.LoadData);
    for (const DgRef& u : report.unchecked) messages.ShowMessage(UncheckedClassMessage(u));
    if (report.conflicts.empty()) messages.ShowMessage(NoImdgConflictMessage);
    return report;
}

std::vector<PlacementFinding> FindPlacementConflicts(const BayRelations& bays, const continfo_rec& geo,
                                                     const loaddata_rec& load, const container_rec& incoming,
                                                     const SlotRef& slot, int replacedIndex,
                                                     std::vector<DgRef>* unchecked) {
    std::vector<PlacementFinding> out;
    if (!incoming.dg_items || incoming.dg_items->empty()) return out;
    std::vector<LocatedEntry> mine;
    const DgPlace here = PlaceOf(slot, IsOpenContainer(incoming));
    for (size_t k = 0; k < incoming.dg_items->size(); ++k) {
        LocatedEntry e;
        e.ref = MakeRef(incoming, slot.bay, -1, k);
        e.place = here;
        e.classIndex = ImdgClassIndex(e.ref.dgClass);
        if (e.classIndex < 0) {
            if (unchecked) unchecked->push_back(e.ref);
            continue;
        }
        mine.push_back(std::move(e));
    }
    if (mine.empty()) return out;
    // The container it replaces leaves the slot: its entries do not count.
    const std::vector<LocatedEntry> there = LocateEntries(geo, load, slot.bay, replacedIndex, nullptr);
    for (const LocatedEntry& e : there)
        for (const LocatedEntry& m : mine) {
            const PairVerdict v = Judge(bays, e, m);
            if (v.result != 0) out.push_back({e.ref, m.ref, v});
        }
    for (size_t i = 0; i < mine.size(); ++i)
        for (size_t j = i + 1; j < mine.size(); ++j) {
            const PairVerdict v = Judge(bays, mine[i], mine[j]);
            if (v.result != 0) out.push_back({mine[i].ref, mine[j].ref, v});
        }
    return out;
}

std::string PlacementQuestion(const PairVerdict& verdict) {
    return std::string("IMDG cargo conflicts with other IMDG cargo.\n\rRequirement : ") +
           SegregationViolationText(verdict.result) + "\n\rDo you want to place anyway ?";
}

bool ConfirmPlacement(const std::vector<PlacementFinding>& findings, MessageSink& messages) {
    for (const PlacementFinding& f : findings) {
        const MsgAnswer a = messages.Ask(PlacementQuestion(f.verdict), MsgButtons::YesNoAll);
        if (a == MsgAnswer::YesToAll) return true;
        if (a != MsgAnswer::Yes) return false;
    }
    return true;
}

ConflictGrid BuildConflictGrid(const std::vector<ImdgConflict>& conflicts) {
    ConflictGrid g;
    g.header1[1] = "Not Allowed";
    g.header1[4] = "Conflicts with";
    g.header2 = {"No", "Position", "UN no", "Class", "Position", "UN no", "Class", "Direction", "Requirement"};
    for (const ImdgConflict& c : conflicts)
        for (size_t k = 0; k < c.with.size(); ++k) {
            ConflictGridRow row;
            row[0] = std::to_string(g.rows.size() + 1);
            if (k == 0) {
                row[1] = c.entry.position;
                row[2] = c.entry.unNo;
                row[3] = c.entry.dgClass;
            }
            const DgRef& w = c.with[k];
            row[4] = w.position;
            row[5] = w.unNo;
            row[6] = w.dgClass;
            row[7] = SegregationDirectionText(w.direction);
            row[8] = SegregationViolationText(w.result);
            g.rows.push_back(std::move(row));
        }
    return g;
}

}  // namespace kv
