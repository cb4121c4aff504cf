// korvanel-cli status FILE.LCF [--gauges FWD,AFT,PORT,STBD] [--flood-hold N] [--json]
//
// What the main window's status panel shows of a condition after the
// editing cycle: the caption, drafts, trim and heel (from the four gauged
// drafts with --gauges), weights and the displacement bar, the input tab
// captions, stability and strength figures, the flooding panel (with
// --flood-hold the hold flooding page is shown with that hold, from 1),
// the lights, the warning messages and the status bar. Colours are
// 0xBBGGRR, null where the window keeps its own.
#include <cmath>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/EditCycle.h"
#include "app/window/StatusPanel.h"
#include "calc/Flooding.h"
#include "cli/Commands.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;

struct StatusArgs {
    std::string File;
    bool Json = false;
    std::optional<kv::GaugedDrafts> Gauges;
    long FloodHold = 0;  // from 1; 0 none
};

int StatusUsage(CliContext& ctx, const std::string& why) {
    ctx.Err << "korvanel-cli status: " << why << "\n";
    return 2;
}

// "F,A,P,S" in metres.
bool ParseGauges(const std::string& text, kv::GaugedDrafts& g) {
    double* fields[] = {&g.ForeMid, &g.AfterMid, &g.MidPort, &g.MidStbd};
    size_t from = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        kv::Extended v = 0;
        if (!kv::TryTextToFloat(text.substr(from, comma - from), v) || !std::isfinite(double(v))) return false;
        *fields[i] = double(v);
        from = comma + 1;
    }
    return from == text.size() + 1;
}

int ParseStatusArgs(CliContext& ctx, const std::vector<std::string>& args, StatusArgs& a) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            a.Json = true;
        } else if (arg == "--gauges" || arg == "--flood-hold") {
            if (i + 1 >= args.size()) return StatusUsage(ctx, arg + " needs a value");
            const std::string& v = args[++i];
            if (arg == "--gauges") {
                kv::GaugedDrafts g;
                if (!ParseGauges(v, g)) return StatusUsage(ctx, "--gauges needs four drafts FWD,AFT,PORT,STBD: " + v);
                a.Gauges = g;
            } else {
                kv::Extended n = 0;
                if (!kv::TryTextToFloat(v, n) || n < 1 || n != std::floor(n) || n > 1000)
                    return StatusUsage(ctx, "--flood-hold needs a hold number from 1: " + v);
                a.FloodHold = long(n);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return StatusUsage(ctx, "unknown option " + arg);
        } else if (a.File.empty()) {
            a.File = arg;
        } else {
            return StatusUsage(ctx, "one condition file only");
        }
    }
    if (a.File.empty()) return StatusUsage(ctx, "a condition file is needed");
    return 0;
}

json Color(int32_t c) { return c == kv::NoColor ? json(nullptr) : json(c); }

json TextJson(const kv::PanelText& t) {
    return json{{"Text", ToUtf8(t.Text)}, {"Color", Color(t.Color)}, {"TextColor", Color(t.TextColor)}};
}

json LightJson(const kv::PanelLight& l) {
    return json{{"OnColor", l.OnColor}, {"OffColor", l.OffColor}, {"Flashing", l.Flashing}};
}

json RowJson(const kv::StrengthBoxRow& r) {
    return json{{"Value", r.Value}, {"Percent", r.Percent}, {"Frame", r.Frame}};
}

const char* WarningName(size_t i) {
    switch (i) {
        case kv::FwdDraftLow: return "FwdDraftLow";
        case kv::DraftHigh: return "DraftHigh";
        case kv::TrimHeadHigh: return "TrimHeadHigh";
        case kv::TrimSternHigh: return "TrimSternHigh";
        case kv::HeelHigh: return "HeelHigh";
        case kv::GMHigh: return "GMHigh";
        case kv::GrainNotUpright: return "GrainNotUpright";
    }
    return nullptr;
}

