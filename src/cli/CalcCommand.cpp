// korvanel-cli calc FILE.LCF [--json] [--harbour|--sea] [--intervals]
//                            [--flood-hold N]... [--flood-all] [--strict]
//
// Opens the condition and runs the editing cycle on it as a report does:
// the calculation cycle, then torsion and grain stability where the ship data
// switch them on and the flooding of the holds asked for, and the warning
// checks; prints the results in internal units
// (m, t, t·m, degrees). A calculation that did not run is printed as "not
// computed" (JSON: null, its name listed in NotComputed). The exit code is 0
// whenever the calculation ran, whatever the judgement, unless --strict asks
// for 3 when a computed judgement failed; 2 for wrong arguments.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "base/Text.h"
#include "calc/Flooding.h"
#include "cli/Commands.h"
#include "cli/JsonNumber.h"
#include "cli/StrengthOutput.h"
#include "numerics/Formats.h"
#include "startup/ProgramArgs.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;
using kv::Extended;

// Short name for JsonNumber, used in every table below.
json Num(Extended v) { return JsonNumber(v); }

// Indexed like the entries of JudgementStates. Slots named "(none)" are skipped in the JSON, the
// text and the NotComputed list.
const char* const kJudgementNames[8] = {"StabilityOK", "StrengthOK",  "GrainOK",    "FloodStrengthOK",
                                        "DisplacementOK", "(none)",   "CargoMassOK", "TorsionOK"};
// The same judgements and warnings named plainly for the text output.
const char* const kJudgementCaptions[8] = {"Intact stability",  "Longitudinal strength", "Grain stability",
                                           "Strength, hold flooded", "Displacement",    "(none)",
                                           "Cargo hold masses", "Torsion"};
// Caption i describes the warning flag with index i, in the same order as kWarningNames.
const char* const kWarningCaptions[11] = {"forward draft too low", "draft too deep",  "trim by the head too large",
                                          "trim by the stern too large", "heel too large", "GM too large",
                                          "(none)", "(none)", "(none)", "(none)", "grain not upright"};
// Used as JSON keys; slots named "(none)" are not written.
const char* const kWarningNames[11] = {"FwdDraftLow", "DraftHigh", "TrimHeadHigh", "TrimSternHigh",
                                       "HeelHigh",    "GMHigh",    "(none)",       "(none)",
                                       "(none)",      "(none)",    "GrainNotUpright"};

// Heel angles of the cross curves, 0 first, as the lever values are kept.
std::vector<double> LeverAngles(const kv::KvState& s) {
    // Collects the heel angles from the column headings of the KN table, starting at column 2. It
    // stops at ColCount or at the end of ColHeads, whichever comes first. Headings "10" and "20"
    // give {0, 10, 20}.
    const kv::xyztable_rec& kn = s.ShipInfo.ShipTables.KNTable();
    std::vector<double> a{0};
    for (int c = 2; c <= kn.ColCount && size_t(c) < kn.ColHeads.size(); ++c) {
        Extended v = 0;
        // The parse result is not checked, so a heading that cannot be read gives an angle of 0.
        kv::TryTextToFloat(kn.ColHeads[size_t(c)].str(), v);
        a.push_back(double(v));
    }
    return a;
}

json NumList(const std::vector<Extended>& v) {
    json j = json::array();
    for (Extended x : v) j.push_back(Num(x));
    return j;
}

