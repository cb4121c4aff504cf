/*
 * Builds the profile, section and plan drawings as ViewScene lists of shapes and texts in pixels
 * of a given size. NewScene starts each scene and fills a Look from a settings copy; the
 * background is painted next, and the function returns there when the view mapping is not valid.
 * Ship positions in metres go through a per-view ToCm function, then the ViewMapping, to pixels;
 * items are appended in painting order, later covering earlier. The plan scene's tag 0 shows deck
 * areas, panels, bale items and containers; other tags fill and label one group's tank outlines.
 */
#include "app/window/ShipScenes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>

#include "app/window/BaySlots.h"
#include "app/window/LoadGrids.h"
#include "app/window/ViewSettings.h"
#include "calc/Auxiliary.h"
#include "calc/BalePlacement.h"
#include "model/CodeFiles.h"
#include "model/ShipConventions.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int32_t Navy = 0x800000, PanelGrey = 0x808080, SightGreen = 0x00FF00, Red = 0x0000FF;
constexpr int32_t Black = 0;

// The settings the drawings take from Config, with usable values where the
// stored ones are zero.
struct Look {
    // Fill colours of sky and sea, used where no picture file is found.
    int32_t Sky, Sea;
    SceneFont Font;
};

Look LookOf(const KvState& state) {
    // Works on a copy, so UseSoundViewSettings changes only these drawings and leaves state.Config
    // as stored.
    config_rec c = state.Config;
    UseSoundViewSettings(c);
    Look l{c.SkyColor, c.SeaColor, {}};
    // The status font becomes the scene font; an empty name or a size of 0 or less keeps
    // SceneFont's own default.
    const font_rec& f = c.Fonts[FontStatus];
    if (!f.Name.str().empty()) l.Font.Name = f.Name.str();
    if (f.Size > 0) l.Font.PointSize = f.Size;
    // Style value 1 means bold and value 2 italic, so a style of 3 gives both.
    l.Font.Bold = (f.Style & 1) != 0;
    l.Font.Italic = (f.Style & 2) != 0;
    l.Font.Color = f.Color;
    return l;
}

