/*
 * Places the containers of one bay in their slots and derives the bay's weight figures and the
 * deck stack level from the bay geometry and the load lists. UpdateBayGeometry first maps each
 * resolved slot of the bay to a container of the bay list. It then walks every row from the bottom
 * tier up, stacking containers on a running floor, so a used slot with no container still takes
 * room. BuildBaySummary sums weights and moments over the bay list, so its centres are the ones
 * UpdateBayGeometry wrote last. DeckTierLevel parses the positions itself and does not depend on
 * the other two.
 */
#include "containers/BayGeometry.h"

#include <map>
#include <tuple>

#include "containers/ContainerPositions.h"
#include "containers/IsoCodes.h"
#include "containers/SlotResolver.h"

namespace kv {

namespace {

// Slot -> index in the bay's list (the first container that resolves there).
std::map<std::tuple<int, int, int>, size_t> SlotIndex(const continfo_rec& geo,
                                                     const std::vector<container_rec>& list, int bay,
                                                     const SlotResolver* slots) {
    std::map<std::tuple<int, int, int>, size_t> index;
    for (size_t i = 0; i < list.size(); ++i) {
        SlotRef s;
        const bool parsed = slots ? slots->Parse(list[i].position.view(), s)
                                  : ParsePosition(geo, list[i].position.str(), s);
        // emplace keeps the first entry for a slot, so a later container that resolves to the same
        // slot is not placed and keeps its old extents and centres; containers of other bays or
        // unresolved positions are left untouched too.
        if (parsed && s.Resolved() && s.bay == bay)
            index.emplace(std::make_tuple(s.section, s.row, s.tier), i);
    }
    return index;
}

}  // namespace

void UpdateBayGeometry(const continfo_rec& geo, loaddata_rec& load, int bay, double vcgPercent,
                       const SlotResolver* slots) {
    // A bay outside either the geometry or the load lists leaves everything unchanged.
    if (bay < 0 || bay >= int(geo.bays.size()) || bay >= int(load.BayLists.size())) return;
    const baycell_rec& b = geo.bays[size_t(bay)];
    auto& list = load.BayLists[size_t(bay)];
    auto index = SlotIndex(geo, list, bay, slots);
    for (int s = OnDeck; s <= InHold; ++s) {
        const cellinfo_rec& sec = b.sections[size_t(s)];
        for (size_t row = 0; row < sec.cells.size(); ++row) {
            const auto& cells = sec.cells[row];
            bool floorSet = false;
            double floor = 0;
            // The bottom tier has the highest index.
            for (size_t t = cells.size(); t-- > 0;) {
                const cell_rec& cell = cells[t];
                if (cell.state == 0) continue;
                // The floor starts at the z of the lowest used slot less SlotFloorBelowZ; unused
                // slots (state 0) are skipped without raising it, so a hole in the stack leaves no
                // gap.
                if (!floorSet) {
                    floor = cell.z - SlotFloorBelowZ;
                    floorSet = true;
                }
                auto it = index.find(std::make_tuple(s, int(row), int(t)));
                // A used slot without a container still lifts the floor by a standard height plus
                // the gap, e.g. a floor of 10.0 becomes 10.0 + 2.438 + 0.181 = 12.619.
                if (it == index.end()) {
                    floor += DefaultContainerHeight + TierGap;
                    continue;
                }
                container_rec& c = list[it->second];
                std::string code = c.iso_code.str();
                int hmm = IsoHeightMM(code), lmm = IsoLengthMM(code);
                // Sizes come from the code in millimetres; when the code gives none, the default
                // height and a 40 ft or 20 ft length chosen by the bay kind are used.
                double h = hmm > 0 ? hmm / 1000.0 : DefaultContainerHeight;
                double len = lmm > 0 ? lmm / 1000.0 : (Is40ftBayKind(b.bay_kind) ? 12.192 : 6.058);
                // Overhangs are divided by 100 before being added; e.g. x 50, length 6.058 and
                // over_back 20 give aft_x = 50 - 3.029 - 0.2 = 46.771.
                c.aft_x = cell.x - len / 2 - c.over_back / 100.0;
                c.fwd_x = cell.x + len / 2 + c.over_front / 100.0;
                c.port_y = cell.y - HalfContainerWidth - c.over_left / 100.0;
                c.stbd_y = cell.y + HalfContainerWidth + c.over_right / 100.0;
                // over_top raises this container's top, but the next floor rises by h only, so an
                // overhang on top does not lift the containers above it.
                c.top_z = floor + h + c.over_top / 100.0;
                c.bottom_z = floor;
                c.lcg = (c.aft_x + c.fwd_x) / 2;
                c.tcg = (c.port_y + c.stbd_y) / 2;
                // e.g. bottom 10.0, top 12.6 and vcgPercent 45 give vcg = 10.0 + 2.6 * 0.45 =
                // 11.17.
                c.vcg = c.bottom_z + (c.top_z - c.bottom_z) * vcgPercent / 100.0;
                floor += h + TierGap;
            }
        }
    }
}

void BuildBaySummary(const continfo_rec& geo, const loaddata_rec& load, int bay,
                     contweight_rec& item, contsummary_rec& summary) {
    (void)geo;
    // item is reset even for a negative bay; the bay's summary entry is grown and cleared before
    // the load range check, so a bay without a list gets a zeroed entry.
    item = contweight_rec{};
    if (bay < 0) return;
    if (summary.Bays.size() <= size_t(bay)) summary.Bays.resize(size_t(bay) + 1);
    contbaysum_rec& sum = summary.Bays[size_t(bay)];
    sum = contbaysum_rec{};
    if (bay >= int(load.BayLists.size())) return;
    for (const container_rec& c : load.BayLists[size_t(bay)]) {
        Extended w = c.weight;
        item.Weight += w;
        item.LMom += w * c.lcg;
        item.TMom += w * c.tcg;
        item.VMom += w * c.vcg;

        std::string code = c.iso_code.str();
        int lmm = IsoLengthMM(code), hmm = IsoHeightMM(code);
        // A container with an unknown length or height, or a section other than 0 or 1, still
        // counts in the weight and moments but in no category.
        if (lmm <= 0 || hmm <= 0 || c.section < 0 || c.section > 1) continue;
        // Below 6069 mm is the 20 ft class, 12192 mm or more the 40 ft class, anything between is
        // ClassOther (e.g. 9125 mm).
        int cls = lmm < 6069 ? Class20 : (lmm >= 12192 ? Class40 : ClassOther);
        auto& cats = sum[size_t(cls)][size_t(c.section)];
        auto add = [&](int cat) {
            cats[size_t(cat)].count += 1;
            cats[size_t(cat)].weight += w;
        };
        add(CatAll);
        // One container can count in All, High and Reefer at the same time.
        if (hmm >= 2592) add(CatHigh);
        if (IsoTypeGroup(code) == "RF") add(CatReefer);
    }
    // With zero total weight the centres keep their reset values, so there is no division by zero.
    if (item.Weight != 0) {
        item.LCG = item.LMom / item.Weight;
        item.TCG = item.TMom / item.Weight;
        item.VCG = item.VMom / item.Weight;
    }
}

int DeckTierLevel(const continfo_rec& geo, const loaddata_rec& load) {
    // Lowest deck tier: the highest tier index that has a slot in any bay.
    int lowest = -1;
    for (const baycell_rec& b : geo.bays)
        for (const auto& cells : b.sections[OnDeck].cells)
            for (size_t t = 0; t < cells.size(); ++t)
                if (cells[t].state != 0 && int(t) > lowest) lowest = int(t);
    if (lowest < 0) return 0;
    int highest = -1;  // smallest tier index holding a container on deck
    for (size_t bay = 0; bay < load.BayLists.size(); ++bay)
        for (const container_rec& c : load.BayLists[bay]) {
            SlotRef s;
            // Only resolved on-deck positions count; the bay named by the position is not compared
            // with the list it sits in.
            if (!ParsePosition(geo, c.position.view(), s) || !s.Resolved() || s.section != OnDeck) continue;
            if (highest < 0 || s.tier < highest) highest = s.tier;
        }
    // e.g. lowest 5 and highest 2 give level 3; no container on deck, or one below the lowest deck
    // slot, gives 0.
    if (highest < 0 || highest > lowest) return 0;
    return lowest - highest;
}

}  // namespace kv
