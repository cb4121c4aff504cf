#include "containers/SlotRules.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

namespace {

const cell_rec* CellAt(const continfo_rec& geo, int bay, int section, int row, int tier) {
    if (bay < 0 || bay >= int(geo.bays.size()) || section < 0 || section > 1) return nullptr;
    const cellinfo_rec& sec = geo.bays[size_t(bay)].sections[size_t(section)];
    if (row < 0 || size_t(row) >= sec.cells.size()) return nullptr;
    const auto& cells = sec.cells[size_t(row)];
    if (tier < 0 || size_t(tier) >= cells.size()) return nullptr;
    return &cells[size_t(tier)];
}

bool Occupied(const continfo_rec& geo, int bay, int section, int row, int tier) {
    const cell_rec* c = CellAt(geo, bay, section, row, tier);
    return c && c->state == 2;
}

}  // namespace

bool BlockedByBay(int kind, int bay, int other) {
    return (kind == 1 && other == bay + 1) || (kind == 2 && other == bay - 1) ||
           (kind == 4 && std::abs(other - bay) == 1);
}

bool BaysOverlap(const continfo_rec& geo, int a, int b) {
    const int n = int(geo.bays.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    return a == b || BlockedByBay(geo.bays[size_t(a)].bay_kind, a, b) ||
           BlockedByBay(geo.bays[size_t(b)].bay_kind, b, a);
}

bool SlotOccupied(const continfo_rec& geo, const SlotRef& s) {
    return s.Resolved() && Occupied(geo, s.bay, s.section, s.row, s.tier);
}

bool SlotBlocked(const continfo_rec& geo, const SlotRef& s) {
    if (!s.Resolved() || s.bay >= int(geo.bays.size())) return false;
    const int kind = geo.bays[size_t(s.bay)].bay_kind;
    for (int other : {s.bay - 1, s.bay + 1})
        if (BlockedByBay(kind, s.bay, other) && Occupied(geo, other, s.section, s.row, s.tier)) return true;
    return false;
}

bool ContainerAbove(const continfo_rec& geo, const SlotRef& s) {
    if (!s.Resolved()) return false;
    for (int bay : {s.bay - 1, s.bay, s.bay + 1}) {
        if (!BaysOverlap(geo, s.bay, bay)) continue;
        for (int t = 0; t < s.tier; ++t)
            if (Occupied(geo, bay, s.section, s.row, t)) return true;
        if (s.section != InHold) continue;
        // On deck over the hold: every deck slot of the same row label.
        const cellinfo_rec& hold = geo.bays[size_t(s.bay)].sections[InHold];
        const int deckRow = FindRow(geo, bay, OnDeck, hold.row_names[size_t(s.row)].view());
        if (deckRow < 0) continue;
        const cellinfo_rec& deck = geo.bays[size_t(bay)].sections[OnDeck];
        for (size_t t = 0; t < deck.cells[size_t(deckRow)].size(); ++t)
            if (deck.cells[size_t(deckRow)][t].state == 2) return true;
    }
    return false;
}

void SortTopDown(std::vector<SlotRef>& slots) {
    std::stable_sort(slots.begin(), slots.end(), [](const SlotRef& a, const SlotRef& b) {
        if (a.section != b.section) return a.section < b.section;
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.bay != b.bay) return a.bay < b.bay;
        return a.row < b.row;
    });
}

}  // namespace kv
