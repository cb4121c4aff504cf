#include "shipgen/DefinitionChecks.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "numerics/Formats.h"
#include "shipgen/HullTableParts.h"

namespace kv::shipgen {

using nlohmann::json;

void Findings::RefuseIfAny() const {
    if (errors.empty()) return;
    std::vector<std::string> all = errors;
    for (const std::string& w : warnings) all.push_back("warning: " + w);
    throw DefinitionError(all);
}

namespace {

std::string N(double v) { return MessageNumber(v); }
std::string Tonnes(double v) { return FormatFloat("0.#", v); }

// ---- ship.json settings ----------------------------------------------------

// The options as listed (indices outside 0..50 are the particulars' reader's to refuse).
struct OptionList {
    struct Entry {
        bool enabled = false;
        std::string text;
    };
    std::map<int, Entry> entries;

    explicit OptionList(const json& ship) {
        for (const json& o : ship.at("options"))
            entries[o.at("index").get<int>()] = {o.at("enabled").get<bool>(), o.value("text", std::string())};
    }
    bool On(int i) const { return entries.count(i) && entries.at(i).enabled; }
    std::string Text(int i) const { return entries.count(i) ? entries.at(i).text : std::string(); }
};

// Indices the program reads; the others are stored and have no effect.
constexpr int kLastUsedOption = 21;

void CheckOptions(const ShipDefinition& def, Findings& f) {
    const OptionList opts(def.Ship);
    auto on = [&](int i) { return opts.On(i); };
    auto text = [&](int i) { return opts.Text(i); };
    const std::string w = "ship.json options: ";
    auto textOneOf = [&](int i, const char* what, std::initializer_list<const char*> allowed, const std::string& why) {
        for (const char* a : allowed)
            if (text(i) == a) return;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : " or ") + "\"" + a + "\"";
        f.errors.push_back(w + "option " + std::to_string(i) + " (" + what + ") has the text \"" + text(i) +
                           "\"; it must be " + list + why);
    };

    if (on(1)) {
        textOneOf(1, "grain stability", {"0"},
                  ": the compiler writes the allowable heeling moments by KGo, which the text \"0\" selects");
        const json& grain = def.Compartments.contains("grain") ? def.Compartments.at("grain") : json::object();
        if (!grain.contains("tableKG"))
            f.errors.push_back(w + "option 1 (grain stability) needs the KGo columns of the grain table: "
                                   "compartments.json grain.tableKG");
    }
    if (on(3)) textOneOf(3, "shear force correction method", {"0", "1", "2", "3", "4"}, "");
    if (on(8))
        textOneOf(8, "trim and heel correction of the holds", {"1", "2"},
                  ": the compiled heel tables hold millimetres, which method \"0\" would read as cubic metres");
    if (on(9))
        textOneOf(9, "trim and heel correction of the tanks", {"1", "2"},
                  ": the compiled heel tables hold millimetres, which method \"0\" would read as cubic metres, and "
                  "any other text gives no volume");
    for (int i : {15, 16})
        if (on(i))
            f.errors.push_back(w + "option " + std::to_string(i) +
                               " (damage limiting curve row) is on, but the compiler writes no damage limiting "
                               "curves (ship table slot 8): the row would judge against 0");
    // Read through its text whether on or off: the start warning names the draught reference.
    textOneOf(19, "draught reference", {"0", "1"}, " (\"0\" moulded, \"1\" extreme)");
    if (on(10) && def.Containers.is_null())
        f.errors.push_back(w + "option 10 (containers) needs containers.json");
    if (on(10)) {
        const json& lim = def.Ship.at("warningLimits");
        for (const char* k : {"maxWeight20", "maxWeight40"})
            if (!lim.contains(k))
                f.errors.push_back(std::string("ship.json warningLimits: missing key \"") + k +
                                   "\" (the container weight limit, needed with option 10 on)");
    }
    // The wind table has a layer per deck tier level; the program reads it
    // by tier level only with option 10 on, otherwise by the trim, which
    // names no layer.
    if (!on(10) && !def.Wind.is_null() && !def.Containers.is_null() &&
        def.Containers.at("deck").at("tiers").size() > 1)
        f.errors.push_back("containers.json: its " + std::to_string(def.Containers.at("deck").at("tiers").size()) +
                           " deck tiers give the wind table a layer per tier level, which the program reads only "
                           "with option 10 (containers) on; switch it on or leave containers.json out");
    if (def.Wind.is_null())
        for (int i : {6, 17})
            if (on(i))
                f.errors.push_back(w + "option " + std::to_string(i) +
                                   (i == 6 ? " (weather criterion)" : " (residual freeboard row)") +
                                   " needs wind.json (the wind areas and levers)");
    if (on(13)) {
        const json& sets = def.Strength.at("allowables");
        for (const char* s : {"intactSea", "intactPort", "floodedSea", "floodedPort"})
            if (sets.contains(s) && !sets.at(s).contains("tm"))
                f.errors.push_back(std::string("strength.json allowables.") + s +
                                   ": option 13 (torsional moment) needs the torsional moment limits \"tm\"");
    }
    for (const auto& [i, o] : opts.entries)
        if (i > kLastUsedOption && i < ShipOptionCount && o.enabled)
            f.warnings.push_back(w + "option " + std::to_string(i) + " is on, but the program does not use it");
}

}  // namespace

