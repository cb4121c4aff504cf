// korvanel-cli panels FILE.LCF [--type N] [--toggle CELL ...] [--out OUT.LCF] [--json]
//
// The tween deck panels as "Tween Deck in Hold Setting" sets them: --type
// chooses the arrangement (0 to 6; another type than the stored one
// rebuilds it), each --toggle double-clicks a cell of the grid, given as a
// position number (41..54 upper, 61..74 lower tween deck, 81 or 83 for a
// grain bulkhead pair) or as COLUMN,ROW of the grid. OK then stores the
// panels, runs the editing cycle and writes the condition to --out.
#include <ostream>

#include "cli/ContainerCli.h"
#include "containers/TweenDeck.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;

// The grid cell of a --toggle argument; false when it names none.
bool ToggleCell(const std::string& text, int& column, int& row) {
    const size_t comma = text.find(',');
    kv::Extended a = 0, b = 0;
    if (comma != std::string::npos) {
        if (!kv::TryTextToFloat(text.substr(0, comma), a) || !kv::TryTextToFloat(text.substr(comma + 1), b))
            return false;
        column = int(a);
        row = int(b);
        return column >= 0 && column < kv::TweenGridColumns && row >= 0 && row < kv::TweenGridRows;
    }
    if (!kv::TryTextToFloat(text, a)) return false;
    const int n = int(a);
    if (kv::IsUpperTweenDeck(n) || kv::IsLowerTweenDeck(n)) {
        const int index = kv::IsUpperTweenDeck(n) ? n - 41 : n - 61;
        column = kv::ColumnOfTweenDeckIndex(index);
        row = kv::IsUpperTweenDeck(n) ? 2 : 4;
        return true;
    }
    if (n == 81 || n == 82 || n == 83 || n == 84) {
        column = n <= 82 ? kv::ForeBulkheadColumn : kv::AftBulkheadColumn;
        row = 3;
        return true;
    }
    return false;
}

}  // namespace

int CmdPanels(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "panels";
    std::string file, out;
    bool asJson = false;
    int type = -1;
    std::vector<std::pair<int, int>> toggles;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        std::string v;
        if (x == "--json") asJson = true;
        else if (x == "--type") {
            kv::Extended t = 0;
            if (!OptionValue(ctx, cmd, args, i, v)) return 2;
            if (!kv::TryTextToFloat(v, t) || t != int(t) || t < 0 || t >= kv::ArrangementTypeCount)
                return Usage(ctx, cmd, "--type takes 0 to 6, not '" + v + "'");
            type = int(t);
        } else if (x == "--toggle") {
            int column = 0, row = 0;
            if (!OptionValue(ctx, cmd, args, i, v)) return 2;
            if (!ToggleCell(v, column, row))
                return Usage(ctx, cmd, "--toggle takes a position (41-54, 61-74, 81, 83) or COLUMN,ROW, not '" + v + "'");
            toggles.push_back({column, row});
        } else if (x == "--out") {
            if (!OptionValue(ctx, cmd, args, i, out)) return 2;
        } else if (file.empty() && x.rfind("--", 0) != 0) file = x;
        else return Usage(ctx, cmd, "unknown argument '" + x + "'");
    }
    if (file.empty()) return Usage(ctx, cmd, "a condition file is needed");
    if (int rc = OpenForCalculation(ctx, cmd, file)) return rc;
    kv::KvState& s = *ctx.State;

    kv::TweenDeckDialog dialog(kv::PanelLayout::ForShip(s.TankGroup));
    dialog.Activate(s);
    if (type >= 0 && type != dialog.Type()) dialog.SetType(type);
    ScriptedSink sink;
    for (const auto& [column, row] : toggles) dialog.DoubleClick(column, row, sink);
    const bool changed = type >= 0 || !toggles.empty();
    kv::TweenDeckLevels levels = kv::LevelsFor(dialog.Type(), dialog.AllPanels());
    if (changed) {
        levels = dialog.Ok(s);
        RunEditingCycle(s);
        if (!out.empty())
            if (int rc = WriteCondition(ctx, cmd, out)) return rc;
    }
    const auto totals = dialog.TotalTexts(s);
    const kv::PanelTotals t = dialog.Totals();
    if (asJson) {
        json panels = json::array();
        for (const kv::panel_rec& p : dialog.AllPanels())
            panels.push_back({{"Type", kv::PanelType(p.panel_type).Name},
                              {"Position", p.position},
                              {"Weight", double(p.weight)},
                              {"LCG", double(p.lcg)},
                              {"VCG", double(p.vcg)},
                              {"AftX", double(p.aft_x)},
                              {"FwdX", double(p.fwd_x)},
                              {"BottomZ", double(p.bottom_z)},
                              {"TopZ", double(p.top_z)}});
        json unplaceable = json::array();
        for (const kv::PanelPlace& p : dialog.Layout().Places())
            if (!p.Available) unplaceable.push_back(p.Number);
        json j;
        j["ArrangementType"] = dialog.Type();
        j["Arrangement"] = kv::ArrangementName(dialog.Type());
        j["Panels"] = panels;
        j["Totals"] = {{"Weight", t.Weight}, {"LCG", t.Lcg}, {"VCG", t.Vcg}};
        j["Levels"] = {{"1ST T/D", levels.First}, {"2ND T/D", levels.Second}};
        j["PositionsWithoutRoom"] = unplaceable;
        json d = DialogJson(sink);
        j["Messages"] = d["Messages"];
        if (changed) j["Calculation"] = CycleFiguresJson(s);
        j["Written"] = out.empty() || !changed ? json(nullptr) : json(ToUtf8(out));
        ctx.Out << j.dump(2) << "\n";
        return 0;
    }
    ctx.Out << "Condition type: " << dialog.Type() << " " << kv::ArrangementName(dialog.Type()) << "\n";
    for (const kv::panel_rec& p : dialog.AllPanels())
        ctx.Out << kv::FormatC("  %-8s position %2d  weight %6.1f t  LCG %8.3f m  VCG %7.3f m\n",
                               kv::PanelType(p.panel_type).Name, p.position, p.weight, p.lcg, p.vcg);
    const std::string weightUnit = s.Units.UnitNames[kv::UnitWeight], lengthUnit = s.Units.UnitNames[kv::UnitLength];
    ctx.Out << "Weight : " << totals[0] << " " << weightUnit << "  LCG : " << totals[1] << " " << lengthUnit
            << "  VCG : " << totals[2] << " " << lengthUnit << "\n";
    ctx.Out << "1ST T/D " << (levels.First ? "enabled" : "disabled") << ", 2ND T/D "
            << (levels.Second ? "enabled" : "disabled") << "\n";
    PrintDialog(ctx.Out, sink);
    if (changed) {
        ctx.Out << CycleFiguresText(s) << "\n";
        if (!out.empty()) ctx.Out << "written to " << ToUtf8(out) << "\n";
    }
    return 0;
}

}  // namespace kvcli