// ordered_json keeps insertion order, so the keys appear in the order they are set here.
json ResultJson(const kv::KvState& s, const JudgementStates& judged) {
    const kv::calcdata_rec& c = s.CalcData;
    json j;
    json sums = json::array();
    for (size_t i = 0; i < c.Summaries.size(); ++i) {
        const kv::tanksummary_rec& g = c.Summaries[i];
        // Index 0 is the containers. Index i from 1 up is "load group i-1", so Summaries[1] is
        // labelled "load group 0".
        sums.push_back({{"index", i},
                        {"group", i == 0 ? std::string("containers") : "load group " + std::to_string(i - 1)},
                        {"Weight", Num(g.Weight)},
                        {"LCG", Num(g.LCG)},
                        {"TCG", Num(g.TCG)},
                        {"VCG", Num(g.VCG)},
                        {"FSM", Num(g.FSM)}});
    }
    j["Summaries"] = sums;
    // Name and value pairs, so that the key order follows this list.
    const std::pair<const char*, Extended> main[] = {
        {"Deadweight", c.Deadweight}, {"Displacement", c.Displacement}, {"DisplacementSW", c.DisplacementSW},
        {"TotalFSM", c.TotalFSM},     {"LCG", c.LCG},                   {"TCG", c.TCG},
        {"VCG", c.VCG},               {"Trim", c.Trim},                 {"Heel", c.Heel},
        {"DraftAP", c.DraftAP},       {"DraftMean", c.DraftMean},       {"DraftFP", c.DraftFP},
        {"DraftPort", c.DraftPort},   {"DraftStbd", c.DraftStbd},       {"MarkDraftAft", c.MarkDraftAft},
        {"MarkDraftMid", c.MarkDraftMid}, {"MarkDraftFwd", c.MarkDraftFwd}, {"DraftAtLCF", c.DraftAtLCF},
        {"KMT", c.KMT},               {"LCB", c.LCB},                   {"VCB", c.VCB},
        {"LCF", c.LCF},               {"TPC", c.TPC},                   {"MTC", c.MTC},
        {"PropImmersion", c.PropImmersion}, {"Visibility", c.Visibility}};
    for (const auto& [name, v] : main) j[name] = Num(v);

    const kv::stabsummary_rec& st = c.Stab;
    json stab;
    stab["GMSolid"] = Num(st.GMSolid);
    stab["FSC"] = Num(st.FSC);
    stab["GoM"] = Num(st.GoM);
    // Angles lines up by position with KNValues and GZValues, with 0° first.
    stab["Angles"] = LeverAngles(s);
    stab["KNValues"] = NumList(st.KNValues);
    stab["GZValues"] = NumList(st.GZValues);
    const std::pair<const char*, Extended> curve[] = {
        {"MaxGZ", st.MaxGZ},   {"GZ30", st.GZ30},   {"MaxGZAngle", st.MaxGZAngle}, {"AreaToMaxGZ", st.AreaToMaxGZ},
        {"StabRange", st.StabRange}, {"Area30", st.Area30}, {"Area40", st.Area40}, {"Area30to40", st.Area30to40},
        {"FloodAngle", st.FloodAngle}};
    for (const auto& [name, v] : curve) stab[name] = Num(v);
    j["Stab"] = stab;

    json w;
    const std::pair<const char*, Extended> weather[] = {
        {"Lw1", c.Lw1},       {"Lw2", c.Lw2},           {"Theta0", c.Theta0}, {"Theta1", c.Theta1},
        {"Theta2", c.Theta2}, {"ThetaLw2", c.ThetaLw2}, {"ThetaC", c.ThetaC}, {"AreaA", c.AreaA},
        {"AreaB", c.AreaB},   {"WindArea", s.Calc.WindArea}, {"RollPeriod", s.Calc.RollPeriod}};
    for (const auto& [name, v] : weather) w[name] = Num(v);
    json outside = json::array();
    for (const kv::weatherrange_rec& q : s.Calc.WeatherOutOfRange)
        outside.push_back({{"name", q.Name}, {"value", Num(q.Value)}, {"low", Num(q.Low)}, {"high", Num(q.High)},
                           {"unit", q.Unit}});
    w["OutOfRange"] = outside;
    // The block is written only when ship option 6 is on; otherwise the value is the string "not
    // computed".
    j["Weather"] = s.ShipInfo.OptionOn(6) ? w : json("not computed");

    json rows = json::array();
    for (const kv::stabcriterion_rec& r : s.Calc.StabilityCriteria) rows.push_back(CriterionRowJson(r));
    j["Criteria"] = rows;
    json notes = json::array();
    for (const std::string& m : s.Calc.CriteriaMessages) notes.push_back(ToUtf8(m));
    j["CriteriaMessages"] = notes;

    json jf, wf;
    // A judgement that was not computed gives null; a computed one gives true or false.
    for (size_t i = 0; i < judged.size(); ++i)
        if (std::string(kJudgementNames[i]) != "(none)")
            jf[kJudgementNames[i]] = judged[i] ? json(*judged[i]) : json(nullptr);
    for (size_t i = 0; i < s.Calc.WarningFlags.size(); ++i)
        if (std::string(kWarningNames[i]) != "(none)") wf[kWarningNames[i]] = bool(s.Calc.WarningFlags[i]);
    j["JudgementFlags"] = jf;
    j["WarningFlags"] = wf;
    json msgs = json::array();
    for (const std::string& m : s.StatusMessages) msgs.push_back(ToUtf8(m));
    j["Messages"] = msgs;
    j["TableRangeExceeded"] = s.Calc.StabilityRangeExceeded;
    j["HydrostaticsRangeExceeded"] = s.Calc.FloatRangeExceeded;
    // Any value other than ConditionPort is reported as SEA.
    j["VoyageCond"] = s.LoadData.VoyageCond == kv::ConditionPort ? "PORT" : "SEA";
    return j;
}

