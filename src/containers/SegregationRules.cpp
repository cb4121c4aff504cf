#include "containers/SegregationRules.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "containers/ImdgClasses.h"
#include "containers/SlotRules.h"
#include "containers/LabelText.h"

namespace kv {

namespace {

// The slots' mean x of one section; false when it has no slot.
bool MeanSlotX(const cellinfo_rec& sec, double& x) {
    double sum = 0;
    long n = 0;
    for (const auto& cells : sec.cells)
        for (const cell_rec& c : cells)
            if (c.state != 0) {
                sum += c.x;
                ++n;
            }
    if (n == 0) return false;
    x = sum / double(n);
    return true;
}

// The verdict of two entries in one vertical line: one container above the
// other, or two entries of one container.
PairVerdict StackVerdict(int requirement, bool openP, bool openQ) {
    const bool bothOpen = openP && openQ, bothClosed = !openP && !openQ;
    switch (requirement) {
        case SegAwayFrom: return {bothClosed ? 1 : bothOpen ? 3 : 2, DirVertical};
        case SegSeparatedFrom:
        case SegCompartment: return {bothClosed || bothOpen ? 3 : 8, DirVertical};
        case SegLongitudinal: return {13, DirVertical};
    }
    return {};
}

// One entry on deck, the other in the hold. A hatch cover does not segregate
// like a deck: in one vertical line the two are judged as one stack. Apart,
// the Code's table for container ships gives its distances only between two
// units that are both on deck or both under deck; a unit on deck and a unit
// under deck in other vertical lines have the hatch cover and the height of
// the hold between them, which meets "away from", "separated from" and
// "separated by a complete compartment or hold from". Only the longitudinal
// separation still needs its distance fore and aft.
PairVerdict DeckAgainstHold(const BayRelations& bays, int requirement, const DgPlace& p, const DgPlace& q) {
    if (bays.SameVerticalLine(p, q)) return StackVerdict(requirement, p.open, q.open);
    if (requirement != SegLongitudinal) return {};
    if (p.bay == q.bay) return {13, DirAthwartship};
    if (bays.Spaces(p.bay, q.bay) < 4) return {14, DirForeAft};
    if (bays.Bulkheads(p.bay, q.bay) == 0) return {15, DirForeAft};
    return {};
}

}  // namespace

BayRelations::BayRelations(const continfo_rec& geo, const tankgroup_rec& tanks) {
    bays_ = int(geo.bays.size());
    const size_t n = size_t(bays_);
    kinds_.resize(n);
    x_.assign(n, 0);
    hasX_.assign(n, 0);
    rowKeys_.resize(n);
    std::vector<std::string> texts;  // non-numeric row labels met so far
    for (size_t b = 0; b < n; ++b) {
        const baycell_rec& bay = geo.bays[b];
        kinds_[b] = bay.bay_kind;
        double x = 0;
        if (MeanSlotX(bay.sections[InHold], x) || MeanSlotX(bay.sections[OnDeck], x)) {
            x_[b] = x;
            hasX_[b] = 1;
        }
        for (int s = OnDeck; s <= InHold; ++s) {
            auto& keys = rowKeys_[b][size_t(s)];
            for (const auto& name : bay.sections[size_t(s)].row_names) {
                const std::string_view label = TrimView(name.view());
                long v = DigitsValue(label);
                if (v < 0) {
                    auto it = std::find(texts.begin(), texts.end(), label);
                    if (it == texts.end()) it = texts.insert(texts.end(), std::string(label));
                    v = -1 - long(it - texts.begin());
                }
                keys.push_back(v);
            }
        }
    }

    // Bulkheads: the ends of the cargo compartments (the bale cargo
    // compartments, or the holds when a ship lists none), each plane once.
    const auto& comps = tanks.Groups[0].Tanks.empty() ? tanks.Groups[1].Tanks : tanks.Groups[0].Tanks;
    std::vector<double> ends;
    for (const tank_rec& t : comps) {
        ends.push_back(double(t.AftEnd));
        ends.push_back(double(t.ForeEnd));
    }
    std::sort(ends.begin(), ends.end());
    for (double e : ends)
        if (planes_.empty() || e - planes_.back() > 1e-3) planes_.push_back(e);

    spaces_.assign(n * n, 0);
    bulkheads_.assign(n * n, 0);
    auto is40 = [&](size_t b) { return kinds_[b] == 3 || kinds_[b] == 4; };
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            const size_t lo = std::min(a, b), hi = std::max(a, b);
            int spaces = 0;
            for (size_t k = lo + 1; k < hi; ++k)
                if (kinds_[k] >= 0 && kinds_[k] <= 2) ++spaces;
            spaces -= int(is40(a)) + int(is40(b));
            spaces_[a * n + b] = spaces;
            int walls = 0;
            if (hasX_[a] && hasX_[b]) {
                const double x0 = std::min(x_[a], x_[b]), x1 = std::max(x_[a], x_[b]);
                for (double p : planes_)
                    if (p > x0 + 1e-6 && p < x1 - 1e-6) ++walls;
            }
            bulkheads_[a * n + b] = walls;
        }
}