void CheckShipSettings(const ShipDefinition& def, Findings& f) {
    CheckOptions(def, f);
    if (def.Ship.contains("propeller")) {
        const json& prop = def.Ship.at("propeller");
        const int method = prop.at("method").get<int>();
        if (method < 0 || method > 2)
            f.errors.push_back("ship.json propeller: method " + std::to_string(method) +
                               " is none of 0, 1, 2; the propeller immersion would never be computed");
        if (!(prop.at("diameter").get<double>() > 0))
            f.errors.push_back("ship.json propeller: the diameter " + N(prop.at("diameter").get<double>()) +
                               " must be above 0 (the immersion is a share of it)");
    }
    if (!def.Ship.contains("visibility")) return;
    const json& vis = def.Ship.at("visibility");
    const double ex = vis.at("eye").at("x").get<double>(), ez = vis.at("eye").at("z").get<double>();
    const double ox = vis.at("obstruction").at("x").get<double>(), oz = vis.at("obstruction").at("z").get<double>();
    if (!(ox > ex) || !(oz < ez))
        f.errors.push_back("ship.json visibility: the obstruction (x " + N(ox) + ", z " + N(oz) +
                           ") must lie forward of and below the eye (x " + N(ex) + ", z " + N(ez) +
                           "); otherwise the line of sight never reaches the water ahead");
}

// ---- compartments -----------------------------------------------------------

namespace {

struct PartRef {
    const Compartment* c;
    size_t index;  // within the compartment
    const TankPart* p;
};

std::string PartName(const PartRef& r) {
    return "\"" + r.c->name + "\"" + (r.c->parts.size() > 1 ? " part " + std::to_string(r.index + 1) : "");
}

// Section at x of the space two parts share.
Poly SharedSection(const Hull& hull, const TankPart& a, const TankPart& b, double y1, double y2, double z1, double z2,
                   double x) {
    Poly poly = (a.hull || b.hull) ? ClipBox(hull.Section(x), y1, y2, z1, z2)
                                   : Poly{{y1, z1}, {y2, z1}, {y2, z2}, {y1, z2}};
    for (const TankPart* p : {&a, &b})
        for (const auto& c : p->cuts) {
            if (poly.size() < 3) return {};
            poly = ClipHalfPlane(poly, c[0], c[1], c[2]);
        }
    return poly;
}

// Stations over [x1, x2]: its ends, the hull's integration stations inside
// and points between so that no step exceeds 0.4 m.
std::vector<double> Stations(const Hull& hull, double x1, double x2) {
    std::vector<double> xs{x1};
    for (double x : hull.IntegrationStations())
        if (x > x1 + 1e-6 && x < x2 - 1e-6) xs.push_back(x);
    xs.push_back(x2);
    std::vector<double> fine;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        int n = std::max(1, int(std::ceil((xs[i + 1] - xs[i]) / 0.4 - 1e-9)));
        for (int k = 0; k < n; ++k) fine.push_back(xs[i] + (xs[i + 1] - xs[i]) * k / n);
    }
    fine.push_back(x2);
    return fine;
}

