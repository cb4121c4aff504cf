/*
 * Builds the bay view's slot list from the container geometry and the bay's loaded containers,
 * then turns it into scenes. BuildBaySlots stacks each row's slots upward from a fixed deck or
 * hold base, sizing each slot by its container's ISO height. It also gathers the row and tier
 * totals that become labels. BayScene draws through BayToScreen, while hit tests and band
 * selection map back through ScreenToBay; both use the same picture mapping and the view's zoom
 * and centre. BayStripScene paints the bay selector strip from the layout's boxes.
 */
#include "app/window/BaySlots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/window/ViewSettings.h"
#include "containers/ContainerPositions.h"
#include "containers/IsoCodes.h"
#include "containers/SlotRules.h"
#include "model/CodeFiles.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

// These colour values put red in the lowest byte, as the names show (Red is 0x0000FF, Navy
// 0x800000).
constexpr int32_t Black = 0, White = 0xFFFFFF, Grey = 0x808080, Red = 0x0000FF;
constexpr int32_t SelectionPen = 0x0000FF;
constexpr int32_t Navy = 0x800000, Yellow = 0x00FFFF;
constexpr double LabelLine = 0.8;  // m between the lines of a row label

// The text and colours a port is shown with: from the port code list when found, otherwise the raw
// code in black on white.
struct PortShow {
    std::string Text;
    SlotColours Colours;
};

// A found port replaces the text with its abbreviation only when that abbreviation is non-empty,
// but always takes its font and back colours. A negative FindPortCode result keeps the defaults.
PortShow PortOf(const KvState& state, const std::string& code) {
    PortShow p{code, {Black, White}};
    const int i = FindPortCode(state.ContCodeList, code);
    if (i >= 0) {
        const portcode_rec& r = state.ContCodeList[size_t(i)];
        if (!r.abbreviation.str().empty()) p.Text = r.abbreviation.str();
        p.Colours = {r.font_colour, r.back_colour};
    }
    return p;
}

}  // namespace

// The names are built once and kept in BayViewMode order, so a mode number indexes its name.
const std::array<const char*, BayViewModeCount>& BayViewModeNames() {
    static const std::array<const char*, BayViewModeCount> names = {"POD", "POL", "WEIGHT", "TYPE"};
    return names;
}

// Any mode outside the four falls to black on white. For POD and POL, an unknown port also keeps
// black on white through PortOf.
SlotColours ContainerColours(const KvState& state, const container_rec& c, int mode) {
    switch (mode) {
        case ModePod: return PortOf(state, c.ports[PortOfDischarge].str()).Colours;
        case ModePol: return PortOf(state, c.ports[PortOfLoading].str()).Colours;
        case ModeWeight: return WeightColour(c.weight);
        case ModeType: {
            const std::string g = IsoTypeGroup(c.iso_code.str());
            return {TypeGroupTextColour(g), TypeGroupBackColour(g)};
        }
        default: return {Black, White};
    }
}

