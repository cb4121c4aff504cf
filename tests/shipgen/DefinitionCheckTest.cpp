// A ship definition as a naval architect writes it from the format files:
// the example barge compiles to the tables of its box, every kind of mistake
// is refused (or warned of) with a message that says what to fix, and the
// format files name every key the compiler reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestSupport.h"
#include "numerics/TableLookup.h"
#include "shipgen/Compartments.h"
#include "shipgen/Compiler.h"
#include "shipgen/DefinitionSchema.h"
#include "shipgen/ShipDefinition.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace kv::shipgen;

namespace {

// The unedited example barge in the source tree. Tests that compile it as it stands read it in
// place; every test that changes it works on a copy made by Barge, so the source files stay as
// they are.
const std::string kBarge = std::string(KORVANEL_SOURCE_DIR) + "/ships/example-barge";

// A copy of the example barge to change.
struct Barge {
    // Each Barge has its own temporary directory, so an edit made for one case never reaches the
    // next.
    kvtest::TempDir dir;
    // With the recursive option, fs::copy copies the contents of the barge directory into
    // dir.path() rather than nesting a second directory inside it, so path("ship.json") names the
    // copied file directly.
    Barge() { fs::copy(kBarge, dir.path(), fs::copy_options::recursive); }
    std::string path(const std::string& file) const { return dir.path() + "/" + file; }
    // Reads the file as JSON, lets the caller change the object and writes it back. Because it
    // goes through a parsed object, a change that only the raw text can hold, such as a key given
    // twice, has to go through Replace instead.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) const {
        json j = LoadJsonFile(path(file));
        edit(j);
        // The temporary ofstream truncates the file and closes it at the end of the statement, so
        // the compiler reads the new text. dump(1) writes it indented by one space.
        std::ofstream(path(file)) << j.dump(1);
    }
    // A change of the text itself (what a JSON object cannot hold).
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        // Reads the whole file into one string, because the text to replace may span several
        // lines.
        std::ifstream in(path(file));
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // Only the first occurrence of from is replaced. The cases pass pieces of text that appear
        // once, such as "\"lbp\": 60.0,".
        const size_t at = s.find(from);
        // ASSERT_NE inside this void helper returns only from Replace, not from the test. The case
        // then goes on with the file unchanged, and its message comparison fails as well.
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(path(file)) << s;
    }
    // Used by the cases that need a file to be missing, such as wind.json or lightweight.json.
    void Remove(const std::string& file) const { fs::remove(path(file)); }
};

// Sets option index in the "options" list of ship.json. If an entry with that index exists, it is
// changed in place; otherwise a new entry is appended. A null text leaves any existing text alone.
// For example, SetOption(j, 30, true) on the barge appends {"index": 30, "enabled": true}.
void SetOption(json& ship, int index, bool enabled, const char* text = nullptr) {
    for (json& o : ship["options"])
        if (o["index"] == index) {
            o["enabled"] = enabled;
            if (text) o["text"] = text;
            return;
        }
    json o = {{"index", index}, {"enabled", enabled}};
    if (text) o["text"] = text;
    ship["options"].push_back(o);
}

// Returns the message of the DefinitionError that BuildShipDataSet throws. If the definition
// compiles, it returns "(compiled)", so an expected refusal that does not happen shows up as a
// readable mismatch. Exceptions of any other type pass through to the test.
std::string Refusal(const std::string& dir) {
    try {
        BuildShipDataSet(dir);
    } catch (const DefinitionError& e) {
        return e.what();
    }
    return "(compiled)";
}

// Looks up column at the value at of the key column, in the given layer. A failed lookup is
// reported against the column's name, and the value is returned as a double for EXPECT_NEAR.
double Value(const kv::xyztable_rec& t, const char* column, const char* key, double at, const std::string& layer = "") {
    kv::Extended v = 0;
    kv::TableLookupState state;
    EXPECT_TRUE(kv::GetTableValue(t, column, key, layer, at, v, false, false, state)) << column;
    return double(v);
}

}  // namespace

