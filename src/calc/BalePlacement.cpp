/*
 * Works out where bale cargo items stand and what they rest on, all in whole centimetres. A
 * footprint comes from an item's position and its cargo code's length and width.
 * CheckBalePlacement tests a shifted footprint against the ship's ends and breadth, then against
 * the deck area outlines or the holds. StackBaleItem raises an item onto the overlapping items of
 * its level and links them to it. RelinkBaleStacks clears links that no higher overlapping item
 * backs, and RefreshBaleFootprints rewrites stored Corners that disagree with position and code.
 */
#include "calc/BalePlacement.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "calc/CycleInputs.h"
#include "model/CodeFiles.h"
#include "numerics/PolygonTests.h"

namespace kv {

namespace {

// Truncates toward zero, so 1.239 m gives 123 cm and -1.239 m gives -123 cm.
int32_t Centimetres(Extended metres) { return int32_t(std::trunc(double(metres) * 100)); }

// The box of a footprint in centimetres.
TBox2D FootprintBox(const BaleCorners& c) {
    // The box starts at the first corner, so min and max grow from a real point rather than from
    // zero.
    TBox2D b{{double(c[0][0]), double(c[0][1])}, {double(c[0][0]), double(c[0][1])}};
    for (const auto& p : c) {
        b.Min.X = std::min(b.Min.X, double(p[0]));
        b.Min.Y = std::min(b.Min.Y, double(p[1]));
        b.Max.X = std::max(b.Max.X, double(p[0]));
        b.Max.Y = std::max(b.Max.Y, double(p[1]));
    }
    return b;
}

// A plan outline (metres) in centimetres.
TPolygon2D OutlineCm(const TPolygon2D& metres) {
    TPolygon2D out;
    out.reserve(metres.size());
    for (const TPoint2D& p : metres) out.push_back({p.X * 100, p.Y * 100});
    return out;
}

// A corner may lie on a deck area's edge: half a centimetre of rounding.
constexpr double EdgeToleranceCm = 0.5;

}  // namespace

std::string UnknownCargoCodeMessage(const std::string& code) {
    return "Can not found cargo code : " + code + "please check cargo code information!";
}

const cargocode_rec* BaleCargoCode(const KvState& state, const balecargo_rec& item) {
    // A negative index from FindCargoCode means the code is missing and becomes nullptr.
    const int k = FindCargoCode(state.CargoCodeList, item.CargoCode.str());
    return k < 0 ? nullptr : &state.CargoCodeList[size_t(k)];
}

BaleCorners BaleFootprint(const balecargo_rec& item, const cargocode_rec& code) {
    // The footprint runs fore from PosX over the code's length and is centred on PosY across its
    // width: PosX 10, Length 6, PosY 0, Width 4 give x 1000..1600 cm and y 200..-200 cm.
    const Extended x0 = item.PosX, x1 = item.PosX + code.Length;
    const Extended y1 = item.PosY + code.Width / 2, y2 = item.PosY - code.Width / 2;
    return {{{Centimetres(x0), Centimetres(y1)},
             {Centimetres(x1), Centimetres(y1)},
             {Centimetres(x1), Centimetres(y2)},
             {Centimetres(x0), Centimetres(y2)}}};
}

void SetBaleGeometry(balecargo_rec& item, const cargocode_rec& code) {
    // The centre is the code's own centre offset by the position; BaseZ is the vertical origin, so
    // it must be set before this call.
    item.LCG = code.CodeLCG + item.PosX;
    item.TCG = code.CodeTCG + item.PosY;
    item.VCG = code.CodeVCG + item.BaseZ;
    item.AftX = item.PosX;
    item.ForeX = item.PosX + code.Length;
    item.SideY1 = item.PosY + code.Width / 2;
    item.SideY2 = item.PosY - code.Width / 2;
    item.Corners = BaleFootprint(item, code);
}

double BaleBaseHeight(const KvState& state, int where, double x) {
    // No hold at x, whether in a gap or on a ship without holds, falls back to the ship's Depth.
    const int h = HoldAtX(state.TankGroup, x);
    if (h < 0) return double(state.ShipInfo.Depth);
    const tank_rec& hold = state.TankGroup.Groups[1].Tanks[size_t(h)];
    switch (where) {
        case BaleOnDeck: return double(hold.TopZ);
        case BaleInHold: return double(hold.BottomZ);
        case Bale1stTD: return FirstTweenDeckZ;
        case Bale2ndTD: return SecondTweenDeckZ;
        default:
            return state.ShipInfo.OptionOn(OptionTweenDeckPanels) ? double(hold.TopZ) : double(state.ShipInfo.Depth);
    }
}

bool FootprintsOverlap(const BaleCorners& a, const BaleCorners& b) {
    const TBox2D p = FootprintBox(a), q = FootprintBox(b);
    // Strict comparisons on the bounding boxes keep shared edges out: x spans 0..100 and 100..200
    // give 100 < 100, which is false.
    return p.Min.X < q.Max.X && q.Min.X < p.Max.X && p.Min.Y < q.Max.Y && q.Min.Y < p.Max.Y;
}

BaleCorners ShiftCorners(const BaleCorners& c, int32_t dx, int32_t dy) {
    BaleCorners out = c;
    for (auto& p : out) {
        p[0] += dx;
        p[1] += dy;
    }
    return out;
}

PlacementVerdict CheckBalePlacement(const KvState& state, const balecargo_rec& item, int32_t dx, int32_t dy) {
    const shipinfo_rec& ship = state.ShipInfo;
    const BaleCorners c = ShiftCorners(item.Corners, dx, dy);
    const TBox2D box = FootprintBox(c);
    // Mean of the four x values, integer division truncated toward zero.
    const int64_t sumX = int64_t(c[0][0]) + c[1][0] + c[2][0] + c[3][0];
    // For x values 100, 101, 101, 101 the sum 403 gives 100, not 100.75; cx stays in centimetres
    // to match the hold ends scaled by 100 below.
    const double cx = double(sumX / 4);

    // A corner past either ship end, or more than half the breadth off the centreline, refuses the
    // placement before any level test.
    for (const auto& p : c) {
        const double x = p[0] / 100.0, y = p[1] / 100.0;
        if (x < ship.AftEndX || x > ship.ForeEndX || std::fabs(y) > ship.Breadth / 2) return {false, BoundaryError};
    }
    // On deck, only plan objects of group 0 serve as deck areas; their outlines are scaled to
    // centimetres to match the box.
    if (item.Where == BaleOnDeck) {
        // One deck area must hold the whole footprint: a footprint across two
        // adjacent areas is refused although each corner lies in one of them.
        for (const object_rec& o : ship.PlanObjects)
            if (o.ObjGroup == 0 && PolygonContainsBox(OutlineCm(o.Outline), box, EdgeToleranceCm)) return {};
        // No group-0 object holding the box, including a plan with none, refuses an on-deck
        // placement.
        return {false, OutsideDeckArea};
    }
    if (item.Where == BaleInHold) {
        const auto& holds = state.TankGroup.Groups[1].Tanks;
        const auto& results = state.CalcData.Summaries[2].Items;
        const auto& compartments = state.TankGroup.Groups[0].Tanks;
        // The count is capped by both GroupCount[0] and the compartments actually present, so
        // compartments[i] stays in range.
        const int compartmentCount = std::min<int>(state.ShipInfo.GroupCount[0], int(compartments.size()));
        for (size_t i = 0; i < holds.size(); ++i) {
            const tank_rec& h = holds[i];
            // The aft end is exclusive and the fore end inclusive, so a centre exactly on a shared
            // boundary belongs to the hold whose fore end it is.
            if (!(h.AftEnd * 100 < cx && cx <= h.ForeEnd * 100)) continue;
            // Summaries[2] holds load group 1; any weight already in this hold refuses the item,
            // with the trimmed hold name before the message.
            if (i < results.size() && results[i].Weight > 0)
                return {false, Trimmed(h.TankName.str()) + HoldAlreadyUsed};
            // Compartment i is paired with hold i. With a compartment aft end of 3000 cm, a box
            // spanning 2900..3100 is refused, while one starting exactly at 3000 passes.
            if (int(i) < compartmentCount) {
                const tank_rec& k = compartments[i];
                const double aft = double(k.AftEnd) * 100, fore = double(k.ForeEnd) * 100;
                if ((box.Min.X < aft && aft < box.Max.X) || (box.Min.X < fore && fore < box.Max.X))
                    return {false, CrossLoading};
            }
        }
    }
    return {};
}

void StackBaleItem(KvState& state, balecargo_rec& item, int32_t dx, int32_t dy, int index,
                   const std::vector<int>& moving) {
    auto& list = state.LoadData.BaleList;
    const BaleCorners c = ShiftCorners(item.Corners, dx, dy);
    // Without a shift, the moving list is ignored and only the item itself is skipped.
    const bool shifted = dx != 0 || dy != 0;
    // The item never sinks: its top starts at its own BaseZ and only rises to the highest top
    // beneath it.
    double top = item.BaseZ;
    bool found = false;
    for (size_t j = 0; j < list.size(); ++j) {
        if (int(j) == index) continue;
        if (shifted && std::find(moving.begin(), moving.end(), int(j)) != moving.end()) continue;
        balecargo_rec& under = list[j];
        if (under.Where != item.Where || !FootprintsOverlap(c, under.Corners)) continue;
        const cargocode_rec* code = BaleCargoCode(state, under);
        // An item beneath with an unknown cargo code counts with zero height, so only its BaseZ
        // can raise the top.
        const double height = code ? double(code->Height) : 0.0;
        top = std::max(top, under.BaseZ + height);
        found = true;
        // Every overlapping item is linked, not just the highest, so several items can point to
        // this index.
        under.AboveIndex = index;
    }
    // When something lies beneath, the item's own AboveIndex is left as it was.
    if (!found) item.AboveIndex = -1;
    item.BaseZ = top;
}

void RelinkBaleStacks(std::vector<balecargo_rec>& list) {
    for (size_t p = 0; p < list.size(); ++p) {
        bool higher = false;
        // Each item is compared with every other item of its level, stopping at the first
        // overlapping one that stands higher.
        for (size_t q = 0; q < list.size() && !higher; ++q)
            if (q != p && list[q].Where == list[p].Where && FootprintsOverlap(list[p].Corners, list[q].Corners) &&
                list[q].BaseZ > list[p].BaseZ)
                higher = true;
        // An item that something higher overlaps keeps its AboveIndex unchanged.
        if (!higher) list[p].AboveIndex = -1;
    }
}

std::vector<std::string> RefreshBaleFootprints(KvState& state) {
    std::vector<std::string> out;
    auto& list = state.LoadData.BaleList;
    for (size_t i = 0; i < list.size(); ++i) {
        balecargo_rec& b = list[i];
        const cargocode_rec* code = BaleCargoCode(state, b);
        // An unknown code is reported by its 1-based item number, and the item keeps its stored
        // Corners, since no footprint can be built.
        if (!code) {
            out.push_back("Bale cargo item " + std::to_string(i + 1) + ": " +
                          UnknownCargoCodeMessage(Trimmed(b.CargoCode.str())));
            continue;
        }
        const BaleCorners fresh = BaleFootprint(b, *code);
        // Corners are compared exactly, centimetre for centimetre. Only a mismatch is rewritten
        // and reported, so a consistent list returns no messages, and only Corners change here.
        if (fresh != b.Corners) {
            b.Corners = fresh;
            out.push_back("Bale cargo item " + std::to_string(i + 1) + " (" + Trimmed(b.CargoCode.str()) +
                          "): its stored footprint did not match its position and cargo code and was recomputed.");
        }
    }
    return out;
}

}  // namespace kv