BaySlotList BuildBaySlots(const KvState& state, int bay) {
    BaySlotList out;
    out.Bay = bay;
    const continfo_rec& geo = state.ContInfo;
    // A negative or out-of-range bay returns a list that has only Bay set, with no slots and no
    // labels.
    if (bay < 0 || size_t(bay) >= geo.bays.size()) return out;
    const baycell_rec& b = geo.bays[size_t(bay)];

    // The bay's containers by position.
    std::map<std::string, int> byPos;
    // A bay with no list leaves the map empty, so every slot of the bay shows as empty. Because
    // emplace keeps the first index for a position, a later container at the same position is
    // never shown.
    if (size_t(bay) < state.LoadData.BayLists.size()) {
        const auto& list = state.LoadData.BayLists[size_t(bay)];
        for (size_t i = 0; i < list.size(); ++i) byPos.emplace(list[i].position.str(), int(i));
    }

    // These start at the infinities so the first slot sets them. They span both sections: the deck
    // row labels go above the highest top and the hold row labels below the lowest base.
    double highest = -std::numeric_limits<double>::infinity(), lowest = std::numeric_limits<double>::infinity();
    // For one row of one section: the y of its slots, the summed container weight, the top of its
    // highest occupied slot (the base when none is occupied) and its weight limit.
    struct RowTotal {
        double Y = 0, Weight = 0, Top = 0, Max = 0;
        int Section = 0;
        std::string Name;
    };
    std::vector<RowTotal> rows;
    // For one (section, tier) across all rows: the weight, the sum and count of slot mid-heights
    // for the label's height, and the y extent for placing the labels.
    struct TierTotal {
        double Weight = 0, ZSum = 0, MinY = 0, MaxY = 0;
        int Count = 0;
        std::string Name;
    };
    std::map<std::pair<int, int>, TierTotal> tiers;  // (section, tier)

    for (int section = OnDeck; section <= InHold; ++section) {
        const cellinfo_rec& sec = b.sections[size_t(section)];
        for (size_t r = 0; r < sec.cells.size(); ++r) {
            const auto& column = sec.cells[r];
            // The stack restarts at the section's base for each row, so the rows stack
            // independently of one another.
            double stack = section == OnDeck ? DeckStackBase : HoldStackBase;
            RowTotal row;
            row.Section = section;
            // A missing name or limit entry gives an empty name and a limit of 0, and the labels
            // treat a limit of 0 as no limit.
            row.Name = r < sec.row_names.size() ? sec.row_names[r].str() : std::string();
            row.Max = r < sec.row_max_weight.size() ? sec.row_max_weight[r] : 0;
            row.Top = stack;
            bool anySlot = false;
            // Counting down from the last tier builds the stack from the bottom up, so each slot
            // rests on the one handled before it.
            for (size_t t = column.size(); t-- > 0;) {  // tier 0 is the top one
                const cell_rec& cell = column[t];
                // A state of 0 means no slot. It is skipped without raising the stack, so the next
                // slot rests on the one below the gap.
                if (cell.state == 0) continue;
                const SlotRef ref{section, bay, int(r), int(t)};
                BaySlot s;
                s.Section = section;
                s.Row = int(r);
                s.Tier = int(t);
                s.SlotPos = SlotPosition(geo, ref);
                s.Marker = cell.mark != 0;
                s.Blocked = SlotBlocked(geo, ref);
                // Every mode starts as black on white; only an occupied slot is given its
                // container's colours.
                for (SlotColours& c : s.ModeColors) c = {Black, White};
                double height = EmptySlotHeight;
                const auto found = byPos.find(s.SlotPos);
                if (found != byPos.end()) {
                    const container_rec& c = state.LoadData.BayLists[size_t(bay)][size_t(found->second)];
                    s.ContBay = bay;
                    s.ContIndex = found->second;
                    const int mm = IsoHeightMM(c.iso_code.str());
                    // A non-positive ISO height keeps the empty-slot height of 2.438 m. A height
                    // of 2896 mm, for example, gives 2.896 m.
                    if (mm > 0) height = mm / 1000.0;
                    for (int m = 0; m < BayViewModeCount; ++m) s.ModeColors[size_t(m)] = ContainerColours(state, c, m);
                    s.PolText = PortOf(state, c.ports[PortOfLoading].str()).Text;
                    s.PodText = PortOf(state, c.ports[PortOfDischarge].str()).Text;
                    s.WeightText = FormatFloat("0.0", c.weight);
                    s.TypeText = IsoTypeGroup(c.iso_code.str());
                    // The over-dimension flags are read only when oog is set. Their order matches
                    // OverMarks: front, back, right, left, top.
                    if (c.oog != 0) {
                        const std::array<int32_t, 5> over = {c.over_front, c.over_back, c.over_right, c.over_left,
                                                             c.over_top};
                        for (size_t k = 0; k < over.size(); ++k) s.OverMarks[k] = over[k] != 0;
                    }
                    row.Weight += c.weight;
                    // Because the loop runs bottom-up, Top ends at the top of the highest occupied
                    // slot, empty slots below it included.
                    row.Top = stack + height;
                    // This creates the tier's entry if it is missing. The Count and y extent below
                    // are updated for every slot, occupied or not.
                    TierTotal& tt = tiers[{section, int(t)}];
                    tt.Weight += c.weight;
                }
                const double y = cell.y;
                // The outline runs counter-clockwise from bottom left, SlotHalfWidth either side
                // of the cell's y. For example, an empty deck slot at y = 0 spans (-1.219,
                // 14.9219) to (1.219, 17.3599).
                s.Outline = {TPoint2D{y - SlotHalfWidth, stack}, TPoint2D{y + SlotHalfWidth, stack},
                             TPoint2D{y + SlotHalfWidth, stack + height}, TPoint2D{y - SlotHalfWidth, stack + height}};
                TierTotal& tt = tiers[{section, int(t)}];
                // The first slot met in a tier sets its name and seeds its y extent.
                if (tt.Count == 0) {
                    tt.MinY = y;
                    tt.MaxY = y;
                    tt.Name = t < sec.tier_names.size() ? sec.tier_names[t].str() : std::string();
                }
                tt.MinY = std::min(tt.MinY, y);
                tt.MaxY = std::max(tt.MaxY, y);
                // The tier label sits at the mean mid-height: mid-heights 16.1 and 16.3 put it at
                // 16.2.
                tt.ZSum += stack + height / 2;
                ++tt.Count;
                highest = std::max(highest, stack + height);
                lowest = std::min(lowest, stack);
                // The row's label takes the y of the last slot handled in the column, which is the
                // topmost slot present.
                row.Y = y;
                anySlot = true;
                stack += height;
                out.Slots.push_back(std::move(s));
            }
            // A row with no slot at all gets no labels.
            if (anySlot) rows.push_back(row);
        }
    }

    // Row labels: the name beyond the slots, then toward them the stack
    // weight and the stack top.
    for (const RowTotal& r : rows) {
        const bool deck = r.Section == OnDeck;
        // Deck labels start one empty-slot height above the highest top and step 0.8 m down toward
        // the slots; hold labels mirror this below the lowest base. For example, a highest top of
        // 20 m puts the name at 22.438, the weight at 21.638 and the stack top at 20.838.
        const double start = deck ? highest + EmptySlotHeight : lowest - EmptySlotHeight;
        const double step = deck ? -LabelLine : LabelLine;
        out.Labels.push_back({{r.Y, start}, r.Name, false});
        // The limit is stored in single precision: compared at that precision,
        // a stack as heavy as its limit is not over it. A limit of 0 is none.
        out.Labels.push_back({{r.Y, start + step}, FormatFloat("0.0", r.Weight), r.Max > 0 && float(r.Weight) > r.Max});
        out.Labels.push_back({{r.Y, start + 2 * step}, FormatFloat("0.00", r.Top), false});
    }
    // Tier labels: the name left of the tier, its weight right of it.
    for (const auto& [key, t] : tiers) {
        // Every entry is created only for a slot that also increments Count, so Count is at least
        // 1 here.
        const double z = t.ZSum / t.Count;
        // The name sits half a slot plus one empty-slot height left of the tier's least y. The
        // weight sits the same distance right of its greatest y.
        out.Labels.push_back({{t.MinY - SlotHalfWidth - EmptySlotHeight, z}, t.Name, false});
        out.Labels.push_back({{t.MaxY + SlotHalfWidth + EmptySlotHeight, z}, FormatFloat("0.0", t.Weight), false});
    }
    return out;
}