TEST(ExampleBarge, CompilesToTheTablesOfItsBox) {
    // The unedited barge must compile with no warnings. The checks below compare its tables with
    // hand-computed box figures.
    const ShipDataSet d = BuildShipDataSet(kBarge);
    // The streamed message is evaluated only when the expectation fails, that is, when warnings is
    // not empty, so front() then has an element.
    EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
    const kv::shipinfo_rec& s = d.ship;
    // Lightship: the two trapezoids over 60 m and the deckhouse.
    EXPECT_NEAR(double(s.LightWeight), (8.667 + 0.667) * 60 + 30, 1e-9);
    // No propeller and no visibility points: nothing for the program to compute.
    EXPECT_EQ(double(s.PropDiameter), 0.0);
    // With no visibility given, the two entries are expected to hold the same X.
    EXPECT_EQ(double(s.VisibilityPoints[1].X), double(s.VisibilityPoints[0].X));

    // Capacities of box compartments in a box hull: the hold with its hatch
    // coaming above the deck, the two peaks from side to side.
    ASSERT_EQ(d.tanks.Groups[1].Tanks.size(), 1u);
    ASSERT_EQ(d.tanks.Groups[2].Tanks.size(), 2u);
    // The hold box is 39.6 x 10 x 5 = 1980 m3, plus the coaming 37.2 x 9 x 1 = 334.8 m3, giving
    // 2314.8 m3.
    EXPECT_NEAR(double(d.tanks.Groups[1].Tanks[0].MaxVolume), 39.6 * 10 * 5 + 37.2 * 9 * 1, 1e-6);
    // Each peak spans the full 12 m breadth: 10.2 x 12 x 6 = 734.4 m3.
    for (const kv::tank_rec& t : d.tanks.Groups[2].Tanks) EXPECT_NEAR(double(t.MaxVolume), 10.2 * 12 * 6, 1e-6);
    EXPECT_EQ(double(d.tanks.Groups[1].Tanks[0].DefaultSG), 1.0);  // the holds' default density

    // Hydrostatics on even keel: draft = volume / waterplane, KMT = T/2 + B^2/(12 T).
    const kv::xyztable_rec& hydro = s.ShipTables.HydroTable();
    for (double disp : {600.0, 2000.0, 3500.0}) {  // rows of the table
        // Worked example: for a displacement of 2000 t, the draft is t = 2000 / (1.025 x 60 x 12)
        // = 2000 / 738 ≈ 2.710 m, and KMT ≈ 1.355 + 144 / 32.52 ≈ 5.783 m, where 144 is the
        // breadth of 12 m squared.
        const double t = disp / (1.025 * 60 * 12);
        EXPECT_NEAR(Value(hydro, "DRAFT", "DISP", disp, "0"), t, 1e-3) << disp;
        // The tolerance is wider than for the draft (0.02 against 1e-3) because KMT is compared
        // with the formula for a box, not computed exactly.
        EXPECT_NEAR(Value(hydro, "KMT", "DISP", disp, "0"), t / 2 + 144 / (12 * t), 0.02) << disp;
    }
    // Summer load line at 6.0 - 1.6 m.
    const kv::xyztable_rec& ll = s.ShipTables.Tables[kv::LoadLineTableSlot];
    ASSERT_GE(ll.LayerCount, 1);
    EXPECT_EQ(ll.LayerHeads[1].str(), "SUMMER");
    // The summer displacement is 60 x 12 x 4.4 x 1.025 = 3247.2 t. This is the figure that the
    // refusal messages about the displacement rows quote.
    EXPECT_NEAR(double(ll.Values[1][4][1]), 60 * 12 * 4.4 * 1.025, 1e-3);
    // The limiting curves and the wind table are written; the damage curves are not.
    EXPECT_FALSE(s.ShipTables.Tables[kv::GMLimitTableSlot].Empty());
    EXPECT_FALSE(s.ShipTables.Tables[kv::WindTableSlot].Empty());
    EXPECT_TRUE(s.ShipTables.Tables[kv::GMLimitDamTableSlot].Empty());
    // The barge carries exactly one sample condition.
    ASSERT_EQ(d.conditions.size(), 1u);
    EXPECT_EQ(d.conditions[0].fileName, "LOADED.LCF");
}