std::string PicturePath(const KvState& state, const std::string& name) {
    // An empty name means no picture, without asking the filesystem.
    if (name.empty()) return {};
    const std::string path = state.ExePath + state.ImageDir + name;
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, so a missing or
    // unreadable file yields an empty path and the caller falls back to a colour fill.
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

// Sky above the waterline row, sea below it, and the navy waterline.
void SkyAndSea(ViewScene& sc, const KvState& state, const Look& look) {
    const double wl = WaterlineRow(sc.Height);
    const std::string sky = PicturePath(state, state.Config.SkyPicture.str());
    // A sky picture fills only the rows above the waterline while the fallback colour fills the
    // whole scene; the sea is painted next, so it covers the part below the waterline either way.
    if (!sky.empty()) sc.Picture(0, 0, sc.Width, wl, sky);
    else sc.Rect(0, 0, sc.Width, sc.Height, look.Sky);
    const std::string sea = PicturePath(state, state.Config.SeaPicture.str());
    if (!sea.empty()) sc.Picture(0, wl, sc.Width, sc.Height, sea);
    else sc.Rect(0, wl, sc.Width, sc.Height, look.Sea);
    // Added after both fills so the waterline lies on top of them.
    sc.Line({{0, wl}, {double(sc.Width), wl}}, Navy);
}

ViewScene NewScene(const KvState& state, int width, int height, Look& look) {
    // The out parameter hands the settings to the caller for sky, sea and text colours.
    look = LookOf(state);
    ViewScene sc;
    // A negative size becomes 0, so a width of -20 gives an empty scene.
    sc.Width = std::max(width, 0);
    sc.Height = std::max(height, 0);
    sc.Font = look.Font;
    return sc;
}

using ToCm = std::function<CmPoint(double, double)>;

TPoint2D Px(const ViewMapping& m, const CmPoint& c) {
    // The mapping takes a centimetre point and gives a PixelPoint, whose coordinates are turned
    // into doubles for the scene.
    const PixelPoint p = m.ToPixel(c);
    return {double(p.X), double(p.Y)};
}

std::vector<TPoint2D> MapOutline(const ViewMapping& m, const ToCm& cm, const TPolygon2D& pts) {
    std::vector<TPoint2D> out;
    out.reserve(pts.size());
    // Each vertex goes through the view's metre-to-centimetre function, then the pixel mapping,
    // keeping vertex order.
    for (const TPoint2D& p : pts) out.push_back(Px(m, cm(p.X, p.Y)));
    return out;
}

// A rectangle of extents (a1..a2 along the view's horizontal axis, b1..b2
// along its vertical one) in ship metres.
std::vector<TPoint2D> MapBox(const ViewMapping& m, const ToCm& cm, double a1, double a2, double b1, double b2) {
    // Corners in the order (a1,b1), (a2,b1), (a2,b2), (a1,b2), so the box closes whichever end of
    // each extent is larger.
    return MapOutline(m, cm, {{a1, b1}, {a2, b1}, {a2, b2}, {a1, b2}});
}

void Outlines(ViewScene& sc, const ViewMapping& m, const ToCm& cm, const std::vector<object_rec>& objects,
              const std::function<bool(const object_rec&)>& filled = {}) {
    // Objects are visited in the index order DrawingOrder returns, not list order.
    for (size_t i : DrawingOrder(objects)) {
        const object_rec& o = objects[i];
        if (o.Outline.empty()) continue;
        auto pts = MapOutline(m, cm, o.Outline);
        // A closed outline is filled in its own colour when no filter is given or the filter
        // accepts it, else drawn hollow in that colour; an open outline becomes a polyline.
        if (o.ObjClosed != 0) {
            if (!filled || filled(o)) sc.Polygon(std::move(pts), o.ObjColor, o.ObjColor);
            else sc.Polygon(std::move(pts), NoColor, o.ObjColor);
        } else {
            sc.Line(std::move(pts), o.ObjColor);
        }
    }
}

// Can return null when the item's code is not found; every caller here checks before use.
const cargocode_rec* CodeOf(const KvState& state, const balecargo_rec& b) { return BaleCargoCode(state, b); }

// Panels, bale items and containers as rectangles of their extents. `side`
// picks the section's transverse extents instead of the longitudinal ones.
void Cargo(ViewScene& sc, const KvState& state, const ShipViewInputs& in, const ViewMapping& m, const ToCm& cm,
           bool side) {
    for (const panel_rec& p : state.PanelList) {
        // The profile takes aft and fore ends, the section port and starboard sides; the vertical
        // extent is bottom to top in both.
        const double a1 = double(side ? p.port_y : p.aft_x), a2 = double(side ? p.stbd_y : p.fwd_x);
        sc.Polygon(MapBox(m, cm, a1, a2, double(p.bottom_z), double(p.top_z)), PanelGrey, Black);
    }
    for (const balecargo_rec& b : state.LoadData.BaleList) {
        const cargocode_rec* code = CodeOf(state, b);
        if (!code) continue;  // reported when the condition is opened or edited
        // In the section a bale item spans SideY2 to SideY1, and in both views its height runs
        // from BaseZ up by its code's Height.
        const double a1 = double(side ? b.SideY2 : b.AftX), a2 = double(side ? b.SideY1 : b.ForeX);
        sc.Polygon(MapBox(m, cm, a1, a2, b.BaseZ, b.BaseZ + double(code->Height)), code->Color, Black);
    }
    for (const auto& bay : state.LoadData.BayLists)
        for (const container_rec& c : bay) {
            // A slot whose top is not above its bottom holds no container and is not drawn.
            if (!(c.top_z > c.bottom_z)) continue;
            const double a1 = double(side ? c.port_y : c.aft_x), a2 = double(side ? c.stbd_y : c.fwd_x);
            const SlotColours col = ContainerColours(state, c, in.BayMode);
            SceneItem& it = sc.Polygon(MapBox(m, cm, a1, a2, double(c.bottom_z), double(c.top_z)), col.Fill, Black);
            // Containers in the hold are hatched, others plain.
            it.Hatched = c.section == InHold;
        }
}

std::string LengthText(const KvState& state, const char* fmt, Extended metres) {
    // Metres are scaled to the display length unit; with "%8.3f", 5.2 m and factor 1 the text is "
    // 5.200", then a space and the unit name.
    return FormatC(fmt, metres * state.Units.Length()) + " " + state.Units.UnitNames[UnitLength];
}

// The height over each hold of group 1 above the waterline at its middle.
void HoldHeights(ViewScene& sc, const KvState& state, const ViewMapping& m, const ToCm& cm, int32_t color) {
    const shipinfo_rec& ship = state.ShipInfo;
    const calcdata_rec& r = state.CalcData;
    for (const tank_rec& h : state.TankGroup.Groups[1].Tanks) {
        const double aft = double(h.AftEnd), fore = double(h.ForeEnd), mid = (aft + fore) / 2;
        // Starts at the hold's top and is raised by any cargo standing higher above it.
        double top = double(h.TopZ);
        for (const balecargo_rec& b : state.LoadData.BaleList) {
            const cargocode_rec* code = CodeOf(state, b);
            // Bale items in the hold are skipped; one at any other level counts when its LCG lies
            // strictly between the hold's ends.
            if (!code || b.Where == BaleInHold) continue;
            if (b.LCG > aft && b.LCG < fore) top = std::max(top, b.BaseZ + double(code->Height));
        }
        for (const auto& bay : state.LoadData.BayLists)
            for (const container_rec& c : bay) {
                const double cx = double(c.aft_x + c.fwd_x) / 2;
                // Only on-deck containers count, and only when their middle lies strictly between
                // the hold's ends.
                if (c.section == OnDeck && c.top_z > c.bottom_z && cx > aft && cx < fore) top = std::max(top, double(c.top_z));
            }
        // The waterline at the hold's middle grows linearly from the aft draft: DraftAP 8, Trim 1,
        // LBP 100 and mid 50 give 8.5; with LBP 0 the aft draft stands alone.
        const double water = ship.LBP != 0 ? double(r.DraftAP + r.Trim * mid / ship.LBP) : double(r.DraftAP);
        const TPoint2D p = Px(m, cm(mid, top));
        // With top 20 and water 8.5 the text is "11.500" times the length factor, the unit name
        // joined without a space.
        const std::string text = FormatFloat("0.000", (top - water) * double(state.Units.Length())) +
                                 state.Units.UnitNames[UnitLength];
        sc.Text(p.X, p.Y - 2, text, color, TextHAlign::Center, TextVAlign::Bottom);
    }
}

}  // namespace

