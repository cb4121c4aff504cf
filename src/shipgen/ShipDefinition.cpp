/*
 * Loads the JSON files of a ship definition folder and turns the particulars of ship.json into the
 * ship record. Folder and file loading gather every problem first: unreadable file, parse error,
 * key given twice, wrong shape, missing required file. They then throw them together as one
 * newline-joined DefinitionError. Duplicate keys are found by a parser callback that follows
 * object and array nesting. The checked accessors and FillParticulars instead throw at the first
 * fault, prefixing the "where" text. BuildFrames lays out the frame table that FrameToX and
 * XToFrame interpolate.
 */
#include "shipgen/ShipDefinition.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "numerics/Formats.h"
#include "shipgen/DefinitionSchema.h"

namespace kv::shipgen {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Puts a newline between lines but none at the end; an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

// Follows the parser through the document to name a key that an object
// carries twice (the parser itself keeps the last one silently).
class DuplicateKeys {
public:
    explicit DuplicateKeys(std::vector<std::string>& found) : found_(found) {}

    // Always returns true, so the parser keeps every value and this object only observes.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        // Bumps an array's index before a new element starts, including a nested object or array.
        // The index starts at -1, so the first element is [0].
        if ((event == E::object_start || event == E::array_start || event == E::value) && !stack_.empty() &&
            stack_.back().array)
            ++stack_.back().index;
        switch (event) {
            case E::object_start: stack_.push_back({false, -1, {}, {}}); break;
            case E::array_start: stack_.push_back({true, -1, {}, {}}); break;
            case E::object_end:
            case E::array_end:
                if (!stack_.empty()) stack_.pop_back();
                break;
            // A key event always arrives inside an object, so the back frame is that object's; its
            // key set catches the repeat.
            case E::key: {
                Frame& f = stack_.back();
                f.key = parsed.get<std::string>();
                if (!f.keys.insert(f.key).second) found_.push_back(Path() + "key \"" + f.key + "\" given twice");
                break;
            }
            default: break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        int index;
        std::string key;
        std::set<std::string> keys;
    };
    // The path of the object holding the current key, "a.b[2]: ".
    std::string Path() const {
        std::string p;
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            if (f.array) p += "[" + std::to_string(f.index) + "]";
            else p += (p.empty() ? "" : ".") + f.key;
        }
        return p.empty() ? "" : p + ": ";
    }

    std::vector<Frame> stack_;
    // Holds a reference, so the caller's vector must outlive the parse.
    std::vector<std::string>& found_;
};

}  // namespace

DefinitionError::DefinitionError(const std::vector<std::string>& problems) : std::runtime_error(JoinLines(problems)) {}

std::string MessageNumber(double v) { return FormatFloat("0.###", v); }

// Duplicate keys are reported but the parsed value is still returned. When parsing throws, only
// the parse error is reported and the result is null.
json ReadJsonFile(const std::string& path, const std::string& name, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(name + ": cannot be read");
        return json();
    }
    std::vector<std::string> twice;
    try {
        json j = json::parse(in, DuplicateKeys(twice), true, /*ignore_comments=*/true);
        for (const std::string& t : twice) problems.push_back(name + ": " + t);
        return j;
    } catch (const json::exception& e) {
        problems.push_back(name + ": " + e.what());
        return json();
    }
}

// The path itself names the file in messages.
json LoadJsonFile(const std::string& path) {
    std::vector<std::string> problems;
    json j = ReadJsonFile(path, path, problems);
    if (!problems.empty()) throw DefinitionError(problems);
    return j;
}

// The shape is checked only when the file was read without problems.
json LoadCheckedFile(const std::string& path, const std::string& name, const std::string& shape) {
    std::vector<std::string> problems;
    json j = ReadJsonFile(path, name, problems);
    if (problems.empty())
        for (const std::string& p : CheckShape(name, j, *FileShape(shape))) problems.push_back(p);
    if (!problems.empty()) throw DefinitionError(problems);
    return j;
}