TEST(DefinitionMistakes, AreRefusedWithAMessageThatSaysWhatToFix) {
    struct Case {
        const char* what;
        std::function<void(const Barge&)> edit;
        std::string message;  // every line of it
    };
    // Turns a JSON edit of one file into an action on a Barge. The file pointer and the function
    // are captured by value, so the returned lambda still works after this call has returned.
    auto edit = [](const char* file, std::function<void(json&)> fn) {
        return [file, fn](const Barge& b) { b.Edit(file, fn); };
    };
    // Each message is the refusal's whole text, with its problems joined by newlines. Several
    // cases expect more than one problem at once: a misspelt key is reported both as unknown and
    // as missing, and a warning can follow the error it accompanies.
    const Case cases[] = {
        {"misspelt key", edit("ship.json", [](json& j) { j["warninglimits"] = j["warningLimits"]; j.erase("warningLimits"); }),
         "ship.json: unknown key \"warninglimits\" (did you mean \"warningLimits\"?)\n"
         "ship.json: missing key \"warningLimits\""},
        {"misspelt key deep inside", edit("hull.json", [](json& j) { j["hull"]["stations"][1]["keelHalfBreath"] = 6.0; }),
         "hull.json: hull.stations[1]: unknown key \"keelHalfBreath\" (did you mean \"keelHalfBreadth\"?)"},
        {"unknown key nothing like a known one", edit("ship.json", [](json& j) { j["remarks"] = "first draft"; }),
         "ship.json: unknown key \"remarks\""},
        {"key given twice", [](const Barge& b) { b.Replace("ship.json", "\"lbp\": 60.0,", "\"lbp\": 60.0, \"lbp\": 61.0,"); },
         "ship.json: key \"lbp\" given twice"},
        {"key given twice in a list entry",
         [](const Barge& b) { b.Replace("hull.json", "{\"x\": 60.0, \"keel\": 0.0,", "{\"x\": 60.0, \"keel\": 0.0, \"x\": 61.0,"); },
         "hull.json: hull.stations[1]: key \"x\" given twice"},
        {"text for a number", edit("compartments.json", [](json& j) { j["tanks"][0]["sg"] = "1.025"; }),
         "compartments.json: tanks[0].sg: must be a number, not \"1.025\""},
        {"range of one value", edit("compartments.json", [](json& j) { j["tanks"][0]["parts"][0]["x"] = {0.0}; }),
         "compartments.json: tanks[0].parts[0].x: must hold 2 values, not 1"},
        {"tank in the hold", edit("compartments.json", [](json& j) { j["tanks"][1]["parts"][0]["x"] = {45.0, 60.0}; }),
         "compartments.json: \"CARGO HOLD\" part 1 and \"FORE PEAK W.B.TK\" overlap by 240.000 m3 "
         "(within x 45 to 49.8, y -5 to 5, z 1 to 6)"},
        {"parts of one hold overlapping",
         edit("compartments.json",
              [](json& j) { j["holds"][0]["parts"].push_back({{"x", {20.0, 30.0}}, {"y", {-2.0, 2.0}}, {"z", {2.0, 3.0}}}); }),
         "compartments.json: \"CARGO HOLD\": parts 1 and 3 overlap by 40.000 m3 (within x 20 to 30, y -2 to 2, z 2 to 3), "
         "which would count twice"},
        {"hatchway wider than the deck", edit("compartments.json", [](json& j) { j["holds"][0]["parts"][1]["y"] = {-6.5, 6.5}; }),
         "compartments.json: \"CARGO HOLD\" part 2 (\"hull\": false) is not inside the hull nor on its deck at x 11.4: "
         "it reaches y 6.5 at z 6 where the hull's half-breadth is 6"},
        {"constant beyond the bow", edit("compartments.json", [](json& j) { j["constants"][0]["x"] = {0.0, 65.0}; }),
         "compartments.json: constant \"CONSTANT\" (x 0 to 65) reaches beyond the ends of the hull (x 0 to 60)"},
        {"read-out frame beyond the bow", edit("strength.json", [](json& j) { j["readouts"][2]["frame"] = 110; }),
         "strength.json readouts: frame 110 (x 66) lies beyond the ends of the hull (x 0 to 60)"},
        {"rows above the lightship",
         edit("hull.json", [](json& j) { j["tables"]["displacements"][0]["from"] = 700; }),
         "hull.json tables.displacements: the smallest displacement 700 t lies above the lightship's 590 t "
         "(lightweight.json); the rows must reach down to it"},
        {"rows short of the summer load line",
         edit("hull.json", [](json& j) { j["tables"]["displacements"][1]["to"] = 3000; }),
         "hull.json tables.displacements: the largest displacement 3000 t lies below the summer load line "
         "displacement 3247.2 t at the draft 4.4 m; the rows must reach it"},
        {"rows beyond the closed hull",
         edit("hull.json", [](json& j) { j["tables"]["displacements"][1]["to"] = 4500; }),
         "hull.json tables.displacements: the largest displacement 4500 t exceeds the 4428 t of the hull closed at "
         "the deck"},
        {"trims short of the lightship's", edit("hull.json", [](json& j) { j["tables"]["trims"] = {0, 1, 2}; }),
         "hull.json tables.trims: the lightship (lightweight.json, 590 t, LCG 28.729 m) floats at a trim of -0.20 m, "
         "outside the trims 0 to 2 m; the layers must reach it\n"
         "warning: hull.json tables.trims: the trims 0 to 2 m do not reach the trim limits of ship.json warningLimits "
         "(-1.5 m by the stern to 0.5 m by the head); a condition trimmed beyond the tables is floated by a formula "
         "at even keel"},
        {"heel angles short of the weather criterion's",
         edit("hull.json", [](json& j) { j["tables"]["heelAngles"] = {2, 5, 10, 20, 30, 40, 45}; }),
         "hull.json tables.heelAngles: the last angle 45 degrees is below 50 degrees (the weather criterion's limit)"},
        {"wind rows above the lightship", edit("wind.json", [](json& j) { j["displacement"]["from"] = 1000; }),
         "wind.json displacement: the rows 1000 to 4000 t must reach from the lightship's 590 t to the summer load "
         "line displacement 3247.2 t"},
        {"tank correction method the tables do not serve", edit("ship.json", [](json& j) { SetOption(j, 9, true, "0"); }),
         "ship.json options: option 9 (trim and heel correction of the tanks) has the text \"0\"; it must be \"1\" or "
         "\"2\": the compiled heel tables hold millimetres, which method \"0\" would read as cubic metres, and any "
         "other text gives no volume"},
        {"damage limiting row without its curves", edit("ship.json", [](json& j) { SetOption(j, 15, true); }),
         "ship.json options: option 15 (damage limiting curve row) is on, but the compiler writes no damage limiting "
         "curves (ship table slot 8): the row would judge against 0"},
        {"containers without their space", edit("ship.json", [](json& j) { SetOption(j, 10, true); }),
         "ship.json options: option 10 (containers) needs containers.json\n"
         "ship.json warningLimits: missing key \"maxWeight20\" (the container weight limit, needed with option 10 on)\n"
         "ship.json warningLimits: missing key \"maxWeight40\" (the container weight limit, needed with option 10 on)"},
        {"deck tiers without option 10",
         [](const Barge& b) {
             // containers.json is written from scratch with deck tiers, while option 10 stays off,
             // which is the combination the expected message refuses.
             std::ofstream(b.path("containers.json")) << R"({
                 "deck": {"rows": ["01", "02"], "tiers": ["82", "84"], "floorZ": 7.0,
                          "stackWeight20": 60, "stackWeight40": 90},
                 "hold": {"rows": ["01", "02"], "tiers": ["02"], "floorZ": 1.0,
                          "stackWeight20": 100, "stackWeight40": 150},
                 "holds": [{"aftX": 10.2, "foreX": 49.8, "halfWidth": 5.0, "ceilingZ": 7.0, "bays": ["40"]}]})";
         },
         "containers.json: its 2 deck tiers give the wind table a layer per tier level, which the program reads only "
         "with option 10 (containers) on; switch it on or leave containers.json out"},
        {"weather criterion without wind", [](const Barge& b) { b.Remove("wind.json"); },
         "ship.json options: option 6 (weather criterion) needs wind.json (the wind areas and levers)\n"
         "ship.json options: option 17 (residual freeboard row) needs wind.json (the wind areas and levers)"},
        {"grain stability without its table", edit("ship.json", [](json& j) { SetOption(j, 1, true, "0"); }),
         "ship.json options: option 1 (grain stability) needs the KGo columns of the grain table: compartments.json "
         "grain.tableKG"},
        {"no draught reference",
         edit("ship.json", [](json& j) { j["options"].erase(j["options"].end() - 1); }),  // the barge lists 19 last
         "ship.json options: option 19 (draught reference) has the text \"\"; it must be \"0\" or \"1\" (\"0\" "
         "moulded, \"1\" extreme)"},
        {"propeller immersion method",
         edit("ship.json",
              [](json& j) { j["propeller"] = {{"method", 3}, {"diameter", 1.5}, {"shaftHeight", 1.0}, {"x", 1.0}}; }),
         "ship.json propeller: method 3 is none of 0, 1, 2; the propeller immersion would never be computed"},
        {"obstruction behind the eye",
         edit("ship.json",
              [](json& j) { j["visibility"] = {{"eye", {{"x", 5.0}, {"z", 10.0}}}, {"obstruction", {{"x", 4.0}, {"z", 7.0}}}}; }),
         "ship.json visibility: the obstruction (x 4, z 7) must lie forward of and below the eye (x 5, z 10); "
         "otherwise the line of sight never reaches the water ahead"},
        {"trim limit by the head negative", edit("ship.json", [](json& j) { j["warningLimits"]["trimLimitHead"] = -0.5; }),
         "ship.json warningLimits: trimLimitHead (-0.5) must not be negative nor trimLimitStern (-1.5) positive"},
    };
    // A fresh copy for every case, so each message comes from exactly one mistake. SCOPED_TRACE
    // adds the case's description to any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Barge b;
        c.edit(b);
        // Refusal is given the copy's directory, so the compiler reads the edited files, not
        // kBarge.
        EXPECT_EQ(Refusal(b.dir.path()), c.message);
    }
    // Every missing file at once.
    Barge b;
    b.Remove("lightweight.json");
    b.Remove("strength.json");
    // Both missing files are reported in one message, prefixed by the directory, instead of
    // stopping at the first.
    EXPECT_EQ(Refusal(b.dir.path()), b.dir.path() + ": missing lightweight.json and strength.json");
}