int32_t TankFillColour(const KvState& state, int group, int item) {
    // Holds take the colour of their load item's cargo type; an index outside the loads list gives
    // NoColor.
    if (group == 1) {
        const auto& loads = state.LoadData.Loads[1].Items;
        if (item < 0 || size_t(item) >= loads.size()) return NoColor;
        return CargoTypeColor(state, loads[size_t(item)].CargoType);
    }
    if (group >= 2 && group <= 7) {
        config_rec c = state.Config;
        UseSoundViewSettings(c);
        // Groups 2 to 7 map to the first six tank colours, e.g. group 4 takes TankColors[2]; any
        // other group gets NoColor.
        return c.TankColors[size_t(group - 2)];
    }
    return NoColor;
}

int PlanOutlineTank(const KvState& state, int group, const object_rec& outline) {
    if (group < 0 || group > 8) return -1;
    // The outline is matched against the group's tanks by its object name.
    return FindTankByName(state.TankGroup, group, outline.ObjName.str());
}

std::string PlanCursorText(const KvState& state, const CmPoint& at) {
    const shipinfo_rec& ship = state.ShipInfo;
    // The cursor arrives in centimetres: X 12345 becomes 123.45 m, and its frame is looked up at
    // 123450 mm.
    const Extended x = Extended(at.X) / 100, y = Extended(at.Y) / 100;
    return "Cursor Position : X:" + FormatFloat("0.00m", ToDisplayLong(ship, x)) + " [" +
           FormatFloat("fr0.00", PositionToFrame(ship, x * 1000)) + "], Y:" +
           FormatFloat("0.00m", ToDisplayTrans(ship, y));
}

const std::vector<std::string>& PlanSummaryNames() {
    // Indexed by the plan tab tag, 0 being the bale tab; PlanScene shows no summary for a tag
    // beyond the list.
    static const std::vector<std::string> names = {"Bale Cargo",       "Cargo Tanks",         "Ballast Tanks",
                                                   "Fuel Oil Tanks",   "Diesel Oil Tanks",    "Lublicate Oil Tanks",
                                                   "Fresh Water Tanks", "Misc. Tanks"};
    return names;
}

