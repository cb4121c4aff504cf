// The "anyway" questions of bale cargo placement and of dangerous goods
// placement offer Yes, No, No to All and Yes to All, and their answers decide
// as the officer meant them.
#include <gtest/gtest.h>

#include <vector>

#include "app/BaleCargoCommands.h"
#include "base/Messages.h"
#include "containers/Segregation.h"

using namespace kv;

namespace {

// Answers from a list and remembers which buttons each question offered.
struct ButtonSink : RecordingSink {
    std::vector<MsgButtons> offered;
    MsgAnswer Ask(const std::string& text, MsgButtons buttons) override {
        offered.push_back(buttons);
        return RecordingSink::Ask(text, buttons);
    }
};

}  // namespace

TEST(ProceedQuestions, BalePlacementAsksWithTheFourButtonsAndRemembersOnlyTheAllAnswers) {
    using D = ProceedQuestion::Decision;
    const struct {
        std::vector<MsgAnswer> answers;
        std::vector<D> decisions;  // for three failing checks in one command
        size_t asked;
    } cases[] = {
        {{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes}, {D::Proceed, D::Skip, D::Proceed}, 3},
        {{MsgAnswer::YesToAll}, {D::Proceed, D::Proceed, D::Proceed}, 1},
        {{MsgAnswer::No, MsgAnswer::NoToAll}, {D::Skip, D::Stop, D::Stop}, 2},
    };
    for (const auto& c : cases) {
        ButtonSink sink;
        sink.answers = c.answers;
        ProceedQuestion q(&sink);
        for (size_t i = 0; i < c.decisions.size(); ++i) EXPECT_EQ(q.Decide("Boundary checking error."), c.decisions[i]) << i;
        ASSERT_EQ(sink.questions.size(), c.asked);
        EXPECT_EQ(sink.questions[0], "Boundary checking error. Proceed anyway ?");
        for (MsgButtons b : sink.offered) EXPECT_EQ(b, MsgButtons::YesNoAll);
    }
}

TEST(ProceedQuestions, DangerousGoodsPlacementAsksWithTheFourButtons) {
    std::vector<PlacementFinding> findings(2);
    findings[0].verdict = {13, 1};
    findings[1].verdict = {5, 3};
    const struct {
        std::vector<MsgAnswer> answers;
        bool placed;
        size_t asked;
    } cases[] = {
        {{MsgAnswer::Yes, MsgAnswer::Yes}, true, 2},
        {{MsgAnswer::YesToAll}, true, 1},
        {{MsgAnswer::Yes, MsgAnswer::No}, false, 2},
        {{MsgAnswer::NoToAll}, false, 1},
    };
    for (const auto& c : cases) {
        ButtonSink sink;
        sink.answers = c.answers;
        EXPECT_EQ(ConfirmPlacement(findings, sink), c.placed);
        EXPECT_EQ(sink.questions.size(), c.asked);
        for (MsgButtons b : sink.offered) EXPECT_EQ(b, MsgButtons::YesNoAll);
    }
}
