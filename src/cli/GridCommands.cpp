// korvanel-cli grid FILE.LCF --group G [--json]
// korvanel-cli grid FILE.LCF --group G --item N --column C --text T
//     [--answers yes,no,...] [--out OUT.LCF] [--json]
//
// The input grid of a load group (0 bale cargo, 1 cargo, 2 to 7 tanks, 8
// constants) as the main window shows it, after the calculation cycle; with
// --text, a text typed into one cell (item from 1, column by its number from
// 0 or its heading) through the grid's validation and the editing cycle, as
// the window does it. The questions of the hold mass check are answered from
// --answers, then cautiously (No). The changed condition is written only to
// --out, and only when the edit was accepted.
#include <ostream>

#include "app/EditCycle.h"
#include "app/window/LoadGridEditor.h"
#include "app/window/LoadGrids.h"
#include "cli/ContainerCli.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;

// The heading's first line (the name without its unit).
std::string HeadingName(const std::string& heading) { return heading.substr(0, heading.find('\n')); }

// A column by its number or the name of its heading; -1 for neither.
int ColumnOf(const kv::GridData& grid, const std::string& text) {
    kv::Extended v = 0;
    if (kv::TryPlainDecimal(text, v) && v >= 0 && v == kv::Extended(long(v))) {
        const size_t c = size_t(v);
        return grid.Cells.empty() || c >= grid.Cells[0].size() ? -1 : int(c);
    }
    if (grid.Cells.empty()) return -1;
    for (size_t c = 0; c < grid.Cells[0].size(); ++c)
        if (HeadingName(grid.Cells[0][c]) == text) return int(c);
    return -1;
}

const char* ResultName(kv::CellResult r) {
    switch (r) {
        case kv::CellResult::Accepted: return "accepted";
        case kv::CellResult::RangeError: return "range error";
        default: return "refused";
    }
}

json RowJson(const std::vector<std::string>& row) {
    json a = json::array();
    for (const std::string& t : row) a.push_back(ToUtf8(t));
    return a;
}

json GridJson(const kv::GridData& g) {
    json j;
    json heads = json::array();
    for (const std::string& h : g.Cells.at(0)) heads.push_back(ToUtf8(h));
    j["Headings"] = heads;
    json rows = json::array(), editable = json::array();
    for (size_t r = 1; r < g.Cells.size(); ++r) {
        rows.push_back(RowJson(g.Cells[r]));
        json e = json::array();
        for (size_t c = 0; c < g.Cells[r].size(); ++c)
            if (g.Style(r, c).Editable) e.push_back(c);
        editable.push_back(e);
    }
    j["Rows"] = rows;
    j["EditableColumns"] = editable;
    return j;
}

void PrintGrid(std::ostream& os, const kv::GridData& g) {
    for (size_t r = 0; r < g.Cells.size(); ++r) {
        for (size_t c = 0; c < g.Cells[r].size(); ++c) {
            std::string t = g.Cells[r][c];
            for (char& ch : t)
                if (ch == '\n') ch = ' ';
            os << (c ? "\t" : "") << ToUtf8(t);
        }
        os << "\n";
    }
}

}  // namespace