ViewScene ProfileScene(const KvState& state, const ShipViewInputs& in, int width, int height) {
    Look look;
    ViewScene sc = NewScene(state, width, height, look);
    const shipinfo_rec& ship = state.ShipInfo;
    const calcdata_rec& r = state.CalcData;
    const ViewMapping m = MapShipView(ShipView::Profile, ship, sc.Width, sc.Height);
    // The background is drawn before the mapping check, so an invalid mapping still yields sky and
    // sea.
    SkyAndSea(sc, state, look);
    if (!m.Valid) return sc;
    const ViewAttitude att = AttitudeOf(ship, r);
    // att is captured by reference; it lives until the function returns, past the last use of cm.
    const ToCm cm = [&](double x, double z) { return ProfileCm(att, x, z); };
    Outlines(sc, m, cm, ship.ProfileObjects);
    const SightLine sight = LineOfSight(state);
    if (sight.Visible)
        sc.Line({Px(m, cm(double(sight.X1), double(sight.Z1))), Px(m, cm(double(sight.X2), double(sight.Z2)))},
                SightGreen);
    HoldHeights(sc, state, m, cm, look.Font.Color);
    Cargo(sc, state, in, m, cm, false);

    const int32_t fc = look.Font.Color;
    const Extended trim = r.Trim;
    std::string trimText = FormatC("Trim : %8.3f", ToDisplayTrim(ship, trim) * state.Units.Length()) + " " +
                           state.Units.UnitNames[UnitLength];
    // A negative trim reads "by Stern", a positive one "by Head", and zero adds nothing.
    if (trim < 0) trimText += " by Stern";
    else if (trim > 0) trimText += " by Head";
    sc.Text(5, 5, trimText, fc);
    bool first = true;
    for (const StatusSpan& span : InvisibleLengthLine(state)) {
        SceneItem& t = sc.Text(5, 5, span.Text, span.Red ? Red : fc);
        t.Line = 1;
        t.Continues = !first;
        first = false;
    }
    const double bottom = sc.Height - 5;
    // Line -2 lifts this text above the bottom draft row.
    sc.Text(5, bottom, PropImmersionLine(state), fc, TextHAlign::Left, TextVAlign::Bottom).Line = -2;
    // The three mark drafts share the bottom row, aligned left, centre and right.
    sc.Text(5, bottom, LengthText(state, "After Draft(at Mark) : %8.3f", r.MarkDraftAft), fc, TextHAlign::Left,
            TextVAlign::Bottom);
    sc.Text(sc.Width / 2.0, bottom, LengthText(state, "Mid Draft(at Mark) : %8.3f", r.MarkDraftMid), fc,
            TextHAlign::Center, TextVAlign::Bottom);
    sc.Text(sc.Width - 5.0, bottom, LengthText(state, "Fore Draft(at Mark) : %8.3f", r.MarkDraftFwd), fc,
            TextHAlign::Right, TextVAlign::Bottom);
    return sc;
}

ViewScene SectionScene(const KvState& state, const ShipViewInputs& in, int width, int height) {
    Look look;
    ViewScene sc = NewScene(state, width, height, look);
    const shipinfo_rec& ship = state.ShipInfo;
    const calcdata_rec& r = state.CalcData;
    const ViewMapping m = MapShipView(ShipView::Section, ship, sc.Width, sc.Height);
    SkyAndSea(sc, state, look);
    if (!m.Valid) return sc;
    const ViewAttitude att = AttitudeOf(ship, r);
    // In the section the first coordinate is the transverse y rather than x.
    const ToCm cm = [&](double y, double z) { return SectionCm(att, y, z); };
    Outlines(sc, m, cm, ship.SectionObjects);
    Cargo(sc, state, in, m, cm, true);

    const int32_t fc = look.Font.Color;
    std::string heel = FormatC("Heel angle : %8.3f", ToDisplayHeel(ship, r.Heel)) + " " + state.Units.UnitNames[UnitAngle];
    // A negative heel reads "PORT side", a positive one "STBD side", zero neither.
    if (r.Heel < 0) heel += " PORT side";
    else if (r.Heel > 0) heel += " STBD side";
    sc.Text(5, 5, heel, fc);
    // Half-breadth times the tangent of the heel is the draft change at each side: heel 2° and
    // breadth 30 give about 0.524, so with mid draft 10 PORT reads 9.476 and STBD 10.524.
    const double t = std::tan(double(r.Heel) * Pi / 180) * double(ship.Breadth) / 2;
    const double bottom = sc.Height - 5;
    // PORT is written at the right edge and STBD at the left.
    sc.Text(sc.Width - 5.0, bottom, LengthText(state, "PORT : %8.3f", r.MarkDraftMid - t), fc, TextHAlign::Right,
            TextVAlign::Bottom);
    sc.Text(5, bottom, LengthText(state, "STBD : %8.3f", r.MarkDraftMid + t), fc, TextHAlign::Left,
            TextVAlign::Bottom);
    return sc;
}

