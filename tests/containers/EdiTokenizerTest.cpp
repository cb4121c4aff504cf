// The EDIFACT tokenizer: separators declared by UNA, the release character,
// line breaks and other fill between segments, several interchanges, and a
// rest without terminator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "containers/EdiTokenizer.h"

using kv::EdiSegment;
using kv::EdiTokenizer;

namespace {

// Every segment as its elements, each element as its components.
using Parsed = std::vector<std::vector<std::vector<std::string>>>;

// Tokenize drains the tokenizer into plain nested vectors, so a whole parse can be compared with
// one EXPECT_EQ; when terminated is given, it gets one flag per segment in the same order, so flag
// k belongs to out[k].
Parsed Tokenize(const std::string& data, std::vector<bool>* terminated = nullptr) {
    Parsed out;
    EdiTokenizer tok(data);
    EdiSegment seg;
    while (tok.Next(seg)) {
        std::vector<std::vector<std::string>> elements;
        for (size_t e = 0; e < seg.ElementCount(); ++e) {
            std::vector<std::string> comps;
            // Components are read by index up to ComponentCount(e), so an element with no
            // component separator still gives one component, which may be empty, as the "" entries
            // in the expectations show.
            for (size_t c = 0; c < seg.ComponentCount(e); ++c) comps.emplace_back(seg.Get(e, c));
            elements.push_back(comps);
        }
        out.push_back(elements);
        if (terminated) terminated->push_back(seg.Terminated);
    }
    return out;
}

// The name is streamed into each failure message, so a failing syntax variant can be told apart
// from the others.
struct Case {
    const char* name;
    std::string data;
    Parsed expected;
};

TEST(EdiTokenizer, SplitsSegmentsElementsAndComponentsUnderEverySyntaxVariant) {
    // Shared by several variants: released characters come out unescaped, "0010282::5" keeps its
    // empty middle component, and "+++" yields two empty elements between AAA and the text.
    const Parsed ftxLoc = {{{"FTX"}, {"AAA"}, {""}, {""}, {"A'B+C:D?E", "X"}}, {{"LOC"}, {"147"}, {"0010282", "", "5"}}};
    const Case cases[] = {
        {"default separators with released service characters", "FTX+AAA+++A?'B?+C?:D??E:X'LOC+147+0010282::5'",
         ftxLoc},
        {"UNA with other separators", "UNA*|,# \"FTX|AAA|||A'B+C:D#\"E*X\"LOC|147|0010282**5\"",
         {{{"FTX"}, {"AAA"}, {""}, {""}, {"A'B+C:D\"E", "X"}}, {{"LOC"}, {"147"}, {"0010282", "", "5"}}}},
        {"UNA whose release position is blank: '?' is data", "UNA:+.  'FTX+AAA+++WHY?'",
         {{{"FTX"}, {"AAA"}, {""}, {""}, {"WHY?"}}}},
        {"CR LF after each terminator, blanks and a byte-order mark before tags",
         "\xEF\xBB\xBF  FTX+AAA+++A?'B?+C?:D??E:X'\r\n\t LOC+147+0010282::5'\r\n\r\n", ftxLoc},
        {"line breaks inside a segment are dropped", "FTX+AAA+++A?'B?+C?:\r\nD??E:X'LOC+147+00102\n82::5'", ftxLoc},
        {"the release character before an ordinary character keeps that character", "FTX+AAA+++?A'",
         {{{"FTX"}, {"AAA"}, {""}, {""}, {"A"}}}},
        {"two interchanges, the second with its own UNA", "UNB+UNOA:2'UNZ+0+1'UNA:*.? \"UNB*UNOA:2\"UNZ*0*2\"",
         {{{"UNB"}, {"UNOA", "2"}}, {{"UNZ"}, {"0"}, {"1"}}, {{"UNB"}, {"UNOA", "2"}}, {{"UNZ"}, {"0"}, {"2"}}}},
    };
    // EXPECT rather than ASSERT, so every variant is reported even after one fails.
    for (const Case& c : cases) EXPECT_EQ(Tokenize(c.data), c.expected) << c.name;
}

TEST(EdiTokenizer, MissingElementsAndComponentsReadEmptyAndSegmentsAreNumbered) {
    EdiTokenizer tok("UNA:+.? 'UNH+1'DTM+137:2401011200:201'");
    EdiSegment seg;
    ASSERT_TRUE(tok.Next(seg));
    EXPECT_EQ(seg.Number, 1u);  // UNA is not a segment
    // Reading past the end gives "" rather than an error: UNH+1 has only elements 0 and 1, so
    // element 5 does not exist.
    EXPECT_EQ(seg.Get(5), "");
    EXPECT_EQ(seg.Get(1, 3), "");
    ASSERT_TRUE(tok.Next(seg));
    EXPECT_EQ(seg.Number, 2u);
    // Offset is the byte position of the segment in the input: the 9-byte UNA header plus the 6
    // bytes of "UNH+1'" gives 15.
    EXPECT_EQ(seg.Offset, std::string("UNA:+.? 'UNH+1'").size());
    // ElementText returns the whole element, with its component separators left in.
    EXPECT_EQ(seg.ElementText(1), "137:2401011200:201");
    EXPECT_FALSE(tok.Next(seg));
}

TEST(EdiTokenizer, ARestWithoutTerminatorIsHandedOutAsUnterminated) {
    std::vector<bool> terminated;
    Parsed p = Tokenize("UNH+1'MEA+WT++KGM:240", &terminated);
    ASSERT_EQ(p.size(), 2u);
    // Element 3 because "++" leaves element 2 empty: MEA, WT, "", KGM:240.
    EXPECT_EQ(p[1][3], (std::vector<std::string>{"KGM", "240"}));
    EXPECT_EQ(terminated, (std::vector<bool>{true, false}));
    // A trailing release character at the very end is dropped, not read
    // past the data.
    terminated.clear();
    p = Tokenize("FTX+AAA+++X?", &terminated);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0][4][0], "X");
    EXPECT_EQ(terminated, std::vector<bool>{false});
}

TEST(EdiTokenizer, EveryServiceCharacterCanBeReleased) {
    // Each of ' + : ? released, also twice in a row and at the end.
    Parsed p = Tokenize("FTX+AAA+++IT?'S A?+B?: WHAT???? ?'?'?+?+?:?:'");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0][4], std::vector<std::string>{"IT'S A+B: WHAT?? ''++::"});
}

}  // namespace