// Formats with the given pattern; the default gives three decimals.
std::string F(Extended v, const char* fmt = "0.000") { return kv::FormatFloat(fmt, v); }

// Each figure named as an officer reads it, with its unit.
void PrintResult(std::ostream& os, const kv::KvState& s, const std::string& file, const JudgementStates& judged) {
    const kv::calcdata_rec& c = s.CalcData;
    os << "Calculation of " << ToUtf8(file) << ", "
       << (s.LoadData.VoyageCond == kv::ConditionPort ? "harbour" : "sea-going") << " condition\n";
    os << "Weight summary      weight t     LCG m     TCG m     VCG m  free surface moment t·m\n";
    for (size_t i = 0; i < c.Summaries.size(); ++i) {
        const kv::tanksummary_rec& g = c.Summaries[i];
        os << "  " << std::left << std::setw(14)
           << (i == 0 ? std::string("containers") : "group " + std::to_string(i - 1)) << std::right;
        // Weight, LCG, TCG, VCG and FSM, each 10 wide with two decimals.
        for (Extended v : {g.Weight, g.LCG, g.TCG, g.VCG, g.FSM}) os << std::setw(10) << F(v, "0.00");
        os << "\n";
    }
    os << "  Deadweight " << F(c.Deadweight, "0.0") << " t  Displacement " << F(c.Displacement, "0.0")
       << " t  (in sea water of 1.025 t/m³: " << F(c.DisplacementSW, "0.0") << " t)  Total free surface moment "
       << F(c.TotalFSM, "0.0") << " t·m\n";
    os << "  Centre of gravity: LCG " << F(c.LCG) << " m  TCG " << F(c.TCG) << " m  VCG " << F(c.VCG) << " m\n";
    os << "Floating position\n";
    os << "  Trim " << F(c.Trim) << " m  Heel " << F(c.Heel, "0.00") << "°\n";
    os << "  Drafts: at AP " << F(c.DraftAP) << " m  mean " << F(c.DraftMean) << " m  at FP " << F(c.DraftFP)
       << " m  port side " << F(c.DraftPort) << " m  starboard side " << F(c.DraftStbd) << " m  at LCF "
       << F(c.DraftAtLCF) << " m\n";
    os << "  Drafts at the marks: aft " << F(c.MarkDraftAft) << " m  midship " << F(c.MarkDraftMid) << " m  forward "
       << F(c.MarkDraftFwd) << " m\n";
    os << "  Transverse metacentre KMT " << F(c.KMT) << " m  LCB " << F(c.LCB) << " m  VCB " << F(c.VCB)
       << " m  LCF " << F(c.LCF) << " m  tonnes per cm immersion " << F(c.TPC) << " t/cm  moment to trim 1 cm "
       << F(c.MTC) << " t·m/cm\n";
    os << "  Propeller immersion " << F(c.PropImmersion, "0.0") << " %  Blind distance ahead "
       << (c.Visibility > 0 ? F(c.Visibility, "0.00") + " m" : std::string("---")) << "\n";
    const kv::stabsummary_rec& st = c.Stab;
    os << "Stability\n";
    os << "  GM solid " << F(st.GMSolid) << " m  free surface correction " << F(st.FSC) << " m  GM corrected (GoM) "
       << F(st.GoM) << " m\n";
    const std::vector<double> angles = LeverAngles(s);
    os << "  Heel angle °         ";  // as wide as the line below (° takes two bytes)
    for (double a : angles) os << std::setw(8) << F(a, "0");
    os << "\n  Righting lever GZ m  ";
    for (Extended v : st.GZValues) os << std::setw(8) << F(v);
    os << "\n";
    os << "  max GZ " << F(st.MaxGZ) << " m at " << F(st.MaxGZAngle, "0.0") << "°  max GZ at 30° or more "
       << F(st.GZ30) << " m  range of positive stability " << F(st.StabRange, "0.0") << "°  flooding angle "
       << F(st.FloodAngle, "0.0") << "°\n";
    os << "  Areas under the GZ curve: 0° to 30° " << F(st.Area30, "0.0000") << " m·rad  0° to 40° "
       << F(st.Area40, "0.0000") << " m·rad  30° to 40° " << F(st.Area30to40, "0.0000") << " m·rad  0° to max GZ "
       << F(st.AreaToMaxGZ, "0.0000") << " m·rad\n";
    // Printed only when ship option 6 is on, the same test the JSON uses.
    if (s.ShipInfo.OptionOn(6))
        os << "  Weather criterion: steady wind lever Lw1 " << F(c.Lw1, "0.0000") << " m  gust wind lever Lw2 "
           << F(c.Lw2, "0.0000") << " m  steady heel angle " << F(c.Theta0, "0.00") << "°  roll angle "
           << F(c.Theta1, "0.00") << "°  angle limiting area b " << F(c.Theta2, "0.00")
           << "°  second intercept " << F(c.ThetaC, "0.00") << "°  area a " << F(c.AreaA, "0.0000")
           << " m·rad  area b " << F(c.AreaB, "0.0000") << " m·rad  wind area " << F(s.Calc.WindArea, "0.00")
           << " m²  roll period " << F(s.Calc.RollPeriod, "0.00") << " s\n";
    else
        os << "  Weather criterion: not computed (ship option 6 off)\n";
    os << "Criteria\n";
    // Only rows marked Shown are printed.
    for (const kv::stabcriterion_rec& r : s.Calc.StabilityCriteria)
        if (r.Shown)
            os << "  " << std::setw(2) << r.Row << " " << std::left << std::setw(44) << ToUtf8(kv::Trimmed(r.Name))
               << std::right << std::setw(10) << ToUtf8(r.Actual) << " " << std::setw(2) << ToUtf8(r.Sign)
               << std::setw(10) << ToUtf8(r.Allow) << " " << std::left << std::setw(8) << ToUtf8(r.Unit)
               << std::right << ToUtf8(r.Judge) << "\n";
    for (const std::string& m : s.Calc.CriteriaMessages) os << "  " << ToUtf8(m) << "\n";
    os << "Judgement:\n";
    // An empty optional prints "not computed"; otherwise it prints OK or NOT OK.
    for (size_t i = 0; i < judged.size(); ++i)
        if (kJudgementNames[i] != std::string("(none)"))
            os << "  " << std::left << std::setw(26) << kJudgementCaptions[i] << std::right
               << (!judged[i] ? "not computed" : *judged[i] ? "OK" : "NOT OK") << "\n";
    os << "Warnings:";
    bool any = false;
    // Every set flag is added to one line, followed by a semicolon. " none" is printed when no
    // flag is set.
    for (size_t i = 0; i < s.Calc.WarningFlags.size(); ++i)
        if (s.Calc.WarningFlags[i]) {
            os << " " << kWarningCaptions[i] << ";";
            any = true;
        }
    os << (any ? "\n" : " none\n");
    for (const std::string& m : s.StatusMessages) os << "  " << ToUtf8(m) << "\n";
    os << "Table range exceeded: " << (s.Calc.StabilityRangeExceeded ? "yes" : "no")
       << " (hydrostatics: " << (s.Calc.FloatRangeExceeded ? "yes" : "no") << ")\n";
}

}  // namespace