// Each case makes one change that the compiler only warns about. The compile must return normally
// with exactly that warning and still write the tables.
TEST(DefinitionMistakes, WarningsLetTheCompileGoOn) {
    struct Case {
        const char* file;
        std::function<void(json&)> edit;
        const char* warning;
    };
    const Case cases[] = {
        {"compartments.json", [](json& j) { j["tanks"][1]["parts"][0]["x"] = {49.8, 62.0}; },
         "compartments.json: \"FORE PEAK W.B.TK\" runs to x 62, beyond the hull's fore end at 60; the hull ends it "
         "there"},
        {"ship.json", [](json& j) { j["warningLimits"]["trimLimitStern"] = -3.0; },
         "hull.json tables.trims: the trims -2 to 2 m do not reach the trim limits of ship.json warningLimits (-3 m "
         "by the stern to 0.5 m by the head); a condition trimmed beyond the tables is floated by a formula at even "
         "keel"},
        {"ship.json", [](json& j) { SetOption(j, 30, true); },
         "ship.json options: option 30 is on, but the program does not use it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        Barge b;
        b.Edit(c.file, c.edit);
        // Throwing here would fail the test. A warning must not stop the build.
        const ShipDataSet d = BuildShipDataSet(b.dir.path());
        // The comparison is with a one-element list, so any extra warning fails the case as well.
        EXPECT_EQ(d.warnings, std::vector<std::string>{c.warning});
        // A non-empty hydrostatic table shows that the compile went on to write tables after
        // warning.
        EXPECT_FALSE(d.ship.ShipTables.HydroTable().Empty());
    }
}

// Problems from ReadJsonFile name where the duplicate sits: object keys joined by '.', array
// positions in brackets. For example, a[1].j[1] is the second element of a, then key j, then its
// second element. A duplicate at the top level has no path, and each duplicate is reported
// separately.
TEST(DefinitionFiles, AKeyGivenTwiceIsNamedWithItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": 1, "b": {"c": 2, "c": 3}})", "f.json: b: key \"c\" given twice"},
        {R"({"a": [1, [2, 3], {"k": 1, "k": 2}]})", "f.json: a[2]: key \"k\" given twice"},
        {R"({"a": [{"k": 1}, {"j": [{}, {"m": 0, "m": 1}]}]})", "f.json: a[1].j[1]: key \"m\" given twice"},
        {R"({"k": 1, "k": 2, "l": 3, "l": 4})", "f.json: key \"k\" given twice\nf.json: key \"l\" given twice"},
    };
    kvtest::TempDir dir;
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // The same f.json is overwritten for every case. The ofstream truncates it, so no text is
        // left over from the previous case.
        std::ofstream(dir.file("f.json")) << text;
        std::vector<std::string> problems;
        // Problems are collected into the vector rather than thrown, so the test can check all of
        // them.
        ReadJsonFile(dir.file("f.json"), "f.json", problems);
        std::string all;
        // Joins the problems with newlines, in the same way the refusal messages are compared
        // above.
        for (const std::string& p : problems) all += (all.empty() ? "" : "\n") + p;
        EXPECT_EQ(all, message);
    }
}

