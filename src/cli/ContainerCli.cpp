/*
 * Gives the container and EDI commands a scripted message sink, helpers for option values and
 * usage errors, a guarded writer for the condition file, and reports of the calculation and the
 * dialog. SetAnswers fills the sink's queue before a run; during the run Ask takes answers from
 * the front, fits each one to the buttons offered, and falls back to a refusal once the queue is
 * empty. Ask and ShowMessage record everything, and DialogJson or PrintDialog later turn those
 * records into output. CycleFiguresJson and CycleFiguresText only read CalcData, so they show
 * current figures only after RunEditingCycle has run.
 */
#include "cli/ContainerCli.h"

#include <cctype>
#include <cmath>
#include <ostream>

#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "cli/JsonNumber.h"
#include "numerics/Formats.h"

namespace kvcli {

void RunEditingCycle(kv::KvState& s) {
    // The EditCycle is a temporary built on the state; ContainersEdited changes the state in place
    // and keeps nothing after the call.
    kv::EditCycle(s).ContainersEdited();
}

const char* AnswerName(kv::MsgAnswer a) {
    switch (a) {
        case kv::MsgAnswer::Ok: return "OK";
        case kv::MsgAnswer::Cancel: return "Cancel";
        case kv::MsgAnswer::Yes: return "Yes";
        case kv::MsgAnswer::No: return "No";
        case kv::MsgAnswer::YesToAll: return "Yes to All";
        case kv::MsgAnswer::NoToAll: return "No to All";
    }
    // Reached only for a value outside the six named answers; the question is then recorded with
    // an empty answer name.
    return "";
}

// Any earlier list is dropped first, so a second call replaces it. On failure the queue keeps the
// words parsed before the bad one, and the caller is expected to stop.
bool ScriptedSink::SetAnswers(const std::string& list, std::string& bad) {
    answers_.clear();
    size_t start = 0;
    // Using <= lets the last word be read even when it is empty. For "yes,no": start 0 gives
    // "yes", start 4 gives "no", and start 7 ends the loop. "yes," ends with an empty word and
    // fails with bad set to "", and so does an empty list.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string w = list.substr(start, end - start);
        // Lowercasing makes "YES", "Y" and "yes" the same answer.
        for (char& c : w) c = char(std::tolower((unsigned char)c));
        if (w == "yes" || w == "y") answers_.push_back(kv::MsgAnswer::Yes);
        else if (w == "no" || w == "n") answers_.push_back(kv::MsgAnswer::No);
        else if (w == "cancel") answers_.push_back(kv::MsgAnswer::Cancel);
        else if (w == "ok") answers_.push_back(kv::MsgAnswer::Ok);
        else if (w == "yestoall") answers_.push_back(kv::MsgAnswer::YesToAll);
        else if (w == "notoall") answers_.push_back(kv::MsgAnswer::NoToAll);
        else {
            bad = w;
            return false;
        }
        start = end + 1;
    }
    return true;
}

kv::MsgAnswer ScriptedSink::Ask(const std::string& text, kv::MsgButtons buttons) {
    using kv::MsgAnswer;
    using kv::MsgButtons;
    const bool hasCancel = buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel ||
                           buttons == MsgButtons::YesNoCancelAll;
    const bool hasAll = buttons == MsgButtons::YesNoCancelAll || buttons == MsgButtons::YesNoAll;
    const bool okStyle = buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel;
    // Unanswered: the answer that changes nothing.
    const MsgAnswer refusal = buttons == MsgButtons::Ok         ? MsgAnswer::Ok
                              : hasCancel                       ? MsgAnswer::Cancel
                              : buttons == MsgButtons::YesNoAll ? MsgAnswer::NoToAll
                                                                : MsgAnswer::No;
    // Example: YesNoAll buttons and an empty queue give NoToAll; OkCancel gives Cancel; YesNo
    // gives No.
    MsgAnswer a = refusal;
    bool scripted = false;
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
        scripted = true;
        // The word for the button the question offers.
        if (a == MsgAnswer::YesToAll && !hasAll) a = MsgAnswer::Yes;
        if (a == MsgAnswer::NoToAll && !hasAll) a = MsgAnswer::No;
        if (okStyle && a == MsgAnswer::Yes) a = MsgAnswer::Ok;
        if (!okStyle && a == MsgAnswer::Ok) a = MsgAnswer::Yes;
        if (okStyle && a == MsgAnswer::No) a = MsgAnswer::Cancel;
        if (!hasCancel && a == MsgAnswer::Cancel) a = refusal;
    }
    // The name recorded is the answer actually returned after mapping. It is marked scripted even
    // when the mapping changed the word.
    questions.push_back({text, AnswerName(a), scripted});
    return a;
}

