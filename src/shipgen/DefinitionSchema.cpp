#include "shipgen/DefinitionSchema.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <set>

namespace kv::shipgen {

using nlohmann::json;

namespace {

// Owns the shapes; they point at each other, so they never move.
class ShapeStore {
public:
    const Shape* Leaf(ValueKind k) { return Add({k, {}, nullptr, 0, {}}); }
    const Shape* Object(std::vector<ShapeField> fields) { return Add({ValueKind::Object, std::move(fields), nullptr, 0, {}}); }
    const Shape* List(const Shape* item, size_t size = 0) { return Add({ValueKind::List, {}, item, size, {}}); }
    const Shape* Either(std::vector<const Shape*> choices) { return Add({ValueKind::Either, {}, nullptr, 0, std::move(choices)}); }
    Shape* Mutable(const Shape* s) { return const_cast<Shape*>(s); }

private:
    const Shape* Add(Shape s) {
        store_.push_back(std::move(s));
        return &store_.back();
    }
    std::deque<Shape> store_;
};

ShapeField Req(const char* name, const Shape* s) { return {name, true, s}; }
ShapeField Opt(const char* name, const Shape* s) { return {name, false, s}; }

std::map<std::string, const Shape*> BuildShapes() {
    static ShapeStore S;
    const Shape* num = S.Leaf(ValueKind::Number);
    const Shape* whole = S.Leaf(ValueKind::Integer);
    const Shape* text = S.Leaf(ValueKind::Text);
    const Shape* flag = S.Leaf(ValueKind::Bool);
    const Shape* nums = S.List(num);
    const Shape* texts = S.List(text);
    const Shape* pair = S.List(num, 2);
    const Shape* triple = S.List(num, 3);
    const Shape* xz = S.Object({Req("x", num), Req("z", num)});
    // A list of numbers that may also hold ranges {"from", "to", "step"}
    // and nested lists of both.
    const Shape* range = S.Object({Req("from", num), Req("to", num), Req("step", num)});
    const Shape* numberList = S.Either({num, range});
    S.Mutable(numberList)->choices.push_back(S.List(numberList));

    std::map<std::string, const Shape*> files;

    // ship.json
    const Shape* mark = S.Object({Req("x", num), Opt("x2", num), Opt("switchDraft", num)});
    files["ship.json"] = S.Object({
        Req("name", text), Req("hullNo", text), Req("dataStatus", text),
        Req("loa", num), Req("lbp", num), Req("breadth", num), Req("depth", num), Req("designDraft", num),
        Req("grossTonnage", num), Req("netTonnage", num),
        Req("signs", S.Object({Opt("trim", whole), Opt("heel", whole), Opt("long", whole), Opt("trans", whole),
                               Opt("longFromMidship", flag)})),
        Req("draftMarks", S.Object({Req("aft", mark), Req("mid", mark), Req("fore", mark)})),
        Opt("propeller", S.Object({Req("method", whole), Req("diameter", num), Req("shaftHeight", num), Req("x", num)})),
        Opt("visibility", S.Object({Req("eye", xz), Req("obstruction", xz)})),
        Req("bilgeKeelArea", num), Opt("crossCurvePole", num), Opt("markDraftOffset", num),
        Req("warningLimits", S.Object({Req("minDraftFwd", num), Req("maxDraft", num), Req("trimLimitHead", num),
                                       Req("trimLimitStern", num), Req("maxHeel", num), Req("maxGM", num),
                                       Opt("maxWeight20", num), Opt("maxWeight40", num)})),
        Req("frames", S.Object({Opt("zeroX", num),
                                Req("runs", S.List(S.Object({Req("from", whole), Req("to", whole), Req("spacing", num)})))})),
        Req("options", S.List(S.Object({Req("index", whole), Req("enabled", flag), Opt("text", text)}))),
    });

    // hull.json
    const Shape* station = S.Object({Req("x", num), Req("keel", num), Req("deck", num), Opt("keelHalfBreadth", num),
                                     Req("halfBreadths", S.List(S.Either({num, S.Leaf(ValueKind::Null)})))});
    const Shape* zone = S.Either({text, S.Object({Req("name", text), Req("freeboard", num), Opt("density", num)})});
    files["hull.json"] = S.Object({
        Req("hull", S.Object({Req("lbp", num), Req("breadth", num), Req("depth", num), Req("waterlines", nums),
                              Req("stations", S.List(station))})),
        Req("tables", S.Object({Req("trims", numberList), Req("displacements", numberList),
                                Req("heelAngles", numberList), Opt("bonjeanHeightStep", num)})),
        Opt("openings", S.List(S.Object({Opt("name", text), Req("x", num), Req("y", num), Req("z", num)}))),
        Opt("loadLines", S.Object({Req("deckLine", num), Req("summerFreeboard", num), Req("zones", S.List(zone))})),
    });

    // compartments.json
    const Shape* part = S.Object({Req("x", pair), Req("y", pair), Req("z", pair), Opt("hull", flag),
                                  Opt("cuts", S.List(triple))});
    const Shape* grain = S.Object({Opt("trimmedVoid", num), Opt("untrimmedVoid", num), Opt("slackFactor", num)});
    const Shape* parts = S.List(part);
    files["compartments.json"] = S.Object({
        Req("groupNames", texts), Req("trims", nums), Req("heels", nums),
        Opt("grain", S.Object({Opt("trimmedVoid", num), Opt("untrimmedVoid", num), Opt("slackFactor", num),
                               Opt("tableKG", nums)})),
        Opt("sfCorrectionShare", num),
        Req("holds", S.List(S.Object({Req("name", text), Req("parts", parts), Opt("pipe", pair), Opt("sg", num),
                                      Opt("pumpRate", num), Opt("fsmReduction", num), Opt("underHold", num),
                                      Opt("grain", grain), Opt("sfFactors", triple)}))),
        Req("tanks", S.List(S.Object({Req("group", whole), Req("name", text), Req("parts", parts), Opt("pipe", pair),
                                      Req("sg", num), Opt("pumpRate", num), Opt("fsmReduction", num),
                                      Opt("underHold", num)}))),
        Req("constants", S.List(S.Object({Req("name", text), Req("x", pair), Opt("weight", num), Opt("lcg", num),
                                          Opt("tcg", num), Opt("vcg", num)}))),
    });

    // lightweight.json: an item is a weight with its centre or a trapezoid.
    files["lightweight.json"] = S.Object({
        Req("items", S.List(S.Object({Req("name", text), Req("x", pair), Opt("weight", num), Opt("lcg", num),
                                      Opt("qa", num), Opt("qf", num), Opt("tcg", num), Req("vcg", num)}))),
    });

    // strength.json
    const Shape* curve = S.List(triple);
    const Shape* allowSet = S.Object({Req("maxwgt", num), Req("maxsf", num), Req("maxbm", num), Req("maxtm", num),
                                      Req("sf", curve), Req("bm", curve), Opt("tm", curve)});
    files["strength.json"] = S.Object({
        Req("readouts", S.List(S.Object({Req("frame", num), Req("side", whole)}))),
        Req("allowables", S.Object({Req("intactSea", allowSet), Req("intactPort", allowSet),
                                    Req("floodedSea", allowSet), Req("floodedPort", allowSet)})),
        Req("holdMass", S.Object({Req("tankTopLoad", num), Req("pairDensity", num), Req("scantlingDraft", num),
                                  Req("emptyHoldDraft", num), Req("emptyPairDraft", num),
                                  Req("harbourAllowance", num), Req("drafts", nums)})),
    });

    // containers.json
    files["containers.json"] = S.Object({
        Opt("rowPitch", num), Opt("boxHeight", num),
        Req("deck", S.Object({Req("rows", texts), Req("tiers", texts), Req("floorZ", num), Opt("sideMargin", num),
                              Req("stackWeight20", num), Req("stackWeight40", num),
                              Opt("obstructions", S.List(S.Object({Opt("name", text), Req("x1", num), Req("x2", num),
                                                                   Req("y1", num), Req("y2", num)}))),
                              Opt("sightLine", S.Object({Req("eyeX", num), Req("eyeZ", num), Req("seaX", num),
                                                         Req("seaZ", num)}))})),
        Req("hold", S.Object({Req("rows", texts), Req("tiers", texts), Req("floorZ", num), Opt("sideClearance", num),
                              Req("stackWeight20", num), Req("stackWeight40", num)})),
        Req("holds", S.List(S.Object({Opt("name", text), Req("aftX", num), Req("foreX", num), Req("halfWidth", num),
                                      Req("ceilingZ", num), Req("bays", texts), Opt("floorZ", num),
                                      Opt("deckFloorZ", num),
                                      Opt("hatch", S.Object({Req("aftX", num), Req("foreX", num),
                                                             Req("halfWidth", num), Req("bottomZ", num)}))}))),
    });

    // wind.json
    files["wind.json"] = S.Object({
        Req("displacement", range), Opt("stripWidth", num), Opt("boxHeight", num),
        Opt("blocks", S.List(S.Object({Opt("name", text), Req("x1", num), Req("x2", num), Req("z1", num),
                                       Req("z2", num)}))),
    });

    // views.json
    const Shape* objects = S.List(S.Object({Req("name", text), Opt("closed", flag), Opt("color", text),
                                            Opt("order", num), Req("points", S.List(pair))}));
    files["views.json"] = S.Object({
        Opt("colors", S.Object({Opt("hull", text), Opt("deck", text), Opt("line", text), Opt("hold", text),
                                Opt("tank", text), Opt("deckArea", text), Opt("tweenDeck", text)})),
        Opt("profile", S.Object({Opt("decks", S.List(S.Object({Req("name", text), Req("z", num), Req("x1", num),
                                                               Req("x2", num)}))),
                                 Opt("bulkheads", S.List(S.Object({Req("name", text), Req("x", num)}))),
                                 Opt("holdBulkheads", flag), Opt("objects", objects)})),
        Opt("section", S.Object({Opt("x", num), Opt("objects", objects)})),
        Opt("plan", S.Object({Opt("deckAreaMargin", num),
                              Opt("tweenDecks", S.List(S.Object({Req("group", whole), Req("suffix", text),
                                                                 Req("z", num)}))),
                              Opt("objects", objects)})),
    });

    files["ports.json"] = S.Object({Opt("ports", S.List(S.Object({Req("code", text), Req("name", text)})))});

    files["dangerous_goods.json"] = S.Object({
        Opt("entries", S.List(S.Object({Req("un", text), Req("name", text), Req("class", text),
                                        Opt("subsidiary", texts), Opt("packingGroup", text),
                                        Opt("marinePollutant", text), Opt("ems", text), Opt("stowage", text),
                                        Opt("properties", text)}))),
    });

    // conditions/
    files["cargo_codes.json"] = S.Object({
        Req("codes", S.List(S.Object({Req("code", text), Req("name", text), Req("length", num), Req("width", num),
                                      Req("height", num), Opt("lcg", num), Opt("tcg", num), Opt("vcg", num),
                                      Opt("color", text), Opt("remark", text)}))),
    });
    files["condition"] = S.Object({
        Req("file", text), Opt("title", text), Opt("seaDensity", num), Opt("voyageCond", text),
        Opt("voyage", S.Object({Opt("no", text), Opt("desc", text), Opt("date", text), Opt("from", text),
                                Opt("to", text), Opt("by", text), Opt("remark", text)})),
        Opt("tanks", S.List(S.Object({Opt("group", whole), Opt("name", text), Opt("names", texts),
                                      Req("percent", num), Opt("density", num), Opt("cargo", text)}))),
        Opt("constants", S.List(S.Object({Req("name", text), Opt("weight", num), Opt("lcg", num), Opt("tcg", num),
                                          Opt("vcg", num)}))),
        Opt("containers", S.List(S.Object({Req("iso", text), Req("weight", num), Req("section", text),
                                           Req("bays", S.Either({text, texts})), Opt("rows", texts),
                                           Opt("tiers", texts), Opt("maxTiers", whole), Opt("count", whole),
                                           Opt("temperature", num), Opt("pol", text), Opt("pod", text)}))),
        Opt("bale", S.List(S.Object({Req("code", text), Req("where", text), Req("x", num), Req("y", num),
                                     Req("weight", num)}))),
    });
    return files;
}

const char* KindName(const Shape& s) {
    switch (s.kind) {
        case ValueKind::Number: return "a number";
        case ValueKind::Integer: return "a whole number";
        case ValueKind::Text: return "a text";
        case ValueKind::Bool: return "true or false";
        case ValueKind::Null: return "null";
        case ValueKind::Object: return "an object {...}";
        case ValueKind::List: return "a list [...]";
        default: return "a value";
    }
}

bool KindFits(const Shape& s, const json& v) {
    switch (s.kind) {
        case ValueKind::Number: return v.is_number();
        case ValueKind::Integer: return v.is_number_integer();
        case ValueKind::Text: return v.is_string();
        case ValueKind::Bool: return v.is_boolean();
        case ValueKind::Null: return v.is_null();
        case ValueKind::Object: return v.is_object();
        case ValueKind::List: return v.is_array();
        case ValueKind::Either:
            return std::any_of(s.choices.begin(), s.choices.end(), [&](const Shape* c) { return KindFits(*c, v); });
    }
    return false;
}

std::string Shown(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

class Checker {
public:
    Checker(const std::string& file, std::vector<std::string>& out) : file_(file), out_(out) {}

    void Check(const json& v, const Shape& s, const std::string& path) {
        if (s.kind == ValueKind::Either) {
            for (const Shape* c : s.choices)
                if (KindFits(*c, v)) return Check(v, *c, path);
            std::string kinds;
            for (size_t i = 0; i < s.choices.size(); ++i)
                kinds += std::string(i == 0 ? "" : i + 1 == s.choices.size() ? " or " : ", ") + KindName(*s.choices[i]);
            return Say(path, "must be " + kinds + ", not " + Shown(v));
        }
        if (!KindFits(s, v)) {
            // A whole number is also a number; say "whole" only where it matters.
            return Say(path, std::string("must be ") + KindName(s) + ", not " + Shown(v));
        }
        if (s.kind == ValueKind::List) {
            if (s.size > 0 && v.size() != s.size)
                return Say(path, "must hold " + std::to_string(s.size) + " values, not " + std::to_string(v.size()));
            for (size_t i = 0; i < v.size(); ++i) Check(v[i], *s.item, path + "[" + std::to_string(i) + "]");
        } else if (s.kind == ValueKind::Object) {
            std::vector<std::string> known;
            for (const ShapeField& f : s.fields) known.push_back(f.name);
            for (auto it = v.begin(); it != v.end(); ++it) {
                const ShapeField* f = Find(s, it.key());
                if (f) {
                    Check(it.value(), *f->shape, Join(path, it.key()));
                    continue;
                }
                std::string msg = "unknown key \"" + it.key() + "\"";
                std::string near = NearestKey(it.key(), known);
                if (!near.empty() && !v.contains(near)) msg += " (did you mean \"" + near + "\"?)";
                Say(path, msg);
            }
            for (const ShapeField& f : s.fields)
                if (f.required && !v.contains(f.name)) Say(path, "missing key \"" + std::string(f.name) + "\"");
        }
    }

private:
    static const ShapeField* Find(const Shape& s, const std::string& key) {
        for (const ShapeField& f : s.fields)
            if (key == f.name) return &f;
        return nullptr;
    }
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    void Say(const std::string& path, const std::string& what) {
        out_.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    const std::string& file_;
    std::vector<std::string>& out_;
};

std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

void CollectKeys(const Shape& s, std::set<std::string>& keys, std::set<const Shape*>& seen) {
    if (!seen.insert(&s).second) return;
    for (const ShapeField& f : s.fields) {
        keys.insert(f.name);
        CollectKeys(*f.shape, keys, seen);
    }
    if (s.item) CollectKeys(*s.item, keys, seen);
    for (const Shape* c : s.choices) CollectKeys(*c, keys, seen);
}

}  // namespace

const Shape* FileShape(const std::string& name) {
    static const std::map<std::string, const Shape*> files = BuildShapes();
    auto it = files.find(name);
    return it == files.end() ? nullptr : it->second;
}

std::vector<std::string> CheckShape(const std::string& file, const json& value, const Shape& shape) {
    std::vector<std::string> out;
    Checker(file, out).Check(value, shape, "");
    return out;
}

std::string NearestKey(const std::string& key, const std::vector<std::string>& known) {
    const std::string k = Lower(key);
    std::string best;
    size_t bestDistance = std::max<size_t>(2, k.size() / 4) + 1;
    for (const std::string& candidate : known) {
        size_t d = EditDistance(k, Lower(candidate));
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

std::vector<std::string> ShapeKeys(const Shape& shape) {
    std::set<std::string> keys;
    std::set<const Shape*> seen;
    CollectKeys(shape, keys, seen);
    return {keys.begin(), keys.end()};
}

}  // namespace kv::shipgen