// Loads the ship data, opens the file, then prepares the condition, and only after a successful
// open. Returns 0 when ready. It returns 1 for a missing file, with a message here, and 1 for a
// failed open, with no message here.
int OpenForCalculation(CliContext& ctx, const char* cmd, const std::string& file) {
    ctx.LoadShipData();
    kv::KvState& s = *ctx.State;
    switch (kv::OpenConditionFile(s, file)) {
        case kv::OpenResult::Missing:
            ctx.Err << "korvanel-cli " << cmd << ": file not found: " << file << "\n";
            return 1;
        case kv::OpenResult::Failed: return 1;
        case kv::OpenResult::Opened: break;
    }
    kv::EditCycle(s).PrepareCondition();
    return 0;
}

namespace {

// The calc options after parsing. The hold numbers are checked later, once the ship data give the
// count.
struct CalcArgs {
    std::string File;
    bool Json = false;
    int Voyage = -1;  // -1: as the condition has it; else 0 SEA, 1 PORT
    bool Intervals = false;
    bool FloodAll = false;
    bool Strict = false;
    std::vector<long> FloodHolds;  // as typed, from 1
};

// Every usage error of calc ends with exit code 2.
int CalcUsage(CliContext& ctx, const std::string& why) {
    ctx.Err << "korvanel-cli calc: " << why << "\n";
    return 2;
}

// A whole decimal number and nothing else.
bool ParseWhole(const std::string& text, long& v) {
    // from_chars has to consume the whole text. "12" gives 12, while "12a", "+3" and "" are
    // rejected. "-3" parses and is turned away later by the range check.
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    return !text.empty() && ec == std::errc() && p == end;
}

// Returns 0, or 2 through CalcUsage.
int ParseCalcArgs(CliContext& ctx, const std::vector<std::string>& args, CalcArgs& a) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        if (x == "--json") {
            a.Json = true;
        } else if (x == "--harbour" || x == "--sea") {
            const int v = x == "--harbour" ? kv::ConditionPort : kv::ConditionSea;
            // Repeating the same flag is allowed; only the two different flags together are
            // refused.
            if (a.Voyage != -1 && a.Voyage != v) return CalcUsage(ctx, "--harbour and --sea exclude each other");
            a.Voyage = v;
        } else if (x == "--intervals") {
            a.Intervals = true;
        } else if (x == "--flood-all") {
            a.FloodAll = true;
        } else if (x == "--strict") {
            a.Strict = true;
        } else if (x == "--flood-hold") {
            long n = 0;
            if (i + 1 >= args.size()) return CalcUsage(ctx, "--flood-hold needs a hold number");
            if (!ParseWhole(args[i + 1], n))
                return CalcUsage(ctx, "--flood-hold needs a whole hold number, not '" + args[i + 1] + "'");
            a.FloodHolds.push_back(n);
            ++i;
        } else if (a.File.empty() && !(x.size() > 1 && x[0] == '-' && x[1] == '-')) {
            a.File = x;
        } else {
            return CalcUsage(ctx, "unknown argument '" + x + "'");
        }
    }
    if (a.File.empty()) return CalcUsage(ctx, "a condition file is needed");
    return 0;
}

}  // namespace