// Space shared by two parts (m3) and its bounding box; 0 when they only touch.
double SharedVolume(const Hull& hull, const TankPart& a, const TankPart& b, double box[6]) {
    box[0] = std::max(a.xa, b.xa), box[1] = std::min(a.xf, b.xf);
    box[2] = std::max(a.ya, b.ya), box[3] = std::min(a.yb, b.yb);
    box[4] = std::max(a.za, b.za), box[5] = std::min(a.zb, b.zb);
    if (box[1] - box[0] < 1e-6 || box[3] - box[2] < 1e-6 || box[5] - box[4] < 1e-6) return 0;
    const std::vector<double> xs = Stations(hull, box[0], box[1]);
    double v = 0, prev = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const double area = Properties(SharedSection(hull, a, b, box[2], box[3], box[4], box[5], xs[i])).area;
        if (i > 0) v += 0.5 * (area + prev) * (xs[i] - xs[i - 1]);
        prev = area;
    }
    return v;
}

// Lowest and highest y of the polygon's edges at height z (false when none meets it).
bool ChordAt(const Poly& p, double z, double& yMin, double& yMax) {
    bool any = false;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % p.size()];
        if ((a.z - z) * (b.z - z) > 0) continue;
        double y = std::fabs(b.z - a.z) < 1e-12 ? a.y : a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z);
        if (!any) yMin = yMax = y;
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
        any = true;
        if (std::fabs(b.z - a.z) < 1e-12) yMin = std::min(yMin, b.y), yMax = std::max(yMax, b.y);
    }
    return any;
}