// Every file is tried even after a problem, so one run reports all of them.
ShipDefinition LoadShipDefinition(const std::string& dir) {
    if (!fs::is_directory(dir)) throw DefinitionError("not a ship definition folder: " + dir);
    ShipDefinition d;
    d.Dir = dir;
    struct File {
        const char* name;
        json ShipDefinition::*member;
        bool required;
        json absent;  // the value of an optional file that is not there
    };
    const File files[] = {
        {"ship.json", &ShipDefinition::Ship, true, json()},
        {"hull.json", &ShipDefinition::Hull, true, json()},
        {"compartments.json", &ShipDefinition::Compartments, true, json()},
        {"lightweight.json", &ShipDefinition::Lightweight, true, json()},
        {"strength.json", &ShipDefinition::Strength, true, json()},
        {"containers.json", &ShipDefinition::Containers, false, json()},
        {"wind.json", &ShipDefinition::Wind, false, json()},
        {"views.json", &ShipDefinition::Views, false, json::object()},
        {"ports.json", &ShipDefinition::Ports, false, json::object()},
        {"dangerous_goods.json", &ShipDefinition::DangerousGoods, false, json::object()},
    };
    std::vector<std::string> missing, problems;
    for (const File& f : files) {
        const fs::path path = fs::path(dir) / f.name;
        // A missing file takes its absent value, null or an empty object, whether required or not.
        // Only required ones are listed as missing.
        if (!fs::exists(path)) {
            if (f.required) missing.push_back(f.name);
            d.*f.member = f.absent;
            continue;
        }
        json j = ReadJsonFile(path.string(), f.name, problems);
        // A null result means the read already failed, so the shape check is skipped.
        if (!j.is_null())
            for (const std::string& p : CheckShape(f.name, j, *FileShape(f.name))) problems.push_back(p);
        d.*f.member = std::move(j);
    }
    if (!missing.empty()) {
        std::string list;
        for (size_t i = 0; i < missing.size(); ++i)
            list += std::string(i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
        // Put first so the missing-files line leads the message.
        problems.insert(problems.begin(), dir + ": missing " + list);
    }
    if (!problems.empty()) throw DefinitionError(problems);
    return d;
}

// A j that is not an object is reported the same as a missing key.
const json& Member(const json& j, const std::string& key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) throw DefinitionError(where + ": missing \"" + key + "\"");
    return j.at(key);
}

const json& Array(const json& j, const std::string& key, const std::string& where) {
    const json& v = Member(j, key, where);
    if (!v.is_array()) throw DefinitionError(where + ": \"" + key + "\" must be a list");
    return v;
}

// Integers pass too, since is_number covers them; infinities and NaN are refused.
double Num(const json& j, const std::string& key, const std::string& where) {
    const json& v = Member(j, key, where);
    if (!v.is_number()) throw DefinitionError(where + ": \"" + key + "\" must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw DefinitionError(where + ": \"" + key + "\" is not finite");
    return d;
}

// The fallback covers only an absent key; a present value of the wrong kind still throws.
double NumOr(const json& j, const std::string& key, double fallback, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) return fallback;
    return Num(j, key, where);
}

// is_number_integer refuses 2.0 as well as text.
int Int(const json& j, const std::string& key, const std::string& where) {
    const json& v = Member(j, key, where);
    if (!v.is_number_integer()) throw DefinitionError(where + ": \"" + key + "\" must be an integer");
    return v.get<int>();
}

std::string Text(const json& j, const std::string& key, const std::string& where) {
    const json& v = Member(j, key, where);
    if (!v.is_string()) throw DefinitionError(where + ": \"" + key + "\" must be a text");
    return v.get<std::string>();
}

