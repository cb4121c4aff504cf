// korvanel-cli load FILE.LCF --slot POS [--slot POS ...] [--id ID] --weight T
//     [--iso CODE | --length L --height H --type G] --pol ABBR --pod ABBR
//     [--dg CLASS:UN[:WEIGHT] ...] [--empty] [--reefer] [--remark TEXT]
//     [--answers yes,no,...] [--out OUT.LCF] [--json]
// korvanel-cli discharge FILE.LCF (--slot POS ... | --bay LABEL) [--out OUT.LCF] [--json]
// korvanel-cli search FILE.LCF [criteria] [--json] [--discharge --out OUT.LCF]
//
// Load and discharge work as the container page does: the questions are
// answered from --answers (then cautiously; the command itself confirms a
// discharge), the changed condition goes through the editing cycle and is
// written only to --out.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

#include "cli/ContainerCli.h"
#include "containers/ContainerLoading.h"
#include "containers/ContainerPositions.h"
#include "containers/ContainerSearch.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

// key lets each command choose the field name for the skip text: load uses "Reason", discharge
// uses "Message".
json SkipsJson(const std::vector<kv::SlotSkip>& skips, const char* key) {
    json a = json::array();
    for (const kv::SlotSkip& k : skips) a.push_back({{"Position", ToUtf8(k.position)}, {key, ToUtf8(k.reason)}});
    return a;
}

json TextsJson(const std::vector<std::string>& v) {
    json a = json::array();
    for (const std::string& t : v) a.push_back(ToUtf8(t));
    return a;
}

// Every slot of a bay (both sections, top tier first), for --bay.
std::vector<std::string> SlotsOfBay(const kv::continfo_rec& geo, int bay) {
    // Expects a valid bay index, as FindBay returns it. Only cells whose state is nonzero become
    // slots, and each is turned into its position text with SlotPosition.
    std::vector<std::string> out;
    // Assumes the section values run without gaps from OnDeck to InHold.
    for (int s = kv::OnDeck; s <= kv::InHold; ++s) {
        const kv::cellinfo_rec& sec = geo.bays[size_t(bay)].sections[size_t(s)];
        for (size_t r = 0; r < sec.cells.size(); ++r)
            for (size_t t = 0; t < sec.cells[r].size(); ++t)
                if (sec.cells[r][t].state != 0) out.push_back(kv::SlotPosition(geo, {s, bay, int(r), int(t)}));
    }
    return out;
}

struct CommonArgs {
    std::string file, out;
    bool json = false;
};

// Opens the condition for a command that changes it.
int Open(CliContext& ctx, const char* cmd, const CommonArgs& a) {
    // A missing file is reported as a usage error (exit 2) before anything is opened.
    if (a.file.empty()) return Usage(ctx, cmd, "a condition file is needed");
    return OpenForCalculation(ctx, cmd, a.file);
}

// The cycle (also when nothing changed: the figures printed are those of the
// condition), and the condition written to --out unless the command was
// refused.
int Finish(CliContext& ctx, const char* cmd, const CommonArgs& a, bool write = true) {
    // With write false the cycle still runs, so the printed figures stay current, but --out is
    // left untouched.
    RunEditingCycle(*ctx.State);
    if (write && !a.out.empty()) return WriteCondition(ctx, cmd, a.out);
    return 0;
}

// Only the exact lowercase words are accepted; "Yes" is refused.
bool ParseTri(const std::string& v, kv::TriState& t) {
    if (v == "yes") t = kv::TriState::Yes;
    else if (v == "no") t = kv::TriState::No;
    else if (v == "any") t = kv::TriState::Any;
    else return false;
    return true;
}

bool ParseRange(const std::string& v, kv::NumberRange& r) {
    // The search for the dash starts at index 1, so a leading minus belongs to FROM. "-5-10" gives
    // From "-5" and To "10"; "5--3" gives From "5" and To "-3". A text with no dash after its
    // first character fails.
    const size_t dash = v.find('-', 1);
    if (dash == std::string::npos) return false;
    r.From = v.substr(0, dash);
    r.To = v.substr(dash + 1);
    kv::Extended x = 0;
    // Both parts must read as numbers, but only their texts are kept in the range; the parsed
    // value is thrown away.
    return kv::TryTextToFloat(r.From, x) && kv::TryTextToFloat(r.To, x);
}

}  // namespace