namespace {

// Deck areas filled on the bale tab for the level shown.
bool DeckAreaShown(int group, int level) {
    // Only outline groups 0, 1, 10, 11 and 12 are ever filled; any other level fills none.
    switch (level) {
        case BaleOnDeck: return group == 0;
        case BaleInHold: return group == 1 || group == 12;
        case Bale1stTD: return group == 10;
        case Bale2ndTD: return group == 11;
        default: return false;
    }
}

// The stowage level of a panel by its position code.
int PanelLevel(int position) {
    // A code outside all three ranges, 0 included, counts as in hold.
    if (position >= 1 && position <= 14) return BaleOnDeck;
    if (position >= 41 && position <= 54) return Bale1stTD;
    if (position >= 61 && position <= 74) return Bale2ndTD;
    return BaleInHold;  // 21 to 34 and 81 to 84
}

void TankLabels(ViewScene& sc, const KvState& state, const TankResult& res, int group, const TPoint2D& at,
                int32_t color) {
    const auto& on = state.Config.PlanLabels;
    std::vector<std::string> lines;
    // Flags 0 to 4 of PlanLabels pick level, volume, percent, SG and weight, each scaled to its
    // display unit where one applies.
    if (on[0]) lines.push_back(FormatFloat("0.00", res.Level * state.Units.Length()));
    if (on[1]) lines.push_back(FormatFloat("0.0", res.Volume * state.Units.Volume()));
    if (on[2]) lines.push_back(FormatFloat("0.0", res.Percent) + "%");
    if (on[3]) lines.push_back(FormatFloat("0.0000", res.SG));
    if (on[4]) lines.push_back(FormatFloat("0.0", res.Weight * state.Units.Weight()));
    (void)group;
    for (size_t i = 0; i < lines.size(); ++i) {
        SceneItem& t = sc.Text(at.X, at.Y, lines[i], color, TextHAlign::Center, TextVAlign::Middle);
        // Lines are centred on the point: three lines get offsets -1, 0, 1 and four get -2, -1, 0,
        // 1 by integer division.
        t.Line = int(i) - int(lines.size()) / 2;
    }
}

void FrameRuler(ViewScene& sc, const KvState& state, const ViewMapping& m, int32_t color) {
    // A number is left out where it would run into the one before.
    const double labelRoom = 4.0 * sc.Font.PointSize;
    // Far off, so the first frame due a number always gets one.
    double lastLabel = -1e9;
    for (const frame_rec& f : state.ShipInfo.FrameList) {
        const double no = double(f.FrameNo);
        // Only whole frame numbers divisible by 5 get a tick: 12 and 12.5 are skipped, 15 gets
        // one.
        if (no != std::trunc(no) || std::fmod(no, 5) != 0) continue;
        const double x = double(f.PosMM) / 1000;
        // The tick runs from y -0.3 m to y 0.3 m at the frame's position.
        const TPoint2D a = Px(m, PlanCm(x, -0.3)), b = Px(m, PlanCm(x, 0.3));
        sc.Line({a, b}, color);
        // Multiples of 10 are numbered unless closer than labelRoom to the last number; with room
        // 32, frames 10 and 20 drawn 30 pixels apart leave 20 without a number.
        if (std::fmod(no, 10) == 0 && std::fabs(b.X - lastLabel) >= labelRoom) {
            sc.Text(b.X, b.Y + 1, FormatFloat("0", no), color, TextHAlign::Center);
            lastLabel = b.X;
        }
    }
}

}  // namespace