int CmdGrid(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "grid";
    std::string file, out, groupText, itemText, columnText, text, answers;
    bool asJson = false, edit = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        if (x == "--json") asJson = true;
        else if (x == "--group") {
            if (!OptionValue(ctx, cmd, args, i, groupText)) return 2;
        } else if (x == "--item") {
            if (!OptionValue(ctx, cmd, args, i, itemText)) return 2;
        } else if (x == "--column") {
            if (!OptionValue(ctx, cmd, args, i, columnText)) return 2;
        } else if (x == "--text") {
            if (!OptionValue(ctx, cmd, args, i, text)) return 2;
            edit = true;
        } else if (x == "--answers") {
            if (!OptionValue(ctx, cmd, args, i, answers)) return 2;
        } else if (x == "--out") {
            if (!OptionValue(ctx, cmd, args, i, out)) return 2;
        } else if (file.empty() && x.rfind("--", 0) != 0) file = x;
        else return Usage(ctx, cmd, "unknown argument '" + x + "'");
    }
    if (file.empty()) return Usage(ctx, cmd, "a condition file is needed");
    kv::Extended g = -1;
    if (!kv::TryPlainDecimal(groupText, g) || g < 0 || g > 8 || g != kv::Extended(long(g)))
        return Usage(ctx, cmd, "--group must be a load group from 0 to 8");
    const int group = int(g);
    if (edit && (itemText.empty() || columnText.empty())) return Usage(ctx, cmd, "--text needs --item and --column");
    if (!edit && (!itemText.empty() || !columnText.empty() || !out.empty() || !answers.empty()))
        return Usage(ctx, cmd, "--item, --column, --answers and --out go with --text");
    ScriptedSink sink;
    std::string bad;
    if (!answers.empty() && !sink.SetAnswers(answers, bad))
        return Usage(ctx, cmd, "'" + bad + "' is not an answer (yes, no, cancel, ok, yestoall, notoall)");
    if (int rc = OpenForCalculation(ctx, cmd, file)) return rc;
    kv::KvState& s = *ctx.State;
    // The questions of this command are answered from --answers.
    struct SinkScope {
        kv::KvState& s;
        kv::MessageSink* before;
        ~SinkScope() { s.SetMessages(before); }
    } scope{s, s.Messages()};
    s.SetMessages(&sink);
    kv::EditCycle cycle(s);
    kv::LoadGridEditor editor(cycle);
    cycle.Recalculate(editor.Request);

    json j;
    j["Group"] = group;
    kv::CellResult result = kv::CellResult::Accepted;
    int item = -1, column = -1;
    if (edit) {
        kv::Extended n = 0;
        const int items = kv::GridItemCount(s, group);
        if (!kv::TryPlainDecimal(itemText, n) || n < 1 || n > items || n != kv::Extended(long(n)))
            return Usage(ctx, cmd, "--item must be a row of the grid from 1 to " + std::to_string(items));
        item = int(n) - 1;
        column = ColumnOf(kv::SetupGrid(s, group), columnText);
        if (column < 0) return Usage(ctx, cmd, "the grid has no column '" + columnText + "'");
        result = editor.EditCell(group, item, column, text);
        if (result == kv::CellResult::Accepted && !out.empty())
            if (int rc = WriteCondition(ctx, cmd, out)) return rc;
    }
    const kv::GridData grid = kv::LoadGrid(s, group);
    if (asJson) {
        j.update(GridJson(grid));
        if (edit) {
            j["Edit"] = {{"Item", item + 1},
                         {"Column", ToUtf8(HeadingName(grid.Cells[0][size_t(column)]))},
                         {"Text", ToUtf8(text)},
                         {"Result", ResultName(result)},
                         {"Modified", s.ConditionModified}};
            json d = DialogJson(sink);
            j["Questions"] = d["Questions"];
            j["Messages"] = d["Messages"];
            j["Calculation"] = CycleFiguresJson(s);
            j["Written"] = result == kv::CellResult::Accepted && !out.empty() ? json(ToUtf8(out)) : json(nullptr);
        }
        ctx.Out << j.dump(2) << "\n";
    } else {
        if (edit) {
            ctx.Out << "item " << item + 1 << ", " << ToUtf8(HeadingName(grid.Cells[0][size_t(column)])) << " <- '"
                    << ToUtf8(text) << "': " << ResultName(result) << "\n";
            PrintDialog(ctx.Out, sink);
            ctx.Out << CycleFiguresText(s) << "\n";
            if (!out.empty())
                ctx.Out << (result == kv::CellResult::Accepted ? "written to " : "not written: ") << ToUtf8(out)
                        << "\n";
        }
        PrintGrid(ctx.Out, grid);
    }
    return result == kv::CellResult::Accepted ? 0 : 1;
}

}  // namespace kvcli