int CmdLoad(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "load";
    CommonArgs a;
    kv::ContainerEditor e;
    std::string iso, answers, dg;
    std::vector<std::string> slots;
    bool weightGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        std::string v;
        // The lambda captures i by reference, so OptionValue's step past the value also moves this
        // loop on.
        auto value = [&](std::string& target) { return OptionValue(ctx, cmd, args, i, target); };
        if (x == "--json") a.json = true;
        else if (x == "--empty") e.Empty = true;
        else if (x == "--reefer") e.LiveReefer = true;
        else if (x == "--slot") {
            if (!value(v)) return 2;
            slots.push_back(v);
        } else if (x == "--id") {
            if (!value(v)) return 2;
            e.ContID = Upper(v);
        } else if (x == "--weight") {
            // The weight is stored as text, so a separate flag records that --weight was given.
            if (!value(e.Weight)) return 2;
            weightGiven = true;
        } else if (x == "--iso") {
            if (!value(iso)) return 2;
        } else if (x == "--length") {
            if (!value(e.Length)) return 2;
        } else if (x == "--height") {
            if (!value(e.Height)) return 2;
        } else if (x == "--type") {
            if (!value(v)) return 2;
            e.Type = Upper(v);
        } else if (x == "--pol") {
            if (!value(v)) return 2;
            e.POL = Upper(v);
        } else if (x == "--pod") {
            if (!value(v)) return 2;
            e.POD = Upper(v);
        } else if (x == "--remark") {
            if (!value(e.Remark)) return 2;
        } else if (x == "--dg") {
            if (!value(dg)) return 2;
            // Example: "3:1203:150" gives class "3", UN "1203" and weight 150. "3:1203" has no
            // second colon, so the UN runs to the end and the weight keeps its default. Each --dg
            // adds one more item.
            const size_t c1 = dg.find(':');
            if (c1 == std::string::npos) return Usage(ctx, cmd, "--dg needs CLASS:UN[:WEIGHT], not '" + dg + "'");
            const size_t c2 = dg.find(':', c1 + 1);
            kv::dgitem_rec d;
            d.dg_class.set(dg.substr(0, c1));
            d.un_no.set(dg.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
            if (c2 != std::string::npos) {
                kv::Extended w = 0;
                // Refuses text that is not a number, negative values, and values that are not
                // finite once narrowed to float, such as numbers beyond float range.
                if (!kv::TryTextToFloat(dg.substr(c2 + 1), w) || w < 0 || !std::isfinite(float(w)))
                    return Usage(ctx, cmd, "--dg weight must be a number of 0 or more, not '" + dg.substr(c2 + 1) + "'");
                d.weight = float(w);
            }
            e.DgItems.push_back(d);
        } else if (x == "--answers") {
            if (!value(answers)) return 2;
        } else if (x == "--out") {
            if (!value(a.out)) return 2;
        } else if (a.file.empty() && x.rfind("--", 0) != 0) a.file = x;
        else return Usage(ctx, cmd, "unknown argument '" + x + "'");
    }
    // These checks and the answer list come before the file is opened, so a bad command line never
    // reads the condition.
    if (slots.empty()) return Usage(ctx, cmd, "at least one --slot is needed");
    if (!weightGiven) return Usage(ctx, cmd, "--weight is needed");
    ScriptedSink sink;
    std::string bad;
    // An empty --answers value leaves the queue empty, so every question gets the cautious answer.
    if (!answers.empty() && !sink.SetAnswers(answers, bad))
        return Usage(ctx, cmd, "'" + bad + "' is not an answer (yes, no, cancel, ok, yestoall, notoall)");
    if (int rc = Open(ctx, cmd, a)) return rc;
    kv::KvState& s = *ctx.State;

    const kv::BayRelations bays(s.ContInfo, s.TankGroup);
    const kv::LoadOutcome r = kv::LoadContainers(s, bays, e, iso, slots, sink);
    // Nothing loaded because the input was refused: the command failed, and
    // no file is written as if it had done its work.
    const bool refused = r.loaded.empty() && !r.skipped.empty() &&
                         (r.skipped.front().reason == kv::SkipInvalidInput);
    // A nonzero code here comes from a failed write and ends the command before any report.
    if (int rc = Finish(ctx, cmd, a, !refused)) return rc;
    if (a.json) {
        json j;
        j["Loaded"] = TextsJson(r.loaded);
        j["Skipped"] = SkipsJson(r.skipped, "Reason");
        json d = DialogJson(sink);
        j["Questions"] = d["Questions"];
        j["Messages"] = d["Messages"];
        j["Calculation"] = CycleFiguresJson(s);
        // Null means no file was produced, either because --out was absent or because the load was
        // refused.
        j["Written"] = a.out.empty() || refused ? json(nullptr) : json(ToUtf8(a.out));
        ctx.Out << j.dump(2) << "\n";
    } else {
        for (const std::string& p : r.loaded) ctx.Out << "loaded  [" << ToUtf8(p) << "]\n";
        for (const kv::SlotSkip& k : r.skipped) ctx.Out << "skipped [" << ToUtf8(k.position) << "] " << k.reason << "\n";
        PrintDialog(ctx.Out, sink);
        ctx.Out << CycleFiguresText(s) << "\n";
        if (!a.out.empty()) ctx.Out << (refused ? "not written: " : "written to ") << ToUtf8(a.out) << "\n";
    }
    // A refused load exits with 1 even though the figures were printed.
    return refused ? 1 : 0;
}