// Requires i < args.size(), with args[i] the option name. On success i points at the value, so the
// caller's loop moves past it.
bool OptionValue(CliContext& ctx, const char* cmd, const std::vector<std::string>& args, size_t& i,
                 std::string& value) {
    if (i + 1 >= args.size()) {
        ctx.Err << "korvanel-cli " << cmd << ": " << args[i] << " needs a value\n";
        return false;
    }
    value = args[++i];
    return true;
}

// Exit code 2 marks a usage error. Callers return it directly.
int Usage(CliContext& ctx, const char* cmd, const std::string& why) {
    ctx.Err << "korvanel-cli " << cmd << ": " << why << "\n";
    return 2;
}

// Any std::exception from saving becomes one error line and exit code 1. The state in memory is
// left as it was.
int WriteCondition(CliContext& ctx, const char* cmd, const std::string& out) {
    try {
        kv::SaveConditionFile(*ctx.State, out);
    } catch (const std::exception& e) {
        ctx.Err << "korvanel-cli " << cmd << ": " << ToUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}

nlohmann::ordered_json CycleFiguresJson(const kv::KvState& s) {
    const kv::calcdata_rec& c = s.CalcData;
    auto num = [](kv::Extended v) { return JsonNumber(v); };
    nlohmann::ordered_json j;
    // Summaries[0].Weight is what is reported as the container weight.
    j["ContainerWeight"] = num(c.Summaries[0].Weight);
    j["Deadweight"] = num(c.Deadweight);
    j["Displacement"] = num(c.Displacement);
    j["DraftMean"] = num(c.DraftMean);
    j["Trim"] = num(c.Trim);
    j["Heel"] = num(c.Heel);
    j["GoM"] = num(c.Stab.GoM);
    return j;
}

std::string CycleFiguresText(const kv::KvState& s) {
    const kv::calcdata_rec& c = s.CalcData;
    // Three decimals for weights and lengths and two for the heel angle.
    return kv::FormatC("containers %.3f t  deadweight %.3f t  displacement %.3f t  mean draft %.3f m  trim %.3f m  "
                       "heel %.2f deg  GoM %.3f m",
                       c.Summaries[0].Weight, c.Deadweight, c.Displacement, c.DraftMean, c.Trim, c.Heel,
                       c.Stab.GoM);
}

nlohmann::ordered_json DialogJson(const ScriptedSink& sink) {
    nlohmann::ordered_json q = nlohmann::ordered_json::array();
    // Answer names come from AnswerName's plain ASCII literals, so only the question text needs
    // ToUtf8.
    for (const auto& x : sink.questions)
        q.push_back({{"Text", ToUtf8(x.text)}, {"Answer", x.answer}, {"Scripted", x.scripted}});
    nlohmann::ordered_json m = nlohmann::ordered_json::array();
    for (const auto& x : sink.messages) m.push_back(ToUtf8(x));
    return {{"Questions", q}, {"Messages", m}};
}

namespace {

// A message on one line: its line breaks become " / ".
std::string OneLine(const std::string& text) {
    // Each run of CR and LF becomes a single separator, so "a\r\nb" and "a\n\nb" both give "a /
    // b". The result is converted to UTF-8 at the end.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            while (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) ++i;
            out += " / ";
        } else {
            out.push_back(text[i]);
        }
    }
    return ToUtf8(out);
}

}  // namespace

void PrintDialog(std::ostream& os, const ScriptedSink& sink) {
    for (const auto& x : sink.questions)
        os << "asked: " << OneLine(x.text) << " -> " << x.answer << (x.scripted ? "" : " (no answer given)") << "\n";
    for (const auto& x : sink.messages) os << "message: " << OneLine(x) << "\n";
}

}  // namespace kvcli
