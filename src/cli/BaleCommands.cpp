// korvanel-cli bale (check|move|discharge) FILE.LCF --item N [--item N ...]
//     [--dx CM --dy CM] [--answers yes,no,...] [--out OUT.LCF] [--json]
//
// The plan view's placement rules for scripts: "check" says whether the
// items may stand where a shift of (dx, dy) centimetres would put them;
// "move" moves them as a drag does (questions answered from --answers, then
// cautiously); "discharge" discharges them as the "Delete" command does (the
// command is the confirmation). Items are numbered from 1 as in the bale
// cargo grid. The changed condition goes through the editing cycle and is
// written only to --out; nothing is written when every item was refused.
#include <ostream>

#include "app/BaleCargoCommands.h"
#include "calc/BalePlacement.h"
#include "cli/ContainerCli.h"
#include "cli/JsonNumber.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;

// Turns zero-based item indexes back into the numbers of the bale cargo grid, which start at 1:
// index 0 is written as 1. An empty list gives an empty JSON array.
json ItemsJson(const std::vector<int>& indexes) {
    json a = json::array();
    for (int i : indexes) a.push_back(i + 1);
    return a;
}

// One object per refused item, holding its grid number (index plus 1) and the refusal message
// converted to UTF-8.
json RefusedJson(const std::vector<kv::BaleRefusal>& refused) {
    json a = json::array();
    for (const kv::BaleRefusal& r : refused) a.push_back({{"Item", r.Index + 1}, {"Message", ToUtf8(r.Message)}});
    return a;
}

// Gives the stored position, base height and centres of one item, read after a move. AboveIndex is
// passed through exactly as it is stored.
json BaleJson(const kv::balecargo_rec& b, int index) {
    return {{"Item", index + 1},          {"Code", ToUtf8(b.CargoCode.str())}, {"Where", b.Where},
            {"PosX", JsonNumber(b.PosX)}, {"PosY", JsonNumber(b.PosY)},        {"BaseZ", JsonNumber(b.BaseZ)},
            {"LCG", JsonNumber(b.LCG)},   {"TCG", JsonNumber(b.TCG)},          {"VCG", JsonNumber(b.VCG)},
            {"AboveIndex", b.AboveIndex}};
}

// The text form of BaleJson on one line. The suffix is added whenever AboveIndex is not -1, the
// same test the check branch uses for CarriesAnother.
std::string BaleText(const kv::balecargo_rec& b, int index) {
    return kv::FormatC("item %d %s  x %.3f  y %.3f  base %.3f  LCG %.3f  TCG %.3f  VCG %.3f%s", index + 1,
                       ToUtf8(b.CargoCode.str()).c_str(), b.PosX, b.PosY, b.BaseZ, b.LCG, b.TCG, b.VCG,
                       b.AboveIndex != -1 ? "  (carries another item)" : "");
}

}  // namespace