int CmdDischarge(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "discharge";
    CommonArgs a;
    std::vector<std::string> slots, bayLabels;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        std::string v;
        if (x == "--json") a.json = true;
        else if (x == "--slot" || x == "--bay") {
            if (!OptionValue(ctx, cmd, args, i, v)) return 2;
            (x == "--slot" ? slots : bayLabels).push_back(v);
        } else if (x == "--out") {
            if (!OptionValue(ctx, cmd, args, i, a.out)) return 2;
        } else if (a.file.empty() && x.rfind("--", 0) != 0) a.file = x;
        else return Usage(ctx, cmd, "unknown argument '" + x + "'");
    }
    if (slots.empty() && bayLabels.empty()) return Usage(ctx, cmd, "--slot or --bay is needed");
    if (int rc = Open(ctx, cmd, a)) return rc;
    kv::KvState& s = *ctx.State;
    // Bays can be expanded only after the condition is open, because the geometry comes with it.
    // An unknown bay ends the command with exit 2 before anything is discharged or written.
    for (const std::string& label : bayLabels) {
        const int bay = kv::FindBay(s.ContInfo, label);
        if (bay < 0) return Usage(ctx, cmd, "the ship has no bay '" + label + "'");
        const std::vector<std::string> all = SlotsOfBay(s.ContInfo, bay);
        slots.insert(slots.end(), all.begin(), all.end());
    }
    // The sink gets no answers, so any question is answered with the refusal for its buttons.
    ScriptedSink sink;
    const kv::DischargeOutcome r = kv::DischargeContainers(s, slots, sink, true);
    if (int rc = Finish(ctx, cmd, a)) return rc;
    if (a.json) {
        json j;
        j["Discharged"] = TextsJson(r.discharged);
        j["Refused"] = SkipsJson(r.refused, "Message");
        j["NotHandled"] = TextsJson(r.notHandled);
        // A whole bay lists its empty slots too; only asked-for slots are reported.
        j["Skipped"] = bayLabels.empty() ? SkipsJson(r.skipped, "Reason") : json::array();
        // Only messages are reported here; the questions this sink records are left out of the
        // output.
        j["Messages"] = DialogJson(sink)["Messages"];
        j["Calculation"] = CycleFiguresJson(s);
        j["Written"] = a.out.empty() ? json(nullptr) : json(ToUtf8(a.out));
        ctx.Out << j.dump(2) << "\n";
    } else {
        for (const std::string& p : r.discharged) ctx.Out << "discharged [" << ToUtf8(p) << "]\n";
        for (const kv::SlotSkip& k : r.refused) ctx.Out << "refused    [" << ToUtf8(k.position) << "] " << k.reason << "\n";
        for (const std::string& p : r.notHandled) ctx.Out << "not handled [" << ToUtf8(p) << "]\n";
        if (bayLabels.empty())
            for (const kv::SlotSkip& k : r.skipped)
                ctx.Out << "skipped    [" << ToUtf8(k.position) << "] " << k.reason << "\n";
        ctx.Out << CycleFiguresText(s) << "\n";
        if (!a.out.empty()) ctx.Out << "written to " << ToUtf8(a.out) << "\n";
    }
    // Refusals and unhandled slots are reported in the output, but the exit code stays 0.
    return 0;
}

