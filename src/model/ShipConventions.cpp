/*
 * Maps frame numbers to millimetre positions and back by interpolating in the ship's frame table.
 * It also converts stored longitudinal, transverse, trim and heel values to their displayed form,
 * using the ship's reference and sign settings.
 */
#include "model/ShipConventions.h"

namespace kv {

namespace {

// Interpolates the value field at key over the frame table, keyed by the
// other field, with linear extrapolation at both ends.
template <class KeyOf, class ValueOf>
Extended FrameTableLookup(const std::vector<frame_rec>& list, Extended key, KeyOf keyOf, ValueOf valueOf) {
    if (list.empty()) return 0;
    if (list.size() == 1) return valueOf(list[0]);
    size_t hi;
    if (key <= keyOf(list.front())) {
        hi = 1;
    } else if (key >= keyOf(list.back())) {
        hi = list.size() - 1;
    } else {
        // The scan stops at the first record whose key exceeds the argument, so that record and
        // the one before it bracket the argument. With frames 0, 10, 20 at 0, 6000, 12500 mm,
        // frame 15 stops at hi 2 and gives 6000 + 5 * 6500 / 10 = 9250 mm.
        hi = 1;
        while (hi < list.size() - 1 && !(keyOf(list[hi]) > key)) ++hi;
    }
    const frame_rec& a = list[hi - 1];
    const frame_rec& b = list[hi];
    Extended dk = keyOf(b) - keyOf(a);
    if (dk == 0) return valueOf(a);
    return valueOf(a) + (key - keyOf(a)) * (valueOf(b) - valueOf(a)) / dk;
}

Extended FrameNoOf(const frame_rec& f) { return f.FrameNo; }
Extended PosOf(const frame_rec& f) { return f.PosMM; }

Extended HalfLBPIfMidship(const shipinfo_rec& s) { return s.LongRefMidship != 0 ? s.LBP / 2 : Extended(0); }

}  // namespace

Extended FrameToPosition(const shipinfo_rec& ship, Extended frame) {
    return FrameTableLookup(ship.FrameList, frame, FrameNoOf, PosOf);
}

Extended PositionToFrame(const shipinfo_rec& ship, Extended positionMM) {
    return FrameTableLookup(ship.FrameList, positionMM, PosOf, FrameNoOf);
}

Extended ToDisplayLong(const shipinfo_rec& ship, Extended x) {
    if (x == 0) return 0;
    // With LBP 100000, a midship reference and LongSign -1, x 60000 shows as (60000 - 50000) * -1
    // = -10000, and FromDisplayLong turns -10000 back into 60000.
    return (x - HalfLBPIfMidship(ship)) * SignOf(ship.LongSign);
}

Extended FromDisplayLong(const shipinfo_rec& ship, Extended v) {
    return v * SignOf(ship.LongSign) + HalfLBPIfMidship(ship);
}

Extended ToDisplayTrans(const shipinfo_rec& ship, Extended y) { return y * SignOf(ship.TransSign); }
Extended FromDisplayTrans(const shipinfo_rec& ship, Extended v) { return v * SignOf(ship.TransSign); }
Extended ToDisplayTrim(const shipinfo_rec& ship, Extended trim) { return trim * SignOf(ship.TrimSign); }
Extended ToDisplayHeel(const shipinfo_rec& ship, Extended heel) { return heel * SignOf(ship.HeelSign); }

std::string DraughtReferenceWord(const shipinfo_rec& ship) {
    // The comparison is exact, so a text such as "00" gives the empty word.
    const std::string t = ship.OptionText(19);
    if (t == "0") return "mould";
    if (t == "1") return "extreme";
    return "";
}

}  // namespace kv