// Runs must be contiguous, each one's "from" equal to the previous "to", and each needs from < to
// and a positive spacing. x is laid out from 0 and then shifted so frame 0 sits at zeroX. Runs
// {-5,0,0.6} and {0,100,0.8} with zeroX 0 put frame -5 at -3.0 and frame 100 at 80.0.
std::vector<FramePos> BuildFrames(const json& frames) {
    const std::string where = "ship.json frames";
    double zeroX = NumOr(frames, "zeroX", 0.0, where);
    const json& runs = Array(frames, "runs", where);
    if (runs.empty()) throw DefinitionError(where + ": no spacing runs");
    struct Run { int from, to; double spacing; };
    std::vector<Run> rs;
    for (const json& r : runs) {
        Run run{Int(r, "from", where), Int(r, "to", where), Num(r, "spacing", where)};
        if (run.to <= run.from || run.spacing <= 0)
            throw DefinitionError(where + ": a run needs from < to and a positive spacing");
        if (!rs.empty() && run.from != rs.back().to)
            throw DefinitionError(where + ": runs must follow each other without gap");
        rs.push_back(run);
    }
    // Since runs are contiguous, frame 0 falls inside some run whenever it lies within the whole
    // span.
    if (rs.front().from > 0 || rs.back().to < 0)
        throw DefinitionError(where + ": frame 0 (at zeroX) must lie within the runs");
    // x of the first frame so that frame 0 lands on zeroX.
    double x = 0;
    std::vector<FramePos> out;
    for (const Run& r : rs)
        for (int f = r.from; f < r.to; ++f) {
            out.push_back({double(f), x});
            x += r.spacing;
        }
    // The closing frame at the last run's "to" ends the table, giving sum(to − from) + 1 entries.
    out.push_back({double(rs.back().to), x});
    double x0 = 0;
    for (const FramePos& p : out)
        if (p.frame == 0) x0 = p.x;
    // Rounded to the micrometre so the shift leaves no float noise.
    for (FramePos& p : out) p.x = std::round((p.x - x0 + zeroX) * 1e6) / 1e6;
    return out;
}

// byFrame chooses which field is the key. Below the first or past the last key, the end segment is
// used, which extrapolates linearly. With (0, 0) and (1, 0.8), frame 0.5 gives 0.4 and frame 2
// gives 1.6. Fewer than two frames return v unchanged.
static double Interp(const std::vector<FramePos>& fr, double v, bool byFrame) {
    if (fr.size() < 2) return v;
    auto key = [&](size_t i) { return byFrame ? fr[i].frame : fr[i].x; };
    auto val = [&](size_t i) { return byFrame ? fr[i].x : fr[i].frame; };
    size_t i = 1;
    if (v <= key(0)) i = 1;
    else if (v >= key(fr.size() - 1)) i = fr.size() - 1;
    else while (i < fr.size() - 1 && key(i) <= v) ++i;
    double k1 = key(i - 1), k2 = key(i);
    return val(i - 1) + (val(i) - val(i - 1)) * (v - k1) / (k2 - k1);
}

double FrameToX(const std::vector<FramePos>& frames, double frame) { return Interp(frames, frame, true); }
double XToFrame(const std::vector<FramePos>& frames, double x) { return Interp(frames, x, false); }

// An absent sign defaults to 1.
static int SignOf(const json& j, const std::string& key, const std::string& where) {
    int s = j.contains(key) ? Int(j, key, where) : 1;
    if (s != 1 && s != -1) throw DefinitionError(where + ": \"" + key + "\" must be 1 or -1");
    return s;
}

// Length is counted in bytes of the text, and an overlong text throws instead of being cut.
template <int N>
static ShortString<N> Short(const std::string& s, const std::string& what) {
    if (s.size() > size_t(N))
        throw DefinitionError(what + " \"" + s + "\" is longer than " + std::to_string(N) + " characters");
    return ShortString<N>(s);
}