// Works in this order: parse the arguments, check how they combine, open the condition, check the
// item numbers against it, run the action, recalculate if needed, write, report. Any argument
// error returns through Usage. OpenForCalculation and WriteCondition pass their own codes through.
// Otherwise the result is 1 when nothing changed but something was refused, else 0.
int CmdBale(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "bale";
    std::string action, file, out, answers;
    bool asJson = false, dxGiven = false, dyGiven = false;
    std::vector<int> items;
    long dx = 0, dy = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        std::string v;
        // Reads the value that follows the option and accepts only whole numbers from lo to hi.
        // For --item with lo 1, "0" and "2.5" are both turned away with a usage message.
        auto number = [&](long& target, long lo, long hi) {
            if (!OptionValue(ctx, cmd, args, i, v)) return false;
            kv::Extended e = 0;
            // A value with a fraction fails because it differs from its own truncation: 2.5
            // becomes long 2, and 2 is not equal to 2.5.
            if (!kv::TryTextToFloat(v, e) || e != kv::Extended(long(e)) || e < lo || e > hi) {
                Usage(ctx, cmd, x + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                    ", not '" + v + "'");
                return false;
            }
            target = long(e);
            return true;
        };
        if (x == "--json") asJson = true;
        else if (x == "--item") {
            long n = 0;
            if (!number(n, 1, 1000000)) return 2;
            // Stored zero-based, so --item 3 becomes index 2. Repeated items are kept as typed.
            items.push_back(int(n - 1));
        } else if (x == "--dx") {
            if (!number(dx, -1000000, 1000000)) return 2;
            dxGiven = true;
        } else if (x == "--dy") {
            if (!number(dy, -1000000, 1000000)) return 2;
            dyGiven = true;
        } else if (x == "--answers") {
            if (!OptionValue(ctx, cmd, args, i, answers)) return 2;
        } else if (x == "--out") {
            if (!OptionValue(ctx, cmd, args, i, out)) return 2;
        } else if (action.empty() && x.rfind("--", 0) != 0) action = x;
        else if (file.empty() && x.rfind("--", 0) != 0) file = x;
        else return Usage(ctx, cmd, "unknown argument '" + x + "'");
    }
    // These checks come after the loop, so options and bare words may appear in any order.
    if (action != "check" && action != "move" && action != "discharge")
        return Usage(ctx, cmd, "the first argument must be check, move or discharge");
    if (file.empty()) return Usage(ctx, cmd, "a condition file is needed");
    if (items.empty()) return Usage(ctx, cmd, "at least one --item is needed");
    if (action == "discharge" && (dxGiven || dyGiven)) return Usage(ctx, cmd, "discharge takes no --dx or --dy");
    if (action == "move" && !dxGiven && !dyGiven) return Usage(ctx, cmd, "move needs --dx or --dy");
    if (action == "check" && !out.empty()) return Usage(ctx, cmd, "check changes nothing: --out is not taken");
    ScriptedSink sink;
    std::string bad;
    // The answers are parsed before the condition is opened, so a bad word costs no loading. bad
    // receives the word that was rejected.
    if (!answers.empty() && !sink.SetAnswers(answers, bad))
        return Usage(ctx, cmd, "'" + bad + "' is not an answer (yes, no, cancel, ok, yestoall, notoall)");
    if (int rc = OpenForCalculation(ctx, cmd, file)) return rc;
    kv::KvState& s = *ctx.State;
    // The upper bound is known only once the condition is open. With 5 items, --item 7 is stored
    // as index 6, which is not below 5, so the message says "not 7".
    const int count = int(s.LoadData.BaleList.size());
    for (int i : items)
        if (i >= count)
            return Usage(ctx, cmd, "the condition has " + std::to_string(count) + " bale cargo item(s), not " +
                                       std::to_string(i + 1));

    kv::CycleRequest request;
    json j;
    bool changed = false, refused = false;
    if (action == "check") {
        kv::EditCycle(s).Recalculate(request);  // the hold contents the check reads
        json checks = json::array();
        for (int i : items) {
            const kv::balecargo_rec& b = s.LoadData.BaleList[size_t(i)];
            // dx and dy were limited to ±1000000, so they fit in int32_t.
            const kv::PlacementVerdict v = kv::CheckBalePlacement(s, b, int32_t(dx), int32_t(dy));
            // An unknown cargo code is reported next to the verdict; it does not change
            // Acceptable.
            const bool known = kv::BaleCargoCode(s, b) != nullptr;
            json c = {{"Item", i + 1},
                      {"Acceptable", v.Acceptable},
                      {"Message", ToUtf8(v.Message)},
                      {"CarriesAnother", b.AboveIndex != -1},
                      {"CodeKnown", known}};
            // In text mode each item is printed right away. j["Checks"] is still filled, but only
            // --json prints it.
            if (asJson) checks.push_back(c);
            else
                ctx.Out << "item " << i + 1 << ": " << (v.Acceptable ? "acceptable" : ToUtf8(v.Message))
                        << (b.AboveIndex != -1 ? "; carries another item" : "")
                        << (known ? "" : "; " + ToUtf8(kv::UnknownCargoCodeMessage(b.CargoCode.str()))) << "\n";
        }
        j["Checks"] = checks;
    } else if (action == "move") {
        // Questions are answered by the scripted sink. changed means at least one item moved.
        // refused holds only when none moved and at least one was refused; when every item is
        // NotHandled, both stay false.
        const kv::BaleMoveOutcome r = kv::MoveBaleItems(s, items, int32_t(dx), int32_t(dy), &sink, nullptr, request);
        changed = !r.Moved.empty();
        refused = !changed && !r.Refused.empty();
        j["Moved"] = ItemsJson(r.Moved);
        j["Refused"] = RefusedJson(r.Refused);
        j["NotHandled"] = ItemsJson(r.NotHandled);
        json after = json::array();
        // Positions are read back from the list after the move, at the same indexes.
        for (int i : r.Moved) after.push_back(BaleJson(s.LoadData.BaleList[size_t(i)], i));
        j["Items"] = after;
        if (!asJson) {
            for (int i : r.Moved) ctx.Out << "moved   " << BaleText(s.LoadData.BaleList[size_t(i)], i) << "\n";
            for (const kv::BaleRefusal& k : r.Refused) ctx.Out << "refused item " << k.Index + 1 << ": " << ToUtf8(k.Message) << "\n";
            for (int i : r.NotHandled) ctx.Out << "not handled item " << i + 1 << "\n";
        }
    } else {
        const kv::BaleDischargeOutcome r = kv::DischargeBaleItems(s, items, &sink, true, nullptr, request);
        changed = !r.Discharged.empty();
        refused = !changed && !r.Refused.empty();
        j["Discharged"] = ItemsJson(r.Discharged);
        j["Refused"] = RefusedJson(r.Refused);
        if (!asJson) {
            for (int i : r.Discharged) ctx.Out << "discharged item " << i + 1 << "\n";
            for (const kv::BaleRefusal& k : r.Refused) ctx.Out << "refused item " << k.Index + 1 << ": " << ToUtf8(k.Message) << "\n";
        }
    }
    // Runs only when the action changed nothing; when items did change, the figures are reported
    // as the action call left them.
    if (action != "check" && !changed) kv::EditCycle(s).Recalculate(request);  // the figures of the condition
    // A check can never write, because --out was rejected for it above. A move or discharge writes
    // unless every item was refused.
    const bool write = !out.empty() && !refused;
    if (write)
        if (int rc = WriteCondition(ctx, cmd, out)) return rc;
    if (asJson) {
        const json d = DialogJson(sink);
        j["Questions"] = d["Questions"];
        j["Messages"] = d["Messages"];
        // Summaries[1] is reported as the bale cargo weight.
        j["BaleCargoWeight"] = JsonNumber(s.CalcData.Summaries[1].Weight);
        j["Calculation"] = CycleFiguresJson(s);
        // Written is null when nothing was written, and absent for check.
        if (action != "check") j["Written"] = write ? json(ToUtf8(out)) : json(nullptr);
        ctx.Out << j.dump(2) << "\n";
    } else {
        PrintDialog(ctx.Out, sink);
        ctx.Out << kv::FormatC("bale cargo %.3f t  ", s.CalcData.Summaries[1].Weight) << CycleFiguresText(s) << "\n";
        if (!out.empty()) ctx.Out << (write ? "written to " : "not written: ") << ToUtf8(out) << "\n";
    }
    // Returns 1 only when nothing was changed and some item was refused.
    return refused ? 1 : 0;
}

}  // namespace kvcli
