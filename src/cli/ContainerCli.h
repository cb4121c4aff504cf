// What the container commands of korvanel-cli share: the editing cycle after
// a change, answers given on the command line, writing the changed condition
// and the calculation figures they print.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Commands.h"

namespace kvcli {

// The editing cycle after the condition was changed: it is marked modified,
// the container items are brought up to date and the calculation runs as
// `calc` runs it. The one place to switch to the program's own editing cycle.
void RunEditingCycle(kv::KvState& state);

// Questions answered from --answers (yes, no, cancel, ok, yestoall,
// notoall; in order), then the cautious answer (Cancel where offered, else
// No). Every question and message is kept for the report.
class ScriptedSink : public kv::MessageSink {
public:
    // False (with the word) when a word is not an answer.
    bool SetAnswers(const std::string& list, std::string& bad);
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    kv::MsgAnswer Ask(const std::string& text, kv::MsgButtons buttons) override;

    struct Question {
        std::string text;
        std::string answer;
        bool scripted = false;
    };
    std::vector<Question> questions;
    std::vector<std::string> messages;

private:
    std::deque<kv::MsgAnswer> answers_;
};

const char* AnswerName(kv::MsgAnswer a);

// The value after an option, or false (with the usage message) when it is
// missing.
bool OptionValue(CliContext& ctx, const char* cmd, const std::vector<std::string>& args, size_t& i,
                 std::string& value);
int Usage(CliContext& ctx, const char* cmd, const std::string& why);

// Writes the condition to out (atomically); 0, or 1 after saying why not.
int WriteCondition(CliContext& ctx, const char* cmd, const std::string& out);

// Displacement, deadweight, drafts, trim, heel and GoM after the cycle.
nlohmann::ordered_json CycleFiguresJson(const kv::KvState& state);
std::string CycleFiguresText(const kv::KvState& state);

// Questions and messages of a run.
nlohmann::ordered_json DialogJson(const ScriptedSink& sink);
void PrintDialog(std::ostream& os, const ScriptedSink& sink);

}  // namespace kvcli
