/*
 * Computes, without painting, the geometry of the bay view and its selector strip. It provides a
 * linear mapping between bay metres and picture pixels, a zoom-and-centre mapping between picture
 * and screen, parsing of the zoom box text and a grey fill by weight. It also builds the strip's
 * box layout from bay kinds and slot spacing. The strip layout is built once from the container
 * geometry and then queried by BoxRect and BayAt for drawing and hit tests.
 */
#include "app/forms/BayViewLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "model/ContainerSummary.h"
#include "model/ViewData.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// A zero, negative, infinite or NaN zoom falls back to 1, so the screen mappings never divide by
// zero.
double UsableZoom(double zoom) { return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0; }

// x of the first slot of a bay (deck section first, rows and tiers in
// order), if it has one.
std::optional<double> FirstSlotX(const baycell_rec& bay) {
    // A cell with state 0 is not a slot and is skipped.
    for (const cellinfo_rec& sec : bay.sections)
        for (const auto& row : sec.cells)
            for (const cell_rec& c : row)
                if (c.state != 0) return c.x;
    return std::nullopt;
}

constexpr double EmptyCellGap = 12.192;   // m between the first slots of two bays
constexpr double CounterBoxGap = 13.716;

}  // namespace

// ---- the bay picture -------------------------------------------------------

TPoint2D BayPicture::ToPicture(double y, double z) const {
    // Picture rows grow downward, so z is subtracted from the bottom row.
    return {MidColumn + y * PixelsPerMetreY, BottomRow - z * PixelsPerMetreZ};
}

TPoint2D BayPicture::ToBay(const TPoint2D& p) const {
    if (!Valid) return {};
    return {(p.X - MidColumn) / PixelsPerMetreY, (BottomRow - p.Y) / PixelsPerMetreZ};
}

BayPicture MapBayPicture(int width, int height, double breadth, double depth) {
    BayPicture m;
    m.MidColumn = width > 0 ? Trunc(width / 2.0) : 0;
    // Example: a 600 x 480 picture gets middle column 300 and bottom row 480 - 40 = 440.
    m.BottomRow = height > 0 ? height - Trunc(height / 12.0) : 0;
    if (width <= 0 || height <= 0 || !(breadth > 0) || !(depth > 0)) return m;
    const int right = width - Trunc(width / 24.0);
    const double columns = right - m.MidColumn;
    // Example: width 600 gives right edge 575 and 275 columns; breadth 30 and depth 20 then give
    // trunc(275 * 20 / 15) = 366 rows, so both axes get about 18.3 pixels per metre.
    const double rows = Trunc(columns * depth / (breadth / 2));
    if (!(columns > 0) || !(rows > 0)) return m;
    m.PixelsPerMetreY = columns / (breadth / 2);
    m.PixelsPerMetreZ = rows / depth;
    m.Valid = true;
    return m;
}

TPoint2D PictureToScreen(const TPoint2D& p, double zoom, const TPoint2D& centre, int viewW, int viewH) {
    const double z = UsableZoom(zoom);
    return {(p.X - centre.X) * z + viewW / 2.0, (p.Y - centre.Y) * z + viewH / 2.0};
}

TPoint2D ScreenToPicture(const TPoint2D& s, double zoom, const TPoint2D& centre, int viewW, int viewH) {
    const double z = UsableZoom(zoom);
    return {(s.X - viewW / 2.0) / z + centre.X, (s.Y - viewH / 2.0) / z + centre.Y};
}

// ---- the zoom box ----------------------------------------------------------

const std::vector<std::string>& ZoomItems() {
    static const std::vector<std::string> items = {"  25%", "  50%", "  75%", " 100%", " 150%",
                                                   " 200%", " 300%", " 400%", " 600%"};
    return items;
}

std::string ZoomText(double zoom) { return std::to_string(long(std::lround(UsableZoom(zoom) * 100))) + "%"; }

ZoomEdit ParseZoomText(const std::string& text, double current) {
    std::string digits;
    for (char c : text)
        if (c != '%' && c != ' ') digits.push_back(c);
    long a = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, a);
    ZoomEdit e;
    // from_chars must consume every remaining character, so text like "12a" or an empty entry is
    // refused; a leading minus is read but fails the range check.
    e.Accepted = !digits.empty() && ec == std::errc() && ptr == end && a >= 1 && a <= 2000;
    e.Zoom = e.Accepted ? a / 100.0 : UsableZoom(current);
    e.Text = e.Accepted ? std::to_string(a) + "%" : ZoomText(e.Zoom);
    e.Caret = int(e.Text.size()) - 1;
    return e;
}

// ---- colours by weight -----------------------------------------------------