// ---- mapping and selection -------------------------------------------------

BayPicture BayPictureOf(const KvState& state) {
    // A non-positive configured size falls back to the default picture size.
    const int w = state.Config.ContViewWidth > 0 ? state.Config.ContViewWidth : DefaultContViewWidth;
    const int h = state.Config.ContViewHeight > 0 ? state.Config.ContViewHeight : DefaultContViewHeight;
    return MapBayPicture(w, h, double(state.ShipInfo.Breadth), double(state.ShipInfo.Depth));
}

// Metres go to picture coordinates first, then through the zoom and centre to the screen.
// ScreenToBay applies the same two steps in reverse order.
TPoint2D BayToScreen(const BayPicture& pic, const BayViewState& view, int viewW, int viewH, double y, double z) {
    return PictureToScreen(pic.ToPicture(y, z), view.Zoom, view.Centre, viewW, viewH);
}

TPoint2D ScreenToBay(const BayPicture& pic, const BayViewState& view, int viewW, int viewH, const TPoint2D& p) {
    return pic.ToBay(ScreenToPicture(p, view.Zoom, view.Centre, viewW, viewH));
}

int SlotAt(const BaySlotList& list, const BayPicture& pic, const BayViewState& view, int viewW, int viewH,
           const TPoint2D& screen) {
    // An invalid picture has no mapping, so no slot is ever hit.
    if (!pic.Valid) return -1;
    const TPoint2D m = ScreenToBay(pic, view, viewW, viewH, screen);
    for (size_t i = 0; i < list.Slots.size(); ++i) {
        const BaySlot& s = list.Slots[i];
        // Left and bottom edges count and right and top do not. A point on the line between two
        // stacked slots therefore hits only the upper one. Bars are skipped, and the first match
        // in list order wins.
        if (!s.IsBar && m.X >= s.Left() && m.X < s.Right() && m.Y >= s.Bottom() && m.Y < s.Top()) return int(i);
    }
    return -1;
}