TEST(DefinitionFiles, AHoldsOwnGrainValuesOverrideTheFilesKeyByKey) {
    const json j = json::parse(R"({
        "groupNames": ["0", "1", "2", "3", "4", "5", "6", "7", "8"], "trims": [-1, 0, 1], "heels": [-5, 0, 5],
        "grain": {"untrimmedVoid": 0.9},
        "holds": [{"name": "H", "parts": [{"x": [0, 10], "y": [-5, 5], "z": [0, 5]}], "grain": {"trimmedVoid": 0.3}}],
        "tanks": [], "constants": []})");
    // The hold appears as the first entry of group 1, the same group in which the barge's hold
    // compiles.
    const GrainData g = ParseArrangement(j).groups[1].at(0).grain;
    EXPECT_DOUBLE_EQ(g.trimmedVoid, 0.3);    // the hold's own
    EXPECT_DOUBLE_EQ(g.untrimmedVoid, 0.9);  // the file's
    // Neither the hold nor the file sets slackFactor, so the default value of 1.12 applies.
    EXPECT_DOUBLE_EQ(g.slackFactor, 1.12);   // the default
}

TEST(DefinitionFiles, TheFormatFilesNameEveryKey) {
    // The four format files are concatenated, so a key counts as documented if it appears in any
    // of them, not only in the file about its own JSON file.
    std::string docs;
    for (const char* f : {"README.md", "HULL_FORMAT.md", "CONTAINERS_FORMAT.md", "CONDITIONS_FORMAT.md"}) {
        std::ifstream in(std::string(KORVANEL_SOURCE_DIR) + "/ships/" + f);
        ASSERT_TRUE(in) << f;
        std::stringstream s;
        s << in.rdbuf();
        docs += s.str();
    }
    for (const char* file : {"ship.json", "hull.json", "compartments.json", "lightweight.json", "strength.json",
                             "containers.json", "wind.json", "views.json", "ports.json", "dangerous_goods.json",
                             "cargo_codes.json", "condition"}) {
        // FileShape returns null for a name it does not know. "condition" names the shape of a
        // condition file, not a JSON file of the ship directory.
        const Shape* shape = FileShape(file);
        ASSERT_NE(shape, nullptr) << file;
        // A key passes if it appears in backticks or in double quotes anywhere in the text.
        for (const std::string& key : ShapeKeys(*shape))
            EXPECT_TRUE(docs.find("`" + key + "`") != std::string::npos ||
                        docs.find("\"" + key + "\"") != std::string::npos)
                << file << ": key \"" << key << "\" is not in the format files";
    }
}