SlotColours WeightColour(double tonnes) {
    const double w = tonnes > 0 ? tonnes : 0.0;  // also for a value that is no number
    // Example: 25 t gives trunc(255 - 126.5) = 128 and 50 t gives 2; above about 50.4 t the value
    // drops below 0 and is clamped to 0.
    const int g = std::clamp(Trunc(std::max(-1.0, 255 - 253 * w / 50)), 0, 255);
    SlotColours c;
    c.Fill = BgrOf(g, g, g);
    c.Text = c.Fill < 0x808080 ? 0xFFFFFF : 0;
    return c;
}

// ---- the bay selector strip ------------------------------------------------

StripLayout::Rect StripLayout::BoxRect(const StripBox& box, int width, int height) const {
    Rect r;
    if (CellCount <= 0 || width <= 0 || height <= 0) return r;
    const double w = double(width) / CellCount;
    // Cells are counted from the right edge, so a box starting at cell 0 ends at the strip's right
    // edge.
    r.Right = width - box.FirstCell * w;
    r.Left = width - (box.FirstCell + box.Cells) * w;
    // A lower-half box starts at mid-height, an upper-half box stops there, and a box with neither
    // flag spans the full height.
    r.Top = box.LowerHalf ? height / 2.0 : 0;
    r.Bottom = box.UpperHalf ? height / 2.0 : height;
    return r;
}

int StripLayout::BayAt(double x, double y, int width, int height) const {
    for (const StripBox& b : Boxes) {
        // The counter box has Bay -1 and never counts as a hit.
        if (b.Bay < 0) continue;
        const Rect r = BoxRect(b, width, height);
        if (r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom) return b.Bay;
    }
    return -1;
}

StripLayout LayoutBayStrip(const continfo_rec& geo) {
    StripLayout s;
    const int bays = std::min<int>(geo.bay_count, int(geo.bays.size()));
    int cursor = 0;
    bool counterPlaced = false;
    bool lowerNext = false;  // the next bay's cell is shared with a kind-4 box
    for (int b = 0; b < bays; ++b) {
        const baycell_rec& bay = geo.bays[size_t(b)];
        StripBox box;
        box.Bay = b;
        if (bay.bay_kind == 4) {
            // A kind-4 box straddles the previous bay's last cell and the next one without
            // advancing the cursor. The box already covering that previous cell moves to the lower
            // half, and lowerNext does the same for the bay that follows.
            box.FirstCell = std::max(0, cursor - 1);
            box.Cells = cursor > 0 ? 2 : 1;
            box.UpperHalf = true;
            if (cursor > 0)
                for (StripBox& prev : s.Boxes)
                    if (prev.Bay >= 0 && prev.FirstCell <= cursor - 1 && cursor - 1 < prev.FirstCell + prev.Cells)
                        prev.LowerHalf = true;
            lowerNext = true;
        } else {
            box.FirstCell = cursor;
            box.Cells = bay.bay_kind == 3 ? 2 : 1;
            box.LowerHalf = lowerNext;
            lowerNext = false;
            cursor += box.Cells;
        }
        s.Boxes.push_back(box);
        if (b + 1 < bays) {
            const std::optional<double> here = FirstSlotX(bay), next = FirstSlotX(geo.bays[size_t(b + 1)]);
            const double gap = here && next ? std::fabs(*next - *here) : 0.0;
            // Example: first slots 15 m apart leave one empty cell and, if the counter box is not
            // yet placed, put it right after that cell; 13 m apart leave only the empty cell.
            if (gap > EmptyCellGap) {
                ++cursor;
                lowerNext = false;
                if (gap > CounterBoxGap && !counterPlaced) {
                    s.Boxes.push_back({-1, cursor, 2});
                    cursor += 2;
                    counterPlaced = true;
                }
            }
        }
    }
    // A kind-4 bay at the end covers one cell beyond the last bay's.
    for (const StripBox& b : s.Boxes) cursor = std::max(cursor, b.FirstCell + b.Cells);
    if (!counterPlaced) {
        s.Boxes.push_back({-1, cursor, 2});
        cursor += 2;
    }
    s.CellCount = cursor;
    return s;
}

std::array<std::string, 2> StripCounterTexts(const contsummary_rec& counts) {
    auto n = [&](int cls, int section) { return counts.Total[size_t(cls)][size_t(section)][CatAll].count; };
    return {FormatC("%5d/%5d", n(Class40, OnDeck) + n(ClassOther, OnDeck), n(Class40, InHold) + n(ClassOther, InHold)),
            FormatC("%5d/%5d", n(Class20, OnDeck), n(Class20, InHold))};
}

}  // namespace kv
