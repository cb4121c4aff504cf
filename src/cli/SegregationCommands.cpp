// korvanel-cli segregation FILE.LCF [--json]: the dangerous goods conflicts
// of a condition, as the conflict dialog lists them.
// korvanel-cli segregation --table [--json]: the segregation table.
// korvanel-cli imdg [--un N] [--class C] [--psn TEXT] [--json]: the
// dangerous goods database entries that fit the query.
#include <ostream>

#include "cli/ContainerCli.h"
#include "containers/ImdgDatabase.h"
#include "containers/Segregation.h"
#include "containers/SegregationTable.h"
#include "model/ConditionFile.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;

json RefJson(const kv::DgRef& r, bool withVerdict) {
    json j;
    j["Position"] = ToUtf8(r.position);
    j["UN"] = ToUtf8(r.unNo);
    j["Class"] = ToUtf8(r.dgClass);
    if (withVerdict) {
        j["Direction"] = kv::SegregationDirectionText(r.direction);
        j["Requirement"] = kv::SegregationViolationText(r.result);
    }
    return j;
}

int PrintTable(CliContext& ctx, bool asJson) {
    if (asJson) {
        json classes = json::array(), table = json::array();
        for (int i = 0; i < kv::ImdgClassCount; ++i) {
            classes.push_back(kv::ImdgClassText(i));
            json row = json::array();
            for (int k = 0; k < kv::ImdgClassCount; ++k) row.push_back(kv::SegregationRequirementOf(i, k));
            table.push_back(row);
        }
        ctx.Out << json{{"classes", classes}, {"table", table}}.dump(2) << "\n";
        return 0;
    }
    const kv::SegregationGrid g = kv::BuildSegregationGrid(1000, 600);
    ctx.Out << "CLASS  ";
    for (int i = 0; i < kv::ImdgClassCount; ++i) ctx.Out << kv::FormatC("%4s", kv::ImdgClassText(i));
    ctx.Out << "\n";
    for (int i = 0; i < kv::ImdgClassCount; ++i) {
        ctx.Out << kv::FormatC("%-7s", kv::ImdgClassText(i));
        for (int k = 0; k < kv::ImdgClassCount; ++k) ctx.Out << kv::FormatC("%4s", g.Cells[size_t(i)][size_t(k)]);
        ctx.Out << "  " << ToUtf8(g.RowDescriptions[size_t(i)].substr(0, g.RowDescriptions[size_t(i)].find('\n')))
                << "\n";
    }
    ctx.Out << "X no general requirement, 1 away from, 2 separated from, 3 separated by a complete compartment or "
               "hold from, 4 separated longitudinally by an intervening compartment or hold from, * explosives "
               "among themselves\n";
    return 0;
}

}  // namespace

int CmdSegregation(CliContext& ctx, const std::vector<std::string>& args) {
    bool asJson = false, table = false;
    std::string file;
    for (const std::string& a : args) {
        if (a == "--json") asJson = true;
        else if (a == "--table") table = true;
        else if (file.empty() && a.rfind("--", 0) != 0) file = a;
        else return Usage(ctx, "segregation", "unknown argument '" + a + "'");
    }
    if (table) {
        if (!file.empty()) return Usage(ctx, "segregation", "--table takes no condition file");
        return PrintTable(ctx, asJson);
    }
    if (file.empty()) return Usage(ctx, "segregation", "a condition file (or --table) is needed");
    ctx.LoadShipData();
    kv::KvState& s = *ctx.State;
    switch (kv::OpenConditionFile(s, file, ctx.Sink)) {
        case kv::OpenResult::Missing: ctx.Err << "korvanel-cli segregation: file not found: " << file << "\n"; return 1;
        case kv::OpenResult::Failed: return 1;
        case kv::OpenResult::Opened: break;
    }
    // Its messages (unchecked entries, no conflict) go to standard error.
    const kv::ConflictReport report = kv::CheckImdgConflictCommand(s, ctx.Sink);
    if (asJson) {
        json conflicts = json::array();
        for (const kv::ImdgConflict& c : report.conflicts) {
            json j = RefJson(c.entry, false);
            json with = json::array();
            for (const kv::DgRef& w : c.with) with.push_back(RefJson(w, true));
            j["With"] = with;
            conflicts.push_back(j);
        }
        json unchecked = json::array();
        for (const kv::DgRef& u : report.unchecked) unchecked.push_back(RefJson(u, false));
        ctx.Out << json{{"Conflicts", conflicts}, {"Unchecked", unchecked}}.dump(2) << "\n";
        return 0;
    }
    const kv::ConflictGrid g = kv::BuildConflictGrid(report.conflicts);
    if (g.rows.empty()) return 0;
    const char* const fmt = "%-4s %-8s %-6s %-6s | %-8s %-6s %-6s %-13s %s\n";
    ctx.Out << kv::FormatC("%-4s %-22s | %s\n", "", "Not Allowed", "Conflicts with");
    const auto& h = g.header2;
    ctx.Out << kv::FormatC(fmt, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8]);
    for (const auto& r : g.rows)
        ctx.Out << ToUtf8(kv::FormatC(fmt, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]));
    return 0;
}