json PanelJson(const kv::StatusPanelData& p) {
    json j;
    j["Caption"] = ToUtf8(p.Caption);
    j["Modified"] = p.Modified;
    j["VesselStatus"] = {{"Title", p.VesselStatusTitle},       {"Trim", TextJson(p.Trim)},
                         {"Heel", TextJson(p.Heel)},           {"MeanDraft", TextJson(p.MeanDraft)},
                         {"DraftFwd", TextJson(p.DraftFwd)},   {"DraftAft", TextJson(p.DraftAft)},
                         {"DraftMidPort", TextJson(p.DraftMidPort)}, {"DraftMidStbd", TextJson(p.DraftMidStbd)}};
    j["Displacement"] = {{"Percent", p.DisplacementPercent}, {"BarPosition", p.BarPosition},
                         {"BarColor", p.BarColor},           {"DisplacementOK", p.DisplacementOK},
                         {"CargoMassOK", p.CargoMassOK},     {"Displacement", p.Displacement},
                         {"Deadweight", p.Deadweight},       {"Lightweight", p.Lightweight},
                         {"CargoTotal", p.CargoTotal},       {"OtherTotal", p.OtherTotal}};
    j["TabCaptions"] = p.TabCaptions;
    j["Stability"] = {{"LCG", TextJson(p.LCG)}, {"VCG", TextJson(p.VCG)}, {"KMT", TextJson(p.KMT)},
                      {"GM", TextJson(p.GM)},   {"GoM", TextJson(p.GoM)}};
    j["Strength"] = {{"SFActual", RowJson(p.SFActual)}, {"SFAllow", RowJson(p.SFAllow)},
                     {"BMActual", RowJson(p.BMActual)}, {"BMAllow", RowJson(p.BMAllow)},
                     {"SFUnit", p.SFUnit},              {"BMUnit", p.BMUnit},
                     {"Deflection", p.Deflection},      {"WindArea", p.WindArea},
                     {"RollPeriod", p.RollPeriod}};
    j["Flooding"] = {{"Verdict", p.FloodingText}, {"Light", LightJson(p.FloodingLight)},
                     {"Permeability", p.Permeability}, {"TankDraft", p.TankDraft}};
    j["Lights"] = {{"Stability", LightJson(p.StabilityLight)}, {"Strength", LightJson(p.StrengthLight)}};
    json warnings = json::object();
    for (size_t i = 0; i < p.WarningFlags.size(); ++i)
        if (const char* name = WarningName(i)) warnings[name] = bool(p.WarningFlags[i]);
    j["WarningFlags"] = warnings;
    json messages = json::array();
    for (const std::string& m : p.Messages) messages.push_back(ToUtf8(m));
    j["Messages"] = messages;
    j["StatusBar"] = {{"Online", p.OnlineStatus}, {"SeaDensity", p.SeaDensity}, {"LoadLine", ToUtf8(p.LoadLine)}};
    j["Items"] = {{"CheckCargoMassEnabled", p.CheckCargoMassEnabled},
                  {"GrainItemVisible", p.GrainItemVisible},
                  {"StabilityView", p.StabilityView}};
    return j;
}

const char* LightText(const kv::PanelLight& l) { return l.Flashing ? "red, flashing" : "green"; }

void PrintPanel(std::ostream& os, const kv::StatusPanelData& p) {
    os << p.Caption << (p.Modified ? " (modified)" : "") << "\n"
       << p.VesselStatusTitle << "\n"
       << "  Trim " << p.Trim.Text << "  Heel " << p.Heel.Text << "  Draft " << p.MeanDraft.Text << "\n"
       << "  Fwd " << p.DraftFwd.Text << "  Aft " << p.DraftAft.Text << "  Mid port " << p.DraftMidPort.Text
       << "  Mid stbd " << p.DraftMidStbd.Text << "\n"
       << "Displacement " << p.Displacement << " (" << p.DisplacementPercent << " %)  Deadweight " << p.Deadweight
       << "  Lightweight " << p.Lightweight << "\n"
       << "  Cargo Total " << p.CargoTotal << "  Other Total " << p.OtherTotal << "\n"
       << "Tabs:";
    for (const std::string& t : p.TabCaptions) os << " " << t;
    os << "\nStability  LCG " << p.LCG.Text << "  VCG " << p.VCG.Text << "  KMT " << p.KMT.Text << "  GM "
       << p.GM.Text << "  GoM " << p.GoM.Text << "\n"
       << "Strength   S.F " << p.SFActual.Value << " " << p.SFUnit << " " << p.SFActual.Percent << " fr "
       << p.SFActual.Frame << " | allow " << p.SFAllow.Value << " " << p.SFAllow.Percent << " fr " << p.SFAllow.Frame
       << "\n"
       << "           B.M " << p.BMActual.Value << " " << p.BMUnit << " " << p.BMActual.Percent << " fr "
       << p.BMActual.Frame << " | allow " << p.BMAllow.Value << " " << p.BMAllow.Percent << " fr " << p.BMAllow.Frame
       << "\n"
       << "  Deflection " << p.Deflection << "  Windage Area " << p.WindArea << "  Rolling period " << p.RollPeriod
       << "\n";
    if (!p.FloodingText.empty())
        os << "Hold flooding " << p.FloodingText << "  Permeability : " << p.Permeability
           << "  Tank Draft : " << p.TankDraft << "\n";
    os << "STABILITY " << LightText(p.StabilityLight) << "  STRENGTH " << LightText(p.StrengthLight) << "\n";
    for (const std::string& m : p.Messages) os << "  " << ToUtf8(m) << "\n";
    os << p.OnlineStatus << " | " << p.SeaDensity << " | " << ToUtf8(p.LoadLine) << "\n";
}

}  // namespace

int CmdStatus(CliContext& ctx, const std::vector<std::string>& args) {
    StatusArgs a;
    if (int rc = ParseStatusArgs(ctx, args, a)) return rc;
    if (int rc = OpenForCalculation(ctx, "status", a.File)) return rc;
    kv::KvState& s = *ctx.State;
    if (a.FloodHold > 0) {
        if (!s.ShipInfo.OptionOn(kv::OptionHoldFlooding))
            return StatusUsage(ctx, "hold flooding is off in the ship data (option 2)");
        if (a.FloodHold > s.ShipInfo.GroupCount[0])
            return StatusUsage(ctx, "no hold " + std::to_string(a.FloodHold));
        s.Calc.StrengthView = 1;
        s.Calc.FloodHold = int(a.FloodHold - 1);
    }
    kv::CycleRequest request;
    request.Online = a.Gauges;
    kv::EditCycle(s).Recalculate(request);
    const kv::StatusPanelData panel = kv::StatusPanel(s, a.Gauges);
    if (a.Json)
        ctx.Out << PanelJson(panel).dump(2) << "\n";
    else
        PrintPanel(ctx.Out, panel);
    return 0;
}

}  // namespace kvcli