int CmdSearch(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "search";
    CommonArgs a;
    kv::SearchFilter f;
    bool discharge = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        std::string v;
        auto value = [&]() { return OptionValue(ctx, cmd, args, i, v); };
        // text returns success as a bool, while range and tri return an exit code, which is
        // checked after the chain.
        auto text = [&](std::string& target, bool upper) {
            if (!value()) return false;
            target = upper ? Upper(v) : v;
            return true;
        };
        auto range = [&](kv::NumberRange& r) {
            if (!value()) return 2;
            return ParseRange(v, r) ? 0 : Usage(ctx, cmd, x + " needs FROM-TO, not '" + v + "'");
        };
        auto tri = [&](kv::TriState& t) {
            if (!value()) return 2;
            return ParseTri(v, t) ? 0 : Usage(ctx, cmd, x + " takes yes, no or any, not '" + v + "'");
        };
        int rc = 0;
        if (x == "--json") a.json = true;
        else if (x == "--discharge") discharge = true;
        else if (x == "--out") { if (!text(a.out, false)) return 2; }
        else if (x == "--pod") { if (!text(f.DischPort, true)) return 2; }
        else if (x == "--pol") { if (!text(f.LoadingPort, true)) return 2; }
        else if (x == "--type") { if (!text(f.Type, true)) return 2; }
        else if (x == "--length") { if (!text(f.Length, true)) return 2; }
        else if (x == "--height") { if (!text(f.Height, false)) return 2; }
        else if (x == "--id") { if (!text(f.ContainerID, true)) return 2; }
        else if (x == "--imdg-class") { if (!text(f.ImdgClass, false)) return 2; }
        else if (x == "--un") { if (!text(f.UnNo, false)) return 2; }
        else if (x == "--bay") rc = range(f.Bay);
        else if (x == "--row") rc = range(f.Slot);
        else if (x == "--tier") rc = range(f.Tier);
        else if (x == "--weight") rc = range(f.Weight);
        else if (x == "--dg-weight") rc = range(f.DgWeight);
        else if (x == "--empty") rc = tri(f.Empty);
        else if (x == "--reefer") rc = tri(f.LiveReefer);
        else if (x == "--oog") rc = tri(f.OutOfGauge);
        else if (a.file.empty() && x.rfind("--", 0) != 0) a.file = x;
        else return Usage(ctx, cmd, "unknown argument '" + x + "'");
        // Only range and tri set rc; any other branch that fails has already returned.
        if (rc) return rc;
    }
    // --discharge and --out must be given together; a search alone never writes.
    if (discharge && a.out.empty()) return Usage(ctx, cmd, "--discharge writes the condition: --out is needed");
    if (!discharge && !a.out.empty()) return Usage(ctx, cmd, "--out is only for --discharge");
    if (int rc = Open(ctx, cmd, a)) return rc;
    kv::KvState& s = *ctx.State;

    kv::ContainerListDialog list;
    list.Fill(s, kv::SearchContainers(s, f));
    // No hits prints a note on the error stream, but the command goes on and exits 0.
    if (list.Rows().empty()) ctx.Err << kv::NoContainersFound << "\n";
    json found = json::array();
    // The cell texts are kept so the text output prints exactly what the JSON reports.
    std::vector<std::array<std::string, kv::ListColumns>> cells(list.Rows().size());
    for (size_t r = 0; r < cells.size(); ++r) {
        json row;
        for (int c = 0; c < kv::ListColumns; ++c) {
            cells[r][size_t(c)] = list.Cell(int(r), c);
            row[kv::ContainerListDialog::Headers()[size_t(c)]] = ToUtf8(cells[r][size_t(c)]);
        }
        found.push_back(row);
    }
    const auto panel = list.CountPanel();
    const kv::ContainerCounts& n = list.Counts();
    json counts;
    // The three count entries are indexed 0 to 2 in this order.
    const char* const sections[3] = {"OnDeck", "InHold", "Total"};
    for (size_t k = 0; k < 3; ++k)
        counts[sections[k]] = {{"Count", n.total[k]},
                               {"HighCube", n.highCube[k]},
                               {"Reefer", n.reefer[k]},
                               {"Weight", n.weight[k]}};

    ScriptedSink sink;
    kv::DischargeOutcome gone;
    if (discharge && !list.Rows().empty()) {
        std::string bad;
        // The queue holds a single Yes, so only the first question is confirmed and any later one
        // gets the refusal.
        sink.SetAnswers("yes", bad);  // the command is the confirmation
        gone = list.Discharge(s, sink);
    }
    // The cycle and the write run with --discharge even when there were no hits, so OUT then holds
    // the condition with its figures recalculated.
    if (discharge) {
        if (int rc = Finish(ctx, cmd, a)) return rc;
    }
    if (a.json) {
        json j;
        j["Hits"] = found;
        j["Counts"] = counts;
        if (discharge) {
            j["Discharged"] = TextsJson(gone.discharged);
            j["Refused"] = SkipsJson(gone.refused, "Message");
            j["Calculation"] = CycleFiguresJson(s);
            j["Written"] = ToUtf8(a.out);
        }
        ctx.Out << j.dump(2) << "\n";
    } else {
        for (const auto& c : cells) {
            ctx.Out << ToUtf8(kv::FormatC("%4s %-5s %-7s %-11s %-6s %-5s %-2s %9s %-5s %-5s %s\n", c[0], c[1], c[2], c[3],
                                          c[4], c[5], c[6], c[7], c[8], c[9], c[10]));
        }
        for (const auto& line : panel)
            ctx.Out << kv::FormatC("%-16s %-16s %-16s %-16s %s\n", line[0], line[1], line[2], line[3], line[4]);
        if (discharge) {
            for (const std::string& p : gone.discharged) ctx.Out << "discharged [" << ToUtf8(p) << "]\n";
            for (const kv::SlotSkip& k : gone.refused) ctx.Out << "refused    [" << ToUtf8(k.position) << "] " << k.reason << "\n";
            ctx.Out << CycleFiguresText(s) << "\n" << "written to " << ToUtf8(a.out) << "\n";
        }
    }
    return 0;
}

}  // namespace kvcli