int CmdImdg(CliContext& ctx, const std::vector<std::string>& args) {
    kv::ImdgQuery q;
    bool asJson = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* target = a == "--un" ? &q.UnNo : a == "--class" ? &q.Class : a == "--psn" ? &q.Psn : nullptr;
        if (a == "--json") asJson = true;
        else if (target) {
            if (!OptionValue(ctx, "imdg", args, i, *target)) return 2;
        } else return Usage(ctx, "imdg", "unknown argument '" + a + "'");
    }
    ctx.LoadShipData();
    const kv::KvState& s = *ctx.State;
    if (q.Empty()) return Usage(ctx, "imdg", kv::ImdgQueryMissing);
    const std::vector<int> hits = kv::QueryImdgDatabase(s.ContInfo, q);
    if (asJson) {
        json list = json::array();
        for (int h : hits) {
            const kv::ImdgEntry e = kv::DecodeImdgEntry(s.ContInfo.imdg_list[size_t(h)]);
            list.push_back({{"Key", ToUtf8(e.Key)},
                            {"UN", ToUtf8(e.UnNo)},
                            {"Name", ToUtf8(e.Name)},
                            {"PrimaryClass", ToUtf8(e.PrimaryClass)},
                            {"SecondaryClass", ToUtf8(e.SecondaryClass)},
                            {"TertiaryClass", ToUtf8(e.TertiaryClass)},
                            {"MarinePollutant", ToUtf8(e.MarinePollutant)},
                            {"PackingGroup", ToUtf8(e.PackingGroup)},
                            {"SpecialProvisions", ToUtf8(e.SpecialProvisions)},
                            {"LimitedQuantities", ToUtf8(e.LimitedQuantities)},
                            {"PackingInstructions", ToUtf8(e.PackingInstructions)},
                            {"PackingProvisions", ToUtf8(e.PackingProvisions)},
                            {"NOS", ToUtf8(e.Nos)},
                            {"MFAG", ToUtf8(e.Mfag)},
                            {"EMS", ToUtf8(e.Ems)},
                            {"Stowage", ToUtf8(e.Stowage)},
                            {"Properties", ToUtf8(e.Properties)},
                            {"Pictures", kv::ImdgPictures(e)}});
        }
        ctx.Out << json{{"Label", kv::ImdgResultLabel(hits.size())}, {"Hits", list}}.dump(2) << "\n";
        return 0;
    }
    ctx.Out << kv::ImdgResultLabel(hits.size()) << "\n";
    for (int h : hits) ctx.Out << ToUtf8(kv::ImdgResultLine(kv::DecodeImdgEntry(s.ContInfo.imdg_list[size_t(h)]))) << "\n";
    if (!hits.empty()) {
        ctx.Out << "\n";
        for (const std::string& line :
             kv::ImdgInformationLines(kv::DecodeImdgEntry(s.ContInfo.imdg_list[size_t(hits.front())])))
            ctx.Out << ToUtf8(line) << "\n";
    }
    return 0;
}

}  // namespace kvcli