// Unlike the folder load, the first bad entry throws here.
void FillParticulars(const json& ship, shipinfo_rec& info) {
    const std::string w = "ship.json";
    info.ShipName = Short<50>(Text(ship, "name", w), "name");
    info.HullNo = Short<50>(Text(ship, "hullNo", w), "hullNo");
    info.DataStatus = Short<25>(Text(ship, "dataStatus", w), "dataStatus");
    info.LOA = Num(ship, "loa", w);
    info.LBP = Num(ship, "lbp", w);
    info.Breadth = Num(ship, "breadth", w);
    info.Depth = Num(ship, "depth", w);
    info.GrossTonnage = Num(ship, "grossTonnage", w);
    info.NetTonnage = Num(ship, "netTonnage", w);

    const json& signs = Member(ship, "signs", w);
    const std::string ws = w + " signs";
    info.TrimSign = SignOf(signs, "trim", ws);
    info.HeelSign = SignOf(signs, "heel", ws);
    info.LongSign = SignOf(signs, "long", ws);
    info.TransSign = SignOf(signs, "trans", ws);
    info.LongRefMidship = signs.value("longFromMidship", false) ? 1 : 0;

    const json& marks = Member(ship, "draftMarks", w);
    const char* names[3] = {"aft", "mid", "fore"};
    for (int i = 0; i < 3; ++i) {
        const json& m = Member(marks, names[i], w + " draftMarks");
        std::string wm = w + " draftMarks " + names[i];
        // x is required; x2 and switchDraft default to 0.
        info.DraftMarks[size_t(i)] = {Num(m, "x", wm), NumOr(m, "x2", 0.0, wm), NumOr(m, "switchDraft", 0.0, wm)};
    }

    // Without a propeller (a barge) the diameter stays 0 and the program
    // computes no immersion; without visibility points no blind distance.
    if (ship.contains("propeller")) {
        // Once "propeller" is given, all four of its values are required.
        const json& prop = Member(ship, "propeller", w);
        info.PropImmMethod = Int(prop, "method", w + " propeller");
        info.PropDiameter = Num(prop, "diameter", w + " propeller");
        info.PropShaftHeight = Num(prop, "shaftHeight", w + " propeller");
        info.PropX = Num(prop, "x", w + " propeller");
    }
    if (ship.contains("visibility")) {
        const json& vis = Member(ship, "visibility", w);
        const json& eye = Member(vis, "eye", w + " visibility");
        const json& bow = Member(vis, "obstruction", w + " visibility");
        // Slot 0 holds the eye and slot 1 the obstruction.
        info.VisibilityPoints[0] = {Num(eye, "x", w + " visibility eye"), Num(eye, "z", w + " visibility eye")};
        info.VisibilityPoints[1] = {Num(bow, "x", w + " visibility obstruction"),
                                    Num(bow, "z", w + " visibility obstruction")};
    }

    info.BilgeKeelArea = Num(ship, "bilgeKeelArea", w);
    info.CrossCurveKG = NumOr(ship, "crossCurvePole", 0.0, w);
    info.MarkDraftOffset = NumOr(ship, "markDraftOffset", 0.0, w);

    // Frame table, x in millimetres; the third value is carried as 0.
    info.FrameList.clear();
    for (const FramePos& f : BuildFrames(Member(ship, "frames", w))) {
        frame_rec r;
        r.FrameNo = f.frame;
        // Metres to whole millimetres: 12.3456 becomes 12346.
        r.PosMM = Extended(std::llround(f.x * 1000.0));
        info.FrameList.push_back(r);
    }

    // Options: 51 entries, off and empty unless listed.
    for (auto& o : info.Options) o = shipoption_rec{};
    // Every slot was reset first, so options not listed stay off with empty text.
    const json& opts = Array(ship, "options", w);
    std::vector<bool> seen(ShipOptionCount, false);
    for (const json& o : opts) {
        int idx = Int(o, "index", w + " options");
        if (idx < 0 || idx >= ShipOptionCount)
            throw DefinitionError(w + " options: index " + std::to_string(idx) + " outside 0..50");
        // seen catches an index given twice.
        if (seen[size_t(idx)]) throw DefinitionError(w + " options: index " + std::to_string(idx) + " given twice");
        seen[size_t(idx)] = true;
        const json& on = Member(o, "enabled", w + " options");
        if (!on.is_boolean()) throw DefinitionError(w + " options: \"enabled\" must be true or false");
        info.Options[size_t(idx)].Enabled = on.get<bool>() ? 1 : 0;
        // Text is optional and empty when absent, at most 50 characters.
        info.Options[size_t(idx)].Text = Short<50>(o.value("text", std::string()), "option text");
    }
}

}  // namespace kv::shipgen