ViewScene PlanScene(const KvState& state, const ShipViewInputs& in, int width, int height) {
    Look look;
    ViewScene sc = NewScene(state, width, height, look);
    const shipinfo_rec& ship = state.ShipInfo;
    const ViewMapping m = MapShipView(ShipView::Plan, ship, sc.Width, sc.Height);
    const std::string sea = PicturePath(state, state.Config.SeaPicture.str());
    // The plan has no sky: the sea picture or colour fills the whole scene.
    if (!sea.empty()) sc.Picture(0, 0, sc.Width, sc.Height, sea);
    else sc.Rect(0, 0, sc.Width, sc.Height, look.Sea);
    if (!m.Valid) return sc;
    const ToCm cm = [](double x, double y) { return PlanCm(x, y); };
    // Tag 0 is the bale tab; another tag selects the tank group whose outlines are filled.
    const int tag = in.Tag;
    const auto& objects = ship.PlanObjects;

    for (size_t i : DrawingOrder(objects)) {
        const object_rec& o = objects[i];
        if (o.Outline.empty()) continue;
        auto pts = MapOutline(m, cm, o.Outline);
        // Open outlines are lines on every tab, and group -1 objects are always filled in their
        // own colour.
        if (o.ObjClosed == 0) {
            sc.Line(std::move(pts), o.ObjColor);
        } else if (o.ObjGroup == -1) {
            sc.Polygon(std::move(pts), o.ObjColor, o.ObjColor);
        } else if (tag == 0) {
            // On the bale tab deck areas are filled for the displayed level and drawn hollow
            // otherwise.
            if (DeckAreaShown(o.ObjGroup, in.DisplayLevel)) sc.Polygon(std::move(pts), o.ObjColor, Black);
            else sc.Polygon(std::move(pts), NoColor, o.ObjColor);
        } else if (o.ObjGroup == tag) {
            // pts is copied here because it is drawn again as a hollow border after the fill.
            sc.Polygon(pts, o.ObjColor, Black);
            const int tank = PlanOutlineTank(state, tag, o);
            // Summaries are offset by one from the tag, so tag 2 reads Summaries[3].
            const auto& items = state.CalcData.Summaries[size_t(tag) + 1].Items;
            // An outline without a matching result keeps its plain fill and gets no level share or
            // labels.
            if (tank < 0 || size_t(tank) >= items.size()) continue;
            const TankResult& res = items[size_t(tank)];
            const double frac = TankFillFraction(res.Percent);
            const int32_t colour = TankFillColour(state, tag, tank);
            // The level share is drawn only for a positive fraction and a known colour, as the
            // part of the outline FilledShare cuts for that fraction.
            if (frac > 0 && colour != NoColor) {
                const TPolygon2D share = FilledShare(o.Outline, frac);
                if (!share.empty()) sc.Polygon(MapOutline(m, cm, share), colour, NoColor);
            }
            // The border is drawn again over the level share so it stays visible.
            sc.Polygon(std::move(pts), NoColor, Black);
            double cx = 0, cy = 0;
            const auto px = MapOutline(m, cm, o.Outline);
            // The label point is the mean of the pixel vertices; the outline is not empty here, so
            // the division is by at least 1.
            for (const TPoint2D& p : px) cx += p.X, cy += p.Y;
            TankLabels(sc, state, res, tag, {cx / double(px.size()), cy / double(px.size())},
                       ContrastTextColor(colour != NoColor ? colour : o.ObjColor));
        }
    }

    if (tag == 0) {
        for (const panel_rec& p : state.PanelList) {
            SceneItem& it = sc.Polygon(MapBox(m, cm, double(p.aft_x), double(p.fwd_x), double(p.port_y), double(p.stbd_y)),
                                       PanelGrey, Black);
            // A panel at a level other than the one displayed is hatched.
            it.Hatched = PanelLevel(p.position) != in.DisplayLevel;
        }
        FrameRuler(sc, state, m, look.Font.Color);
        const auto& bales = state.LoadData.BaleList;
        std::vector<size_t> order(bales.size());
        std::iota(order.begin(), order.end(), size_t(0));
        // Stable sort by base height: lower items are drawn first so higher ones cover them, and
        // items of equal height keep list order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bales[a].BaseZ < bales[b].BaseZ; });
        // An item filled in its code's colour with its code and weight; a
        // selected one drawn again over all with a pen of width 2.
        auto drawBale = [&](const balecargo_rec& b, bool selected) {
            const cargocode_rec* code = CodeOf(state, b);
            if (!code) return;  // reported when the condition is opened or edited
            std::vector<TPoint2D> pts;
            // Footprint corners are already centimetre points, so they go to the mapping without
            // the metre conversion.
            for (const auto& c : BaleFootprint(b, *code)) pts.push_back(Px(m, {c[0], c[1]}));
            double cx = 0, cy = 0;
            // The label point averages the footprint's four corners.
            for (const TPoint2D& p : pts) cx += p.X / 4, cy += p.Y / 4;
            // A selected item's border takes the code's text colour, others black.
            SceneItem& it = sc.Polygon(std::move(pts), code->Color, selected ? code->TextColor : Black);
            // Unselected items at a level other than the one displayed are hatched.
            it.Hatched = !selected && b.Where != in.DisplayLevel;
            if (selected) it.PenWidth = 2;
            // Code above the centre, weight below, the weight with at most two decimals.
            sc.Text(cx, cy, b.CargoCode.str(), code->TextColor, TextHAlign::Center, TextVAlign::Bottom);
            sc.Text(cx, cy, FormatFloat("0.##", b.Weight * state.Units.Weight()), code->TextColor, TextHAlign::Center,
                    TextVAlign::Top);
        };
        for (size_t i : order) drawBale(bales[i], false);
        // Selected items are drawn again after all others so they lie on top; indexes outside the
        // list are ignored.
        for (int i : in.Selected)
            if (i >= 0 && size_t(i) < bales.size()) drawBale(bales[size_t(i)], true);
        // Where a drag would put the selection.
        if (in.Dragging && !(in.DragOffset == CmPoint{}))
            for (int i : in.Selected) {
                if (i < 0 || size_t(i) >= bales.size()) continue;
                const cargocode_rec* code = CodeOf(state, bales[size_t(i)]);
                if (!code) continue;
                std::vector<TPoint2D> pts;
                // Each corner shifts by DragOffset in centimetres, so an X offset of 150 moves the
                // outline 1.5 m along X.
                for (const auto& c : BaleFootprint(bales[size_t(i)], *code))
                    pts.push_back(Px(m, {int64_t(c[0]) + in.DragOffset.X, int64_t(c[1]) + in.DragOffset.Y}));
                if (pts.empty()) continue;
                // Repeating the first point closes the dotted outline.
                pts.push_back(pts.front());
                sc.Line(std::move(pts), Black).Dotted = true;
            }
        for (const auto& bay : state.LoadData.BayLists)
            for (const container_rec& c : bay) {
                // A slot whose fore end is not beyond its aft end holds no container.
                if (!(c.fwd_x > c.aft_x)) continue;
                const SlotColours col = ContainerColours(state, c, in.BayMode);
                SceneItem& it = sc.Polygon(
                    MapBox(m, cm, double(c.aft_x), double(c.fwd_x), double(c.port_y), double(c.stbd_y)), col.Fill, Black);
                // Containers are hatched where their section differs from the displayed level.
                it.Hatched = c.section != in.DisplayLevel;
            }
    } else {
        for (int i : in.Selected) {
            // On a tank tab Selected holds plan object indexes; only those of the active group get
            // a width 2 border.
            if (i < 0 || size_t(i) >= objects.size() || objects[size_t(i)].ObjGroup != tag) continue;
            sc.Polygon(MapOutline(m, cm, objects[size_t(i)].Outline), NoColor, Black).PenWidth = 2;
        }
    }

    // The active group's summary.
    const int32_t fc = look.Font.Color;
    const auto& names = PlanSummaryNames();
    // Tags 0 to 7 have a name; any other tag shows no summary.
    if (tag >= 0 && size_t(tag) < names.size()) {
        const tanksummary_rec& s = state.CalcData.Summaries[size_t(tag) + 1];
        const std::string& lu = state.Units.UnitNames[UnitLength];
        const double lf = double(state.Units.Length());
        const std::vector<std::string> lines = {
            names[size_t(tag)] + " Summary",
            FormatC(" Total Weight : %10.3f ", s.Weight * state.Units.Weight()) + state.Units.UnitNames[UnitWeight],
            FormatC("          LCG : %10.3f ", ToDisplayLong(ship, s.LCG) * lf) + lu,
            FormatC("          TCG : %10.3f ", ToDisplayTrans(ship, s.TCG) * lf) + lu,
            FormatC("          VCG : %10.3f ", s.VCG * lf) + lu};
        // Five lines on rows 0 to 4 at the top left; LCG and TCG go through the ship's display
        // conventions, VCG only through the length factor.
        for (size_t i = 0; i < lines.size(); ++i) sc.Text(5, 5, lines[i], fc).Line = int(i);
    }
    return sc;
}

}  // namespace kv