std::vector<int> SlotsInBand(const BaySlotList& list, const BayPicture& pic, const BayViewState& view, int viewW,
                             int viewH, const TPoint2D& a, const TPoint2D& b) {
    std::vector<int> out;
    if (!pic.Valid) return out;
    const TPoint2D p = ScreenToBay(pic, view, viewW, viewH, a), q = ScreenToBay(pic, view, viewW, viewH, b);
    // Ordering the corners lets the band be dragged in any direction. The closed comparisons
    // include a slot that merely touches the band.
    const double y0 = std::min(p.X, q.X), y1 = std::max(p.X, q.X);
    const double z0 = std::min(p.Y, q.Y), z1 = std::max(p.Y, q.Y);
    for (size_t i = 0; i < list.Slots.size(); ++i) {
        const BaySlot& s = list.Slots[i];
        if (!s.IsBar && s.Left() <= y1 && s.Right() >= y0 && s.Bottom() <= z1 && s.Top() >= z0) out.push_back(int(i));
    }
    return out;
}

void PressBaySelection(const BaySlotList& list, const BayPicture& pic, const BayViewState& view, int viewW,
                       int viewH, const TPoint2D& screen, bool shift, std::vector<int>& selected) {
    const int hit = SlotAt(list, pic, view, viewW, viewH, screen);
    // Pressing an already selected slot returns at once, even with shift, so the selection is left
    // unchanged.
    if (hit >= 0 && std::find(selected.begin(), selected.end(), hit) != selected.end()) return;
    if (!shift) selected.clear();
    // No duplicate can be added here, because a hit already in the selection returned above.
    if (hit >= 0) selected.push_back(hit);
}