TEST(ShipgenCommandLine, CheckValidatesWithoutWriting) {
    // The built shipgen program. It must exist before anything is run.
    const std::string exe = std::string(KORVANEL_BINARY_DIR) + "/src/korvanel-shipgen";
    ASSERT_TRUE(fs::exists(exe));
    kvtest::TempDir out;
    auto run = [&](const std::string& args) {
        // Runs from inside the empty temporary directory, with stdout and stderr redirected into
        // files there. That way, anything the program writes to its working directory would show
        // up beside them.
        const std::string cmd = "cd " + kvtest::Quoted(out.path()) + " && " + exe + " " + args + " >out.txt 2>err.txt";
        const int rc = std::system(cmd.c_str());
        auto text = [&](const char* f) {
            auto b = kvtest::ReadBytes(out.file(f));
            return std::string(b.begin(), b.end());
        };
        // WEXITSTATUS extracts the program's exit code from the status that std::system returns on
        // POSIX.
        return std::make_tuple(WEXITSTATUS(rc), text("out.txt"), text("err.txt"));
    };

    // Structured bindings cannot be bound again, so the later runs assign to them through
    // std::tie.
    auto [rc, stdout_, stderr_] = run("--check " + kvtest::Quoted(kBarge));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(stdout_, kBarge + ": no errors, 0 warnings\n");
    EXPECT_EQ(stderr_, "");
    // Only the two redirection files exist, which shows that --check wrote no output of its own.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 2);  // out.txt, err.txt

    Barge broken;
    broken.Edit("ship.json", [](json& j) { j["warninglimits"] = j["warningLimits"]; j.erase("warningLimits"); });
    std::tie(rc, stdout_, stderr_) = run("--check " + kvtest::Quoted(broken.dir.path()));
    // A refused definition exits with 1, prints nothing on stdout and puts each problem on its own
    // stderr line, prefixed with the program's name.
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(stdout_, "");
    EXPECT_EQ(stderr_,
              "korvanel-shipgen: ship.json: unknown key \"warninglimits\" (did you mean \"warningLimits\"?)\n"
              "korvanel-shipgen: ship.json: missing key \"warningLimits\"\n");

    Barge warned;
    warned.Edit("ship.json", [](json& j) { SetOption(j, 30, true); });
    std::tie(rc, stdout_, stderr_) = run("--check " + kvtest::Quoted(warned.dir.path()));
    // A warning does not fail the check. The summary counts it as "1 warning" in the singular, and
    // the warning itself goes to stderr with a "warning:" prefix.
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(stdout_, warned.dir.path() + ": no errors, 1 warning\n");
    EXPECT_EQ(stderr_, "korvanel-shipgen: warning: ship.json options: option 30 is on, but the program does not use it\n");

    // --check writes nothing, so it takes no --out: wrong usage.
    std::tie(rc, stdout_, stderr_) = run("--check " + kvtest::Quoted(kBarge) + " --out set");
    // Exit code 2 marks wrong usage. The directory named by --out must not have been created.
    EXPECT_EQ(rc, 2);
    EXPECT_FALSE(fs::exists(out.file("set")));
}
