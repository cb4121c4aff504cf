/*
 * Re-places bale cargo items after the cargo code list changed. Each item's current code record is
 * compared with its record in the old list, and items whose shape or centre differ get new
 * geometry. Items are then visited from the lowest stored base height up, so an item standing on a
 * changed one is set on top of the re-placed items beneath it. An item whose base height changed
 * counts as changed for the items above it. Stacking links are rebuilt last, and the items whose
 * stored values differ are reported.
 */
#include "app/BaleCodeRefit.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "base/Text.h"
#include "calc/BalePlacement.h"
#include "model/CodeFiles.h"

namespace kv {

namespace {

// Only the dimensions and the code's centre are compared, so a record that differs in any other
// field leaves its items alone.
bool SameShape(const cargocode_rec& a, const cargocode_rec& b) {
    return a.Length == b.Length && a.Width == b.Width && a.Height == b.Height && a.CodeLCG == b.CodeLCG &&
           a.CodeTCG == b.CodeTCG && a.CodeVCG == b.CodeVCG;
}

const cargocode_rec* CodeIn(const std::vector<cargocode_rec>& list, const balecargo_rec& item) {
    const int k = FindCargoCode(list, item.CargoCode.str());
    return k < 0 ? nullptr : &list[size_t(k)];
}

// These are the fields the refit can change; an item counts as changed when any of them differs
// from the copy taken before.
bool SameStored(const balecargo_rec& a, const balecargo_rec& b) {
    return a.BaseZ == b.BaseZ && a.LCG == b.LCG && a.TCG == b.TCG && a.VCG == b.VCG && a.AftX == b.AftX &&
           a.ForeX == b.ForeX && a.SideY1 == b.SideY1 && a.SideY2 == b.SideY2 && a.Corners == b.Corners &&
           a.AboveIndex == b.AboveIndex;
}

}  // namespace

BaleRefit RefitBaleItemsToCodes(KvState& state, const std::vector<cargocode_rec>& before) {
    BaleRefit out;
    auto& list = state.LoadData.BaleList;
    const std::vector<balecargo_rec> old = list;
    const size_t n = list.size();
    std::vector<const cargocode_rec*> code(n);
    std::vector<bool> moved(n, false);  // footprint, height or centre differ from before
    for (size_t i = 0; i < n; ++i) {
        code[i] = BaleCargoCode(state, list[i]);
        const cargocode_rec* was = CodeIn(before, list[i]);
        // A code now missing leaves the item untouched, with moved staying false. It is reported
        // only when the old list knew the code, so an item that was already unknown is not
        // reported again.
        if (!code[i]) {
            if (was)
                out.Messages.push_back("Bale cargo item " + std::to_string(i + 1) + ": " +
                                       UnknownCargoCodeMessage(Trimmed(list[i].CargoCode.str())));
            continue;
        }
        // A code absent from the old list counts as changed, so an item whose code just became
        // known is refitted.
        moved[i] = !was || !SameShape(*was, *code[i]);
    }
    if (std::none_of(moved.begin(), moved.end(), [](bool m) { return m; })) return out;

    auto height = [&](size_t i) {
        // For an item whose code is gone this falls back to the old record, and to 0 when neither
        // list knows the code, so the items on it still get a top.
        const cargocode_rec* c = code[i] ? code[i] : CodeIn(before, old[i]);
        return c ? double(c->Height) : 0.0;
    };
    // Lowest first, so that an item is set on items already in their place.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // A stable sort keeps list order among equal heights; items of equal BaseZ never count as
    // under each other, because the test below is strictly lower.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return old[a].BaseZ < old[b].BaseZ; });
    for (size_t p : order) {
        if (!code[p]) continue;
        balecargo_rec& item = list[p];
        if (moved[p]) SetBaleGeometry(item, *code[p]);
        bool under = false, wasUnder = false, underMoved = false;
        double top = -std::numeric_limits<double>::infinity();
        for (size_t q = 0; q < n; ++q) {
            // q was handled earlier, so list[q] already holds its new footprint and height.
            // Overlap is tested for both the old and the new footprint, so a carrier that moved
            // out from under p still makes p be re-placed.
            if (q == p || old[q].Where != old[p].Where || !(old[q].BaseZ < old[p].BaseZ)) continue;
            const bool overlapped = FootprintsOverlap(old[p].Corners, old[q].Corners);
            const bool overlaps = FootprintsOverlap(item.Corners, list[q].Corners);
            wasUnder |= overlapped;
            if (overlapped || overlaps) underMoved |= moved[q];
            if (!overlaps) continue;
            under = true;
            top = std::max(top, list[q].BaseZ + height(q));
        }
        // Example: A on the floor at BaseZ 0 carries B at 2. A's code height goes from 2 to 3, so
        // A is moved; B finds A under it with top 0 + 3 = 3 and, with a floor of 0, gets BaseZ 3.
        if (!moved[p] && !underMoved) continue;
        const double floor = BaleBaseHeight(state, item.Where, double(item.PosX + code[p]->CodeLCG));
        if (under) item.BaseZ = std::max(top, floor);
        else if (wasUnder) item.BaseZ = floor;  // what it stood on no longer lies under it
        // This runs again because BaseZ may have changed since the first call; marking such an
        // item moved makes the items on it be re-placed too.
        SetBaleGeometry(item, *code[p]);
        moved[p] = moved[p] || item.BaseZ != old[p].BaseZ;
    }
    // The stacking links of the items that changed follow their footprints.
    for (size_t p = 0; p < n; ++p)
        for (size_t q = 0; q < n; ++q)
            if (q != p && (moved[p] || moved[q]) && list[q].Where == list[p].Where &&
                list[q].BaseZ > list[p].BaseZ && FootprintsOverlap(list[p].Corners, list[q].Corners))
                list[p].AboveIndex = int32_t(q);
    RelinkBaleStacks(list);
    for (size_t i = 0; i < n; ++i)
        if (!SameStored(old[i], list[i])) out.Changed.push_back(int(i));
    return out;
}

}  // namespace kv