int CmdCalc(CliContext& ctx, const std::vector<std::string>& args) {
    CalcArgs a;
    if (int rc = ParseCalcArgs(ctx, args, a)) return rc;
    // The holds are known once the ship data are loaded; check them before
    // the condition is opened so that a wrong number costs nothing.
    ctx.LoadShipData();
    kv::KvState& s = *ctx.State;
    // Group 0 of the tank groups is treated as the holds.
    const long holds = long(s.TankGroup.Groups[0].Tanks.size());
    StrengthRequest req;
    req.Intervals = a.Intervals;
    // Each number must be between 1 and holds. It is converted to zero-based and duplicates are
    // dropped: --flood-hold 2 --flood-hold 2 gives {1}.
    for (long n : a.FloodHolds) {
        if (n < 1 || n > holds)
            return CalcUsage(ctx, "--flood-hold " + std::to_string(n) + " is not a hold: the ship has " +
                                      (holds ? "holds 1 to " + std::to_string(holds) : std::string("no holds")));
        if (std::find(req.FloodHolds.begin(), req.FloodHolds.end(), int(n - 1)) == req.FloodHolds.end())
            req.FloodHolds.push_back(int(n - 1));
    }
    // --flood-all replaces any single holds with all of them, in order.
    if (a.FloodAll) {
        req.FloodHolds.clear();
        for (int h = 0; h < int(holds); ++h) req.FloodHolds.push_back(h);
    }
    if (int rc = OpenForCalculation(ctx, "calc", a.File)) return rc;
    // Set after opening, so it overrides the voyage stored in the file.
    if (a.Voyage != -1) s.LoadData.VoyageCond = a.Voyage;
    // The cycle computes torsion and grain stability wherever the ship data
    // switch them on; the holds to be flooded are asked for.
    kv::CycleRequest request;
    request.FloodHolds = req.FloodHolds;
    // Only a warning: the cycle still runs with the request.
    if (!req.FloodHolds.empty() && !s.ShipInfo.OptionOn(kv::OptionHoldFlooding))
        ctx.Err << "korvanel-cli calc: hold flooding is off in the ship data (option 2); no hold flooded\n";
    kv::EditCycle(s).Recalculate(request);
    const JudgementStates judged = ComputedJudgements(s, req);
    if (a.Json) {
        nlohmann::ordered_json j = ResultJson(s, judged);
        AddStrengthJson(j, s, req);
        // push_back on the still-missing key creates NotComputed as an array.
        if (!s.ShipInfo.OptionOn(6)) j["NotComputed"].push_back("Weather");
        for (size_t i = 0; i < judged.size(); ++i)
            if (!judged[i] && kJudgementNames[i] != std::string("(none)")) j["NotComputed"].push_back(kJudgementNames[i]);
        ctx.Out << j.dump(2) << "\n";
    } else {
        PrintResult(ctx.Out, s, a.File, judged);
        PrintStrengthText(ctx.Out, s, req);
    }
    // With --strict, the first computed judgement that failed gives ExitJudgementFailed.
    // Judgements that were not computed never fail the run.
    if (a.Strict)
        for (const std::optional<bool>& j : judged)
            if (j && !*j) return kv::ExitJudgementFailed;
    return kv::ExitOk;
}

}  // namespace kvcli