bool StepBaySelection(const BaySlotList& list, int dx, int dy, std::vector<int>& selected) {
    std::vector<int> slots;
    // Only slots that are not bars are candidates; with none, the selection is left unchanged.
    for (size_t i = 0; i < list.Slots.size(); ++i)
        if (!list.Slots[i].IsBar) slots.push_back(int(i));
    if (slots.empty()) return false;
    if (selected.empty()) {
        selected = {slots.front()};
        return true;
    }
    // The last selected index must lie within list.Slots. The step starts from that slot and
    // replaces the whole selection with one slot.
    const BaySlot& from = list.Slots[size_t(selected.back())];
    const double fy = (from.Left() + from.Right()) / 2, fz = (from.Bottom() + from.Top()) / 2;
    int best = -1;
    double bestD = std::numeric_limits<double>::infinity();
    for (int i : slots) {
        const BaySlot& s = list.Slots[size_t(i)];
        const double sy = (s.Left() + s.Right()) / 2 - fy, sz = (s.Bottom() + s.Top()) / 2 - fz;
        // Only slots lying in the direction asked, the nearest by the distance
        // along it with the sideways offset weighing more.
        const double along = dx * sy + dy * sz, aside = std::fabs(dx != 0 ? sz : sy);
        // Slots behind the start, level with it (the start slot itself included) or within 0.01 m
        // are skipped. With dx and dy both 0, every slot is skipped and false is returned. For dx
        // = 1, a slot 2.438 m right and 2.438 m up scores 12.19, while one 4.876 m right at the
        // same height scores 4.876 and wins.
        if (along <= 0.01) continue;
        const double d = along + 4 * aside;
        if (d < bestD) bestD = d, best = i;
    }
    if (best < 0) return false;
    selected = {best};
    return true;
}

int FitBayZoomPercent(const KvState& state, const BaySlotList& list, int viewW, int viewH) {
    const BayPicture pic = BayPictureOf(state);
    // The fit falls back to 100 percent for an invalid picture, an empty slot list or a view with
    // no area.
    if (!pic.Valid || list.Slots.empty() || viewW <= 0 || viewH <= 0) return 100;
    // The slots with room for the row labels above and below and the tier
    // labels beside them.
    double y0 = list.Slots.front().Left(), y1 = list.Slots.front().Right();
    double z0 = list.Slots.front().Bottom(), z1 = list.Slots.front().Top();
    for (const BaySlot& s : list.Slots) {
        y0 = std::min(y0, s.Left()), y1 = std::max(y1, s.Right());
        z0 = std::min(z0, s.Bottom()), z1 = std::max(z1, s.Top());
    }
    // The slots' extent is widened by two empty-slot heights on every side, which is the room left
    // for the labels.
    const double margin = 2 * EmptySlotHeight;
    // (y0, z1) is the top-left corner and (y1, z0) the bottom-right; fabs keeps the sizes positive
    // whichever way the picture axes run.
    const TPoint2D a = pic.ToPicture(y0 - margin, z1 + margin), b = pic.ToPicture(y1 + margin, z0 - margin);
    const double w = std::fabs(b.X - a.X), h = std::fabs(b.Y - a.Y);
    // The negated tests also reject NaN sizes.
    if (!(w > 0) || !(h > 0)) return 100;
    // For example, a view of 800 x 600 over a picture extent of 1000 x 400 gives min(0.8, 1.5), so
    // the result is 80 percent; the result is then held between 1 and 600.
    const double fit = std::min(viewW / w, viewH / h);
    return std::clamp(int(std::floor(fit * 100)), 1, 600);
}

// The bay's y is printed as X and its z as Y.
std::string BayReadout(double y, double z) { return "X:" + FormatFloat("0.000", y) + ", Y:" + FormatFloat("0.000", z); }

// ---- the scenes ------------------------------------------------------------