// A plain box must stand inside the hull's section below the deck and within
// the deck's breadth above it (a hatchway): the first place where it does not.
bool BoxOutsideHull(const Hull& hull, const TankPart& p, std::string& where) {
    constexpr double tol = 1e-3;
    for (double x : Stations(hull, p.xa, p.xf)) {
        if (x < hull.XAft() - tol || x > hull.XFore() + tol) {
            where = "at x " + N(x) + ", beyond the ends of the hull (x " + N(hull.XAft()) + " to " + N(hull.XFore()) + ")";
            return true;
        }
        Poly box{{p.ya, p.za}, {p.yb, p.za}, {p.yb, p.zb}, {p.ya, p.zb}};
        for (const auto& c : p.cuts)
            if (box.size() >= 3) box = ClipHalfPlane(box, c[0], c[1], c[2]);
        if (box.size() < 3) continue;
        const double keel = hull.KeelZ(x), deck = hull.DeckZ(x);
        std::vector<double> zs;
        for (const Pt& q : box) zs.push_back(q.z);
        const double zLo = *std::min_element(zs.begin(), zs.end()), zHi = *std::max_element(zs.begin(), zs.end());
        if (zLo < keel - tol) {
            where = "at x " + N(x) + ": its floor z " + N(zLo) + " lies below the keel at z " + N(keel);
            return true;
        }
        // The side of the hull bends at its waterlines: test there too.
        for (double z = zLo; z <= zHi + 1e-12; z += std::max(0.05, (zHi - zLo) / 200)) zs.push_back(z);
        zs.push_back(std::min(deck, zHi));
        for (double z : zs) {
            double y1, y2;
            if (z < zLo || z > zHi || !ChordAt(box, z, y1, y2)) continue;
            const double zh = std::min(z, deck);
            const double hb = hull.HalfBreadth(x, zh);
            const double far = std::max(std::fabs(y1), std::fabs(y2));
            if (far > hb + tol) {
                where = "at x " + N(x) + ": it reaches y " + N(far) + " at z " + N(z) + " where the hull's half-breadth is " +
                        N(hb) + (z > deck ? " (at the deck)" : "");
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void CheckArrangement(const Hull& hull, const Arrangement& arr, Findings& f) {
    const std::string file = "compartments.json: ";
    // Group 0 repeats the holds of group 1.
    std::vector<PartRef> parts;
    for (int g = 1; g <= 7; ++g)
        for (const Compartment& c : arr.groups[size_t(g)])
            for (size_t i = 0; i < c.parts.size(); ++i) parts.push_back({&c, i, &c.parts[i]});

    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = i + 1; k < parts.size(); ++k) {
            double box[6];
            const double v = SharedVolume(hull, *parts[i].p, *parts[k].p, box);
            if (v <= 1e-3) continue;
            const std::string extent = " (within x " + N(box[0]) + " to " + N(box[1]) + ", y " + N(box[2]) + " to " +
                                       N(box[3]) + ", z " + N(box[4]) + " to " + N(box[5]) + ")";
            if (parts[i].c == parts[k].c)
                f.errors.push_back(file + "\"" + parts[i].c->name + "\": parts " + std::to_string(parts[i].index + 1) +
                                   " and " + std::to_string(parts[k].index + 1) + " overlap by " +
                                   FormatFloat("0.000", v) + " m3" + extent + ", which would count twice");
            else
                f.errors.push_back(file + PartName(parts[i]) + " and " + PartName(parts[k]) + " overlap by " +
                                   FormatFloat("0.000", v) + " m3" + extent);
        }

    for (const PartRef& r : parts) {
        const TankPart& p = *r.p;
        if (!p.hull) {
            std::string where;
            if (BoxOutsideHull(hull, p, where))
                f.errors.push_back(file + PartName(r) + " (\"hull\": false) is not inside the hull nor on its deck " +
                                   where);
            continue;
        }
        if (p.xa < hull.XAft() - 1e-6)
            f.warnings.push_back(file + PartName(r) + " starts at x " + N(p.xa) + ", aft of the hull's aft end at " +
                                 N(hull.XAft()) + "; the hull ends it there");
        if (p.xf > hull.XFore() + 1e-6)
            f.warnings.push_back(file + PartName(r) + " runs to x " + N(p.xf) + ", beyond the hull's fore end at " +
                                 N(hull.XFore()) + "; the hull ends it there");
    }
}

// ---- table grids ------------------------------------------------------------

namespace {

// The trim (m, positive by the head) at which the hull floats the
// displacement (t, sea water) with its centre of gravity at (lcg, vcg): the
// centres of gravity and buoyancy on one normal to the waterline. False when
// no trim within a tenth of the length does it.
bool HullEquilibriumTrim(const Hull& hull, double displacement, double lcg, double vcg, double& trim) {
    const ImmersionModel model(hull);
    const double volume = displacement / kSeaWater, lbp = hull.Lbp();
    // G and B on one normal to the waterline of slope s: their projections
    // on the waterline coincide.
    auto gap = [&](double t) {
        const double c = model.SolveVolume(0, t, volume);
        const Immersion im = model.Integrate(0, t, c);
        const double s = std::tan(t / lbp);
        return (lcg + vcg * s) - (im.Lcb() + im.Vcb() * s);
    };
    const double reach = 0.1 * lbp;
    const int steps = 40;
    double t0 = -reach, g0 = gap(t0);
    for (int i = 1; i <= steps; ++i) {
        const double t1 = -reach + 2 * reach * i / steps, g1 = gap(t1);
        if (g0 == 0) {
            trim = t0;
            return true;
        }
        if (g0 * g1 <= 0) {
            double a = t0, b = t1, ga = g0;
            for (int it = 0; it < 50 && b - a > 1e-5; ++it) {
                const double m = 0.5 * (a + b), gm = gap(m);
                if (ga * gm <= 0) b = m;
                else a = m, ga = gm;
            }
            trim = 0.5 * (a + b);
            return true;
        }
        t0 = t1, g0 = g1;
    }
    return false;
}

}  // namespace

void CheckTableGrid(const Hull& hull, const ShipDefinition& def, const LightshipMass& light, Findings& f) {
    const HullTableGrid grid = ReadHullTableGrid(def.Hull);
    const ImmersionModel model(hull);
    const std::string w = "hull.json tables.";
    const double first = grid.displacements.front(), last = grid.displacements.back();

    // The deepest displacement the officer is allowed: the summer load line,
    // or without load lines the design draft.
    double deepest = 0, deepestDraft = 0;
    std::string deepestName;
    if (def.Hull.contains("loadLines")) {
        const json& ll = def.Hull.at("loadLines");
        deepestDraft = ll.at("deckLine").get<double>() - ll.at("summerFreeboard").get<double>();
        deepestName = "the summer load line displacement";
    } else {
        deepestDraft = def.Ship.at("designDraft").get<double>();
        deepestName = "the design displacement (ship.json designDraft)";
    }
    deepest = model.Integrate(0, 0, deepestDraft).volume * kSeaWater;
    const double closed = model.TotalVolume() * kSeaWater;

    if (first > light.weight + 1e-6)
        f.errors.push_back(w + "displacements: the smallest displacement " + N(first) +
                           " t lies above the lightship's " + Tonnes(light.weight) +
                           " t (lightweight.json); the rows must reach down to it");
    if (last < deepest - 1e-6)
        f.errors.push_back(w + "displacements: the largest displacement " + N(last) + " t lies below " + deepestName +
                           " " + Tonnes(deepest) + " t at the draft " + N(deepestDraft) + " m; the rows must reach it");
    if (last >= closed)
        f.errors.push_back(w + "displacements: the largest displacement " + N(last) +
                           " t exceeds the " + Tonnes(closed) + " t of the hull closed at the deck");
    const bool weather = OptionList(def.Ship).On(6);
    const double needAngle = weather ? 50 : 40;
    if (grid.heelAngles.back() < needAngle)
        f.errors.push_back(w + "heelAngles: the last angle " + N(grid.heelAngles.back()) + " degrees is below " +
                           N(needAngle) + " degrees" + (weather ? " (the weather criterion's limit)" :
                                                     " (the criteria's areas run to 40 degrees)"));

    if (!def.Wind.is_null()) {
        const json& d = def.Wind.at("displacement");
        const double from = d.at("from").get<double>(), to = d.at("to").get<double>();
        if (from > light.weight + 1e-6 || to < deepest - 1e-6)
            f.errors.push_back("wind.json displacement: the rows " + N(from) + " to " + N(to) +
                               " t must reach from the lightship's " + Tonnes(light.weight) + " t to " + deepestName +
                               " " + Tonnes(deepest) + " t");
    }

    // Trims: the floating position is found between two trim layers; outside
    // them the program falls back to a formula at even keel.
    const double tFirst = grid.trims.front(), tLast = grid.trims.back();
    const std::string range = N(tFirst) + " to " + N(tLast) + " m";
    if (first <= light.weight && light.weight < closed) {
        double trim = 0;
        if (!HullEquilibriumTrim(hull, light.weight, light.lcg, light.vcg, trim))
            f.errors.push_back(w + "trims: the lightship (lightweight.json, " + Tonnes(light.weight) + " t, LCG " +
                               N(light.lcg) + " m) does not float within a trim of a tenth of the length");
        else if (trim < tFirst - 1e-6 || trim > tLast + 1e-6)
            f.errors.push_back(w + "trims: the lightship (lightweight.json, " + Tonnes(light.weight) + " t, LCG " +
                               N(light.lcg) + " m) floats at a trim of " + FormatFloat("0.00", trim) +
                               " m, outside the trims " + range + "; the layers must reach it");
    }
    const json& lim = def.Ship.at("warningLimits");
    const double head = lim.at("trimLimitHead").get<double>(), stern = lim.at("trimLimitStern").get<double>();
    if (stern < tFirst - 1e-6 || head > tLast + 1e-6)
        f.warnings.push_back(w + "trims: the trims " + range + " do not reach the trim limits of ship.json "
                                 "warningLimits (" + N(stern) + " m by the stern to " + N(head) +
                                 " m by the head); a condition trimmed beyond the tables is floated by a formula at "
                                 "even keel");
}

}  // namespace kv::shipgen