int BayRelations::Spaces(int a, int b) const {
    if (a < 0 || b < 0 || a >= bays_ || b >= bays_) return 0;
    return spaces_[size_t(a) * size_t(bays_) + size_t(b)];
}

int BayRelations::Bulkheads(int a, int b) const {
    if (a < 0 || b < 0 || a >= bays_ || b >= bays_) return 0;
    return bulkheads_[size_t(a) * size_t(bays_) + size_t(b)];
}

bool BayRelations::Overlap(int a, int b) const {
    if (a < 0 || b < 0 || a >= bays_ || b >= bays_) return false;
    if (a == b) return true;
    return BlockedByBay(kinds_[size_t(a)], a, b) || BlockedByBay(kinds_[size_t(b)], b, a);
}

bool BayRelations::SameVerticalLine(const DgPlace& p, const DgPlace& q) const {
    if (!Overlap(p.bay, q.bay) || p.section < 0 || p.section > 1 || q.section < 0 || q.section > 1) return false;
    const auto& kp = rowKeys_[size_t(p.bay)][size_t(p.section)];
    const auto& kq = rowKeys_[size_t(q.bay)][size_t(q.section)];
    if (p.row < 0 || q.row < 0 || size_t(p.row) >= kp.size() || size_t(q.row) >= kq.size()) return false;
    return kp[size_t(p.row)] == kq[size_t(q.row)];
}

bool BayRelations::BayX(int bay, double& x) const {
    if (bay < 0 || bay >= bays_ || !hasX_[size_t(bay)]) return false;
    x = x_[size_t(bay)];
    return true;
}

PairVerdict CheckSegregationPair(const BayRelations& bays, int requirement, const DgPlace& p, const DgPlace& q) {
    if (requirement < SegAwayFrom || requirement > SegLongitudinal) return {};
    if (p.section != q.section) return DeckAgainstHold(bays, requirement, p, q);

    const bool sameBay = p.bay == q.bay, sameRow = p.row == q.row;
    if (sameBay && sameRow) return StackVerdict(requirement, p.open, q.open);

    const bool bothOpen = p.open && q.open, bothClosed = !p.open && !q.open;
    const bool deck = p.section == OnDeck;
    const int rows = std::abs(p.row - q.row);
    const int spaces = bays.Spaces(p.bay, q.bay);
    const int bulkheads = bays.Bulkheads(p.bay, q.bay);
    // Within one bay a violation lies athwartships, between bays fore and aft.
    const PairVerdict none{};
    auto v = [&](int result) { return PairVerdict{result, sameBay ? DirAthwartship : DirForeAft}; };

    switch (requirement) {
        case SegAwayFrom:
            if (!bothOpen) return none;
            if (sameBay) return rows <= 1 ? v(5) : none;
            if (sameRow && spaces <= 0) {
                if (deck) return v(5);
                if (bulkheads == 0) return v(6);
            }
            return none;
        case SegSeparatedFrom:
            if (deck) {
                if (sameBay && rows <= (bothOpen ? 2 : 1)) return v(bothOpen ? 10 : 5);
                return sameRow && spaces <= 0 ? v(5) : none;
            }
            if (bothOpen) return bulkheads == 0 ? v(9) : none;
            if (sameBay && rows <= (bothClosed ? 1 : 2)) return v(bothClosed ? 5 : 10);
            return sameRow && spaces <= 0 && bulkheads == 0 ? v(6) : none;
        case SegCompartment:
            if (!deck) {
                if (bothOpen) return bulkheads < 2 ? v(11) : none;
                return bulkheads == 0 ? v(9) : none;
            }
            if (bothOpen) {
                if (sameBay && rows <= 3) return v(12);
                return sameRow && spaces < 2 ? v(10) : none;
            }
            if (sameBay && rows <= 2) return v(10);
            return sameRow && spaces <= 0 ? v(5) : none;
        case SegLongitudinal:
            if (sameBay) return {13, DirAthwartship};
            if (deck) return spaces < 4 ? v(14) : none;
            if (bothClosed) {
                if (sameRow && bulkheads == 0) return v(15);
                return spaces < 4 ? v(15) : none;
            }
            return bulkheads < 2 ? v(11) : none;
    }
    return none;
}

}  // namespace kv