ViewScene BayScene(const KvState& state, const BaySlotList& list, const BayViewState& view, int viewW, int viewH) {
    ViewScene sc;
    sc.Width = viewW;
    sc.Height = viewH;
    sc.Background = White;
    const BayPicture pic = BayPictureOf(state);
    // When no mapping is possible, the result is a blank white scene of the view's size.
    if (!pic.Valid || viewW <= 0 || viewH <= 0) return sc;
    auto at = [&](double y, double z) { return BayToScreen(pic, view, viewW, viewH, y, z); };
    // Clamping the mode keeps ModeColors from being indexed past its end.
    const int mode = std::clamp(view.Mode, 0, BayViewModeCount - 1);
    // The height of an empty slot in pixels sizes the label font.
    const double slotPx = std::fabs(at(0, 0).Y - at(0, EmptySlotHeight).Y);

    auto drawSlot = [&](const BaySlot& s) {
        // a is the screen point of the slot's left top and b of its right bottom; w and h are
        // measured from a to b.
        const TPoint2D a = at(s.Left(), s.Top()), b = at(s.Right(), s.Bottom());
        const double w = b.X - a.X, h = b.Y - a.Y;
        // A bar is only a rectangle in its own colour with a black pen.
        if (s.IsBar) {
            sc.Rect(a.X, a.Y, b.X, b.Y, s.BarColor, Black);
            return;
        }
        const SlotColours& c = s.ModeColors[size_t(mode)];
        // Occupied slots get a black outline and empty ones a grey outline.
        sc.Rect(a.X, a.Y, b.X, b.Y, c.Fill, s.Occupied() ? Black : Grey);
        if (s.Marker) {
            // The marker is an outlined hexagon of radius w/6, centred a fifth of the width in
            // from the left and a fifth of the height from b, with vertices 60 degrees apart.
            const double r = w / 6, cx = a.X + w / 5, cy = b.Y - h / 5;
            std::vector<TPoint2D> hex;
            for (int k = 0; k < 6; ++k) {
                const double ang = k * 3.14159265358979323846 / 3;
                hex.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
            }
            sc.Polygon(std::move(hex), NoColor, c.Text);
        }
        if (s.Blocked) {
            // A blocked slot gets a box inset by a fifth on each side, crossed by both diagonals.
            const double l = a.X + w / 5, t = a.Y + h / 5, rr = b.X - w / 5, bb = b.Y - h / 5;
            sc.Rect(l, t, rr, bb, NoColor, c.Text);
            sc.Line({{l, t}, {rr, bb}}, c.Text);
            sc.Line({{l, bb}, {rr, t}}, c.Text);
        }
        // Over-dimensions: front and back along the bottom (left and right
        // halves), right and left beside their sides, top under the top.
        const double iw = w / 10, ih = h / 10;
        const std::array<std::vector<TPoint2D>, 5> lines = {
            std::vector<TPoint2D>{{a.X + iw, b.Y - ih}, {a.X + w / 2, b.Y - ih}},
            std::vector<TPoint2D>{{a.X + w / 2, b.Y - ih}, {b.X - iw, b.Y - ih}},
            std::vector<TPoint2D>{{b.X - iw, a.Y + ih}, {b.X - iw, b.Y - ih}},
            std::vector<TPoint2D>{{a.X + iw, a.Y + ih}, {a.X + iw, b.Y - ih}},
            std::vector<TPoint2D>{{a.X + iw, a.Y + ih}, {b.X - iw, a.Y + ih}}};
        for (size_t k = 0; k < lines.size(); ++k)
            if (s.OverMarks[k]) sc.Line(lines[k], c.Text, 2);
        if (s.Occupied()) {
            // The first line shows the loading port in POL mode and the discharge port in every
            // other mode, followed by weight and type. Each line is a quarter of the slot high and
            // top-aligned at 1/8, 3/8 and 5/8 of the height.
            const std::array<std::string, 3> texts = {mode == ModePol ? s.PolText : s.PodText, s.WeightText,
                                                      s.TypeText};
            for (size_t k = 0; k < texts.size(); ++k) {
                SceneItem& t = sc.Text((a.X + b.X) / 2, a.Y + h / 8 + double(k) * h / 4, texts[k], c.Text,
                                       TextHAlign::Center, TextVAlign::Top);
                t.PixelHeight = h / 4;
            }
        }
    };
    // Empty slots are drawn before occupied ones, so the black outlines of occupied slots lie over
    // their empty neighbours' grey edges.
    for (const BaySlot& s : list.Slots)
        if (!s.Occupied()) drawSlot(s);
    for (const BaySlot& s : list.Slots)
        if (s.Occupied()) drawSlot(s);
    // Out-of-range selection indexes are skipped. The selection frames, with pen width 3, go over
    // every slot.
    for (int i : view.Selected) {
        if (i < 0 || size_t(i) >= list.Slots.size()) continue;
        const BaySlot& s = list.Slots[size_t(i)];
        const TPoint2D a = at(s.Left(), s.Top()), b = at(s.Right(), s.Bottom());
        sc.Rect(a.X, a.Y, b.X, b.Y, NoColor, SelectionPen).PenWidth = 3;
    }
    for (const BayLabel& l : list.Labels) {
        const TPoint2D p = at(l.At.X, l.At.Y);
        SceneItem& t = sc.Text(p.X, p.Y, l.Text, l.Red ? Red : Black, TextHAlign::Center, TextVAlign::Middle);
        // Labels are drawn last, a third of an empty slot's pixel height tall.
        t.PixelHeight = slotPx / 3;
        t.Bold = l.Red;
    }
    return sc;
}

