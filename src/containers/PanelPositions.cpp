#include "containers/PanelPositions.h"

#include <algorithm>

namespace kv {

namespace {

const PanelTypeInfo kTypes[4] = {
    {"", 0, 0, 0, 0},
    {"PANEL B", 6.825, 22.86, 1.16, 58.0},
    {"PANEL A", 6.825, 22.86, 1.16, 50.0},
    {"PANEL C", 4.218, 22.86, 1.16, 30.0},
};

// The stowage stack's levels, lowest first.
const double kStackVcg[14] = {15.885, 17.027, 18.199, 19.371, 20.543, 21.715, 22.887,
                              24.059, 25.231, 26.403, 27.575, 28.747, 29.919, 31.091};
// The tween deck positions 41..54 (and 61..74), aft to forward.
const double kTweenDeckLcg[14] = {26.639, 32.201, 39.066, 45.931, 56.738, 63.603, 70.468,
                                  77.333, 84.573, 95.468, 102.708, 109.573, 116.438, 123.303};
const int kTweenDeckTypes[14] = {3, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1, 2};
constexpr double kUpperVcg = 10.46, kLowerVcg = 7.86;
constexpr double kBulkheadLowVcg = 5.1275, kBulkheadHighVcg = 11.9675;
// Clear space between two panels laid side by side.
constexpr double kPanelGap = 0.04;

struct Hold {
    double aft, fore;
};

std::vector<Hold> Holds(const tankgroup_rec& tanks) {
    std::vector<Hold> holds;
    for (const tank_rec& t : tanks.Groups[1].Tanks)
        if (t.ForeEnd > t.AftEnd) holds.push_back({double(t.AftEnd), double(t.ForeEnd)});
    std::sort(holds.begin(), holds.end(), [](const Hold& a, const Hold& b) { return a.aft < b.aft; });
    return holds;
}

int TypeOf(const PanelPlace& p) { return p.RequiredType ? p.RequiredType : 1; }

bool InsideAHold(const std::vector<Hold>& holds, const PanelPlace& p) {
    const double half = PanelForeAftExtent(TypeOf(p), p.Number) / 2;
    for (const Hold& h : holds)
        if (p.Lcg - half >= h.aft - 1e-3 && p.Lcg + half <= h.fore + 1e-3) return true;
    return false;
}

bool InStrip(int n) { return IsUpperTweenDeck(n) || IsLowerTweenDeck(n) || IsGrainBulkhead(n); }

PanelPlace* FindIn(std::vector<PanelPlace>& places, int number) {
    for (PanelPlace& p : places)
        if (p.Number == number) return &p;
    return nullptr;
}

// The tween decks aft to forward with the two grain bulkheads where the grid
// draws them (after the sixth and the twelfth position), laid into the holds
// in that order: each item goes into the first hold, from the one of the item
// before, with room left for it; the items of a hold are centred in it.
// Items that find no hold get no place.
void LayStripIntoHolds(std::vector<PanelPlace>& places, const std::vector<Hold>& holds) {
    struct Item {
        int index;  // tween deck index 0..13, or -1 / -2 for the aft / forward bulkhead pair
        double extent;
        int hold = -1;
        double lcg = 0;
    };
    std::vector<Item> items;
    for (int i = 0; i < 14; ++i) {
        if (i == 6) items.push_back(Item{-1, PanelForeAftExtent(1, 83), -1, 0});
        if (i == 12) items.push_back(Item{-2, PanelForeAftExtent(1, 81), -1, 0});
        items.push_back(Item{i, PanelType(kTweenDeckTypes[i]).SizeX, -1, 0});
    }
    size_t h = 0;
    double used = 0;
    for (Item& it : items) {
        while (h < holds.size() && used + (used > 0 ? kPanelGap : 0) + it.extent > holds[h].fore - holds[h].aft) {
            ++h;
            used = 0;
        }
        if (h == holds.size()) break;
        used += (used > 0 ? kPanelGap : 0) + it.extent;
        it.hold = int(h);
    }
    for (size_t k = 0; k < holds.size(); ++k) {
        double total = -kPanelGap;
        for (const Item& it : items)
            if (it.hold == int(k)) total += it.extent + kPanelGap;
        double x = holds[k].aft + (holds[k].fore - holds[k].aft - total) / 2;
        for (Item& it : items)
            if (it.hold == int(k)) {
                it.lcg = x + it.extent / 2;
                x += it.extent + kPanelGap;
            }
    }
    for (const Item& it : items) {
        std::vector<int> numbers;
        if (it.index >= 0) numbers = {41 + it.index, 61 + it.index};
        else numbers = it.index == -1 ? std::vector<int>{83, 84} : std::vector<int>{81, 82};
        for (int n : numbers) {
            PanelPlace* p = FindIn(places, n);
            p->Available = it.hold >= 0;
            p->Lcg = p->LcgTypeC = it.hold >= 0 ? it.lcg : 0;
        }
    }
}

// Two stacks in the longest hold, each centred in its half: the even
// positions (and the type-3 panel on top of them) aft, the odd ones forward.
void LayStacksIntoHolds(std::vector<PanelPlace>& places, const std::vector<Hold>& holds) {
    const Hold* longest = nullptr;
    for (const Hold& h : holds)
        if (!longest || h.fore - h.aft > longest->fore - longest->aft) longest = &h;
    const bool room = longest && (longest->fore - longest->aft) / 2 >= PanelType(1).SizeX + kPanelGap;
    const double length = longest ? longest->fore - longest->aft : 0;
    for (int n = 21; n <= 34; ++n) {
        PanelPlace* p = FindIn(places, n);
        p->Available = room;
        const bool aft = n % 2 == 0;
        p->Lcg = p->LcgTypeC = room ? longest->aft + length * (aft ? 0.25 : 0.75) : 0;
    }
}

}  // namespace

const PanelTypeInfo& PanelType(int type) { return kTypes[type >= 1 && type <= 3 ? type : 0]; }

const std::vector<int>& ShipPanelTypes() {
    static const std::vector<int> types = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
    return types;
}

double PanelForeAftExtent(int type, int position) {
    return IsGrainBulkhead(position) ? PanelType(type).SizeZ : PanelType(type).SizeX;
}

double PanelVerticalExtent(int type, int position) {
    return IsGrainBulkhead(position) ? PanelType(type).SizeX : PanelType(type).SizeZ;
}

PanelLayout PanelLayout::DrawnUp() {
    PanelLayout l;
    auto add = [&](int n, double lcg, double lcgC, double vcg, int type) {
        l.places_.push_back(PanelPlace{n, lcg, lcgC, vcg, type, true});
    };
    for (int k = 1; k <= 14; ++k) add(k, 16.7655, 15.462, kStackVcg[k - 1], 0);
    for (int n = 21; n <= 34; ++n) {
        const double lcg = n == 34 ? 85.542 : n % 2 ? 95.779 : 84.266;
        const int type = n <= 28 ? 1 : n <= 33 ? 2 : 3;
        add(n, lcg, lcg, 2.292 + 1.172 * ((n - 21) / 2), type);
    }
    for (int i = 0; i < 14; ++i) add(41 + i, kTweenDeckLcg[i], kTweenDeckLcg[i], kUpperVcg, kTweenDeckTypes[i]);
    for (int i = 0; i < 14; ++i) add(61 + i, kTweenDeckLcg[i], kTweenDeckLcg[i], kLowerVcg, kTweenDeckTypes[i]);
    add(81, 109.164, 109.164, kBulkheadLowVcg, 1);
    add(82, 109.164, 109.164, kBulkheadHighVcg, 1);
    add(83, 70.454, 70.454, kBulkheadLowVcg, 1);
    add(84, 70.454, 70.454, kBulkheadHighVcg, 1);
    return l;
}

PanelLayout PanelLayout::ForShip(const tankgroup_rec& tanks) {
    PanelLayout l = DrawnUp();
    const std::vector<Hold> holds = Holds(tanks);
    bool stripFits = true, stacksFit = true;
    for (const PanelPlace& p : l.places_) {
        if (InStrip(p.Number) && !InsideAHold(holds, p)) stripFits = false;
        if (IsHoldStowPosition(p.Number) && !InsideAHold(holds, p)) stacksFit = false;
    }
    if (!stripFits) {
        LayStripIntoHolds(l.places_, holds);
        l.stripFromHolds_ = true;
    }
    if (!stacksFit) {
        LayStacksIntoHolds(l.places_, holds);
        l.stacksFromHolds_ = true;
    }
    return l;
}

const PanelPlace* PanelLayout::Find(int number) const {
    for (const PanelPlace& p : places_)
        if (p.Number == number) return &p;
    return nullptr;
}

int BulkheadPairOfColumn(int column) {
    return column == AftBulkheadColumn ? 83 : column == ForeBulkheadColumn ? 81 : 0;
}

int TweenDeckIndexOfColumn(int column) {
    if (column >= 1 && column <= 6) return column - 1;
    if (column >= 8 && column <= 13) return column - 2;
    if (column == 15 || column == 16) return column - 3;
    return -1;
}

int ColumnOfTweenDeckIndex(int index) {
    if (index >= 0 && index <= 5) return index + 1;
    if (index >= 6 && index <= 11) return index + 2;
    if (index == 12 || index == 13) return index + 3;
    return -1;
}

int TweenDeckRequiredType(int index) { return index >= 0 && index < 14 ? kTweenDeckTypes[index] : 0; }

}  // namespace kv