double CounterPixelHeight(const std::string& a, const std::string& b, double cellWidth, double cellHeight) {
    // Widths in ems of a sans-serif font's digits, slash and space (taken
    // generously, so that a wider fallback font fits as well).
    auto ems = [](const std::string& t) {
        double w = 0;
        // For example, "12/34" measures 2.92 ems. In a cell 30 px wide and 20 px high, min(12, 16)
        // = 12 is cut to 26 / 2.92, about 8.9 px.
        for (char c : t) w += c == ' ' ? 0.32 : c == '/' ? 0.36 : 0.64;
        return w;
    };
    const double widest = std::max(ems(a), ems(b));
    double px = std::min(12.0, cellHeight * 0.8);
    // Two empty texts skip the width limit, so there is no division by zero.
    if (widest > 0) px = std::min(px, (cellWidth - 4) / widest);
    return std::max(6.0, px);
}

ViewScene BayStripScene(const KvState& state, const StripLayout& layout, int chosen, int width, int height) {
    ViewScene sc;
    sc.Width = width;
    sc.Height = height;
    sc.Background = White;
    const continfo_rec& geo = state.ContInfo;
    for (const StripBox& box : layout.Boxes) {
        const StripLayout::Rect r = layout.BoxRect(box, width, height);
        // A box with a negative bay is the counter box: two cells split by a middle line, with no
        // bay name.
        if (box.Bay < 0) {
            const auto texts = StripCounterTexts(state.CalcData.Cont);
            const double mid = (r.Left + r.Right) / 2;
            sc.Rect(r.Left, r.Top, r.Right, r.Bottom, White, Black);
            sc.Line({{mid, r.Top}, {mid, r.Bottom}}, Black);
            // The first cell in strip order is the right one. The counts are
            // written small enough to fit their cells.
            const double px = CounterPixelHeight(texts[0], texts[1], mid - r.Left, r.Bottom - r.Top);
            sc.Text((mid + r.Right) / 2, (r.Top + r.Bottom) / 2, texts[0], Black, TextHAlign::Center,
                    TextVAlign::Middle)
                .PixelHeight = px;
            sc.Text((r.Left + mid) / 2, (r.Top + r.Bottom) / 2, texts[1], Black, TextHAlign::Center,
                    TextVAlign::Middle)
                .PixelHeight = px;
            continue;
        }
        // The chosen bay is filled navy with a yellow name. A bay index past the geometry shows an
        // empty name.
        const bool on = box.Bay == chosen;
        sc.Rect(r.Left, r.Top, r.Right, r.Bottom, on ? Navy : White, Black);
        const std::string name =
            size_t(box.Bay) < geo.bays.size() ? geo.bays[size_t(box.Bay)].bay_name.str() : std::string();
        sc.Text((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, name, on ? Yellow : Black, TextHAlign::Center,
                TextVAlign::Middle);
    }
    return sc;
}

}  // namespace kv
