/*
 * Checks the lookups that read a result column against a key column in layered tables.
 * GetTableValue interpolates within a layer and, between numeric layer headings, across the two
 * neighbouring layers; at the ends it holds the end value when clamping and extrapolates
 * otherwise. FindHeading, FindKeyRow, LinInterp and CompareValues are also checked on their own.
 * Each call carries a TableLookupState whose TableRangeExceeded flag records an excursion and
 * whose optional sink collects messages. The last test holds PrepareTableValue with
 * GetPreparedTableValue to GetTableValue's results.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numerics/TableLookup.h"

using namespace kv;

namespace {

using Column = std::vector<long double>;

// A table from headings and, per layer, one vector per column.
xyztable_rec MakeTable(const std::vector<std::string>& cols, const std::vector<std::string>& layers,
                       const std::vector<std::vector<Column>>& values) {
    // Tables are indexed from 1 in every dimension, so slot 0 of the headings and of each values
    // vector stays unused. The row count comes from the first column of the first layer, so every
    // column must have that length. An empty values list makes at() throw std::out_of_range.
    xyztable_rec t;
    const int nr = int(values.at(0).at(0).size());
    t.Resize(int(cols.size()), nr, int(layers.size()));
    for (size_t c = 0; c < cols.size(); ++c) t.ColHeads[c + 1].set(cols[c]);
    for (size_t l = 0; l < layers.size(); ++l) t.LayerHeads[l + 1].set(layers[l]);
    for (size_t l = 0; l < layers.size(); ++l)
        for (size_t c = 0; c < cols.size(); ++c)
            for (int r = 0; r < nr; ++r) t.Values[l + 1][c + 1][size_t(r) + 1] = values[l][c][size_t(r)];
    return t;
}

// Hydrostatic-like table: two trims, DRAFT ascending, DISP ascending.
xyztable_rec Hydro() {
    // On trim -1 a DISP of 300 lies between 200 at draft 2 and 400 at draft 3, so the draft is
    // 2.5; the cases below lean on this.
    return MakeTable({"DRAFT", "DISP", "KMT"}, {"-1", "1"},
                     {{{1, 2, 3, 4}, {100, 200, 400, 700}, {9, 8, 7.5, 7.4}},
                      {{1, 2, 3, 4}, {110, 215, 420, 730}, {9.2, 8.1, 7.6, 7.3}}});
}

// Tank ullage table: key column descending.
xyztable_rec Ullage() { return MakeTable({"ULLAGE", "VOLUME"}, {""}, {{{10, 7, 4, 0}, {0, 30, 60, 100}}}); }

// A key column with a repeated value and a dip on the first layer (the first
// bracketing row counts), rising strictly on the second.
xyztable_rec Uneven() {
    // Only the prepared-lookup test uses this table, so its dip is judged by agreement between the
    // two lookups, not by a fixed value.
    return MakeTable({"DRAFT", "DISP"}, {"-1", "1"},
                     {{{1, 2, 2, 3, 2.5, 4}, {100, 150, 200, 260, 300, 400}},
                      {{1, 1.5, 2, 3, 3.5, 4}, {110, 160, 215, 270, 310, 420}}});
}

// Cross curves: a DISP key column followed by columns headed by angles.
xyztable_rec CrossCurves() {
    // With result '15' and DISP 1500, column 10 gives 0.95 and column 20 gives 1.9, so the value
    // between the headings is their mean, 1.425.
    return MakeTable({"DISP", "0", "10", "20", "30"}, {"0"},
                     {{{1000, 2000, 3000}, {0, 0, 0}, {1.0, 0.9, 0.8}, {2.0, 1.8, 1.6}, {2.6, 2.5, 2.4}}});
}

// One GetTableValue call with its expected outcome. table is a factory, so each case gets a fresh
// table. clamp picks holding the end values over extrapolating, and report picks whether an
// excursion sets TableRangeExceeded. expected is the value written to the result, which is 0 when
// ok is false.
struct Case {
    const char* name;
    xyztable_rec (*table)();
    std::string result, key, layer;
    long double x;
    bool clamp, report;
    bool ok;
    long double expected;
    bool rangeExceeded;
};

TEST(GetTableValue, TableOfCases) {
    // On layer +1, 300 lies between 215 on row 2 and 420 on row 3, so the draft is 2 + (300 -
    // 215)/(420 - 215), about 2.4146.
    const long double layerTwoAt300 = 2 + 85.0L / 205;  // DISP 300 on trim +1
    // DISP 850 runs 150 past the last span 400..700, which maps draft 3..4, so the answer is 4.5.
    // Layer -3 sits two units below -1, and the slope per layer unit is (layerTwoAt300 - 2.5)/2.
    // Ullage 12 lies 2 before the span 10..7 that adds 30 of volume, giving -20. For AVG at DISP
    // 105 on layer 0, trim -1 gives draft 1.05 and KMT 8.95. Trim +1 holds at 1 and 9.2 below its
    // 110. The mean of 1.025 and 9.075 is 5.05.
    const Case cases[] = {
        // row interpolation on an ascending key column
        {"exact row", Hydro, "DRAFT", "DISP", "-1", 200, false, true, true, 2, false},
        {"between rows", Hydro, "DRAFT", "DISP", "-1", 300, false, true, true, 2.5, false},
        // the next layer is read on a layer's heading too: its key range starts at 110
        {"first row, below the next layer's range", Hydro, "DRAFT", "DISP", "-1", 100, false, true, true, 1, true},
        {"last row", Hydro, "DRAFT", "DISP", "-1", 700, false, true, true, 4, false},
        {"last row clamped", Hydro, "DRAFT", "DISP", "-1", 700, true, true, true, 4, false},
        {"above, extrapolated", Hydro, "DRAFT", "DISP", "-1", 850, false, true, true, 4.5, true},
        {"above, held", Hydro, "DRAFT", "DISP", "-1", 850, true, true, true, 4, true},
        {"below, extrapolated", Hydro, "DRAFT", "DISP", "-1", 50, false, true, true, 0.5, true},
        {"below, held", Hydro, "DRAFT", "DISP", "-1", 50, true, true, true, 1, true},
        {"above, not reported", Hydro, "DRAFT", "DISP", "-1", 850, false, false, true, 4.5, false},
        {"other result column", Hydro, "KMT", "DRAFT", "-1", 3.5, false, true, true, 7.45L, false},
        // layers: interpolated between numeric layer headings
        {"on second layer", Hydro, "DRAFT", "DISP", "1", 300, false, true, true, layerTwoAt300, false},
        {"between layers", Hydro, "DRAFT", "DISP", "0", 300, false, true, true, (2.5L + layerTwoAt300) / 2, false},
        {"quarter between layers", Hydro, "DRAFT", "DISP", "-0.5", 300, false, true, true,
         2.5L + (layerTwoAt300 - 2.5L) / 4, false},
        {"beyond last layer", Hydro, "DRAFT", "DISP", "2", 300, false, true, true, layerTwoAt300, true},
        {"beyond last layer held", Hydro, "DRAFT", "DISP", "2", 300, true, true, true, layerTwoAt300, true},
        {"below first layer, extrapolated", Hydro, "DRAFT", "DISP", "-3", 300, false, true, true,
         2.5L - 2 * (layerTwoAt300 - 2.5L) / 2, true},
        {"below first layer, held", Hydro, "DRAFT", "DISP", "-3", 300, true, true, true, 2.5, true},
        // headings by name: any case, surrounding blanks
        {"names in any case", Hydro, "  draft", " disp ", "-1", 300, false, true, true, 2.5, false},
        // descending key column
        {"descending, between", Ullage, "VOLUME", "ULLAGE", "", 5.5, true, true, true, 45, false},
        {"descending, exact", Ullage, "VOLUME", "ULLAGE", "", 7, true, true, true, 30, false},
        {"descending, above first", Ullage, "VOLUME", "ULLAGE", "", 12, false, true, true, -20, true},
        {"descending, above first held", Ullage, "VOLUME", "ULLAGE", "", 12, true, true, true, 0, true},
        {"descending, below last", Ullage, "VOLUME", "ULLAGE", "", -2, false, true, true, 120, true},
        {"descending, below last held", Ullage, "VOLUME", "ULLAGE", "", -2, true, true, true, 100, true},
        {"descending, last row", Ullage, "VOLUME", "ULLAGE", "", 0, false, true, true, 100, false},
        // numeric column headings interpolated
        {"angle heading exact", CrossCurves, "10", "DISP", "", 1500, false, true, true, 0.95L, false},
        {"angle between headings", CrossCurves, "15", "DISP", "", 1500, false, true, true, (0.95L + 1.9L) / 2, false},
        {"angle written differently", CrossCurves, " 15.00 ", "DISP", "", 1500, false, true, true,
         (0.95L + 1.9L) / 2, false},
        {"angle beyond last heading", CrossCurves, "35", "DISP", "", 1000, false, true, true, 2.6L, true},
        {"angle below first, extrapolated", CrossCurves, "-5", "DISP", "", 1000, false, true, true, -0.5L, true},
        {"angle below first, held", CrossCurves, "-5", "DISP", "", 1000, true, true, true, 0, true},
        // a key held at the last row still interpolates between columns
        {"last row between headings", CrossCurves, "15", "DISP", "", 3500, true, true, true, 1.2L, true},
        {"last row extrapolated", CrossCurves, "15", "DISP", "", 3500, false, true, true, 1.125L, true},
        // MAX, MIN and AVG
        {"MAX on layer", Hydro, "DISP", "MAX", "1", 0, false, true, true, 730, false},
        {"MIN on layer", Hydro, "KMT", "MIN", "-1", 0, false, true, true, 7.4L, false},
        {"max is case-sensitive", Hydro, "DISP", "max", "1", 0, false, true, false, 0, false},
        {"AVG of the other columns", Hydro, "AVG", "DRAFT", "-1", 2.5, false, true, true, (300 + 7.75L) / 2, false},
        {"AVG between layers", Hydro, "AVG", "DRAFT", "0", 2, false, true, true, (207.5L + 8.05L) / 2, false},
        {"AVG, each column at the key asked", Hydro, "AVG", "DISP", "0", 105, true, true, true, 5.05L, true},
        {"avg is case-sensitive", Hydro, "avg", "DRAFT", "-1", 2.5, false, true, false, 0, false},
        // unknown columns
        {"unknown result", Hydro, "LCB", "DISP", "-1", 300, false, true, false, 0, false},
        {"unknown key", Hydro, "DRAFT", "TPC", "-1", 300, false, true, false, 0, false},
        {"key not a number", Hydro, "DRAFT", "DISP", "-1", std::numeric_limits<long double>::quiet_NaN(), false,
         true, false, 0, false},
    };
    // The result starts at -999, so each failing case's expected 0 shows that a failed lookup
    // still writes 0. No case here may send a message to the sink.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xyztable_rec t = c.table();
        RecordingSink sink;
        TableLookupState st{false, &sink};
        long double result = -999;
        bool ok = GetTableValue(t, c.result, c.key, c.layer, c.x, result, c.clamp, c.report, st);
        EXPECT_EQ(ok, c.ok);
        EXPECT_NEAR(double(result), double(c.expected), 1e-12);
        EXPECT_EQ(st.TableRangeExceeded, c.rangeExceeded);
        EXPECT_TRUE(sink.messages.empty());
    }
}

// EXPECT_EQ, not EXPECT_NEAR: a key read from a stored row must return the stored result with no
// interpolation rounding, clamped or not, and without counting as an excursion.
TEST(GetTableValue, ExactRowsGiveTheStoredValueExactly) {
    xyztable_rec t = MakeTable({"DRAFT", "DISP"}, {""}, {{{0.1, 0.7, 1.3, 2.9}, {11.1, 23.3, 37.7, 81.9}}});
    TableLookupState st;
    for (int r = 1; r <= 4; ++r) {
        for (bool clamp : {false, true}) {
            long double v = 0;
            ASSERT_TRUE(GetTableValue(t, "DISP", "DRAFT", "", t.Values[1][1][r], v, clamp, true, st));
            EXPECT_EQ(v, t.Values[1][2][r]) << "row " << r << " clamp " << clamp;
        }
    }
    EXPECT_FALSE(st.TableRangeExceeded);
}

// 'EVEN KEEL' is not a heading of this three-layer table, so the lookup sends one message and
// reads layer -1, where 1.5 lies halfway between 100 and 200.
TEST(GetTableValue, UnknownLayerNameShowsTheMessageAndUsesTheFirstLayer) {
    xyztable_rec t = MakeTable({"DRAFT", "DISP"}, {"-1", "0", "1"},
                               {{{1, 2}, {100, 200}}, {{1, 2}, {150, 250}}, {{1, 2}, {190, 290}}});
    RecordingSink sink;
    TableLookupState st{false, &sink};
    long double v = 0;
    EXPECT_TRUE(GetTableValue(t, "DISP", "DRAFT", "EVEN KEEL", 1.5, v, false, true, st));
    EXPECT_DOUBLE_EQ(double(v), 150);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "Get Value from table error");

    // Without a message interface the lookup goes on silently.
    TableLookupState quiet;
    EXPECT_TRUE(GetTableValue(t, "DISP", "DRAFT", "EVEN KEEL", 1.5, v, false, true, quiet));
    EXPECT_DOUBLE_EQ(double(v), 150);

    // A single-layer table asked with any layer key gives no message.
    xyztable_rec single = Ullage();
    // st still carries the sink and the count stays at one, so a single-layer table ignores its
    // layer key, whether empty, a name or a number.
    for (const char* layer : {"", "ANY", "3.5"}) {
        EXPECT_TRUE(GetTableValue(single, "VOLUME", "ULLAGE", layer, 5.5, v, true, true, st)) << layer;
        EXPECT_DOUBLE_EQ(double(v), 45);
    }
    EXPECT_EQ(sink.messages.size(), 1u);
}

// Layer 0.5 lies a quarter of the way from heading 1 (160 at draft 1.5) toward -1 (150), which
// gives 157.5. Layer 1.5 is past the first heading, so it is held at 160 with the flag set. Layer
// headings need not ascend.
TEST(GetTableValue, DescendingLayerHeadings) {
    // Trims listed from +1 down to -1.
    xyztable_rec t = MakeTable({"DRAFT", "DISP"}, {"1", "-1"}, {{{1, 2}, {110, 210}}, {{1, 2}, {100, 200}}});
    TableLookupState st;
    long double v = 0;
    ASSERT_TRUE(GetTableValue(t, "DISP", "DRAFT", "0.5", 1.5, v, false, true, st));
    EXPECT_DOUBLE_EQ(double(v), 157.5);
    ASSERT_TRUE(GetTableValue(t, "DISP", "DRAFT", "1.5", 1.5, v, true, true, st));
    EXPECT_DOUBLE_EQ(double(v), 160);
    EXPECT_TRUE(st.TableRangeExceeded);
}

// A layer key on a layer's heading takes that layer's value alone, but the
// next layer is read all the same: a key beyond the next layer's range is an
// excursion of the lookup, as it is for a layer key between the headings.
TEST(GetTableValue, ExactLayerHeadingStillJudgesTheNextLayersRange) {
    // Trim 0 tabulated to 9000 t, trim 1 only to 5000 t.
    xyztable_rec t = MakeTable({"DISP", "KMT"}, {"0", "1"},
                               {{{1000, 9000}, {10, 6}}, {{1000, 5000}, {12, 8}}});
    // Trim 0 runs KMT from 10 to 6 over DISP 1000..9000, and trim 1 runs from 12 to 8 over
    // 1000..5000. DISP 3000 gives 9 and 10, whose mean 9.5 is the value at layer 0.5, and DISP
    // 7000 gives 7 on trim 0.
    struct Case {
        const char* layer;
        long double disp;
        long double kmt;
        bool exceeded;
    } cases[] = {
        {"0", 7000, 7, true},      // inside trim 0, beyond trim 1
        {"0", 3000, 9, false},     // inside both
        {"0.5", 3000, 9.5, false},
        {"1", 3000, 10, false},    // the last layer has no next one
    };
    for (const Case& c : cases) {
        TableLookupState st;
        long double v = 0;
        ASSERT_TRUE(GetTableValue(t, "KMT", "DISP", c.layer, c.disp, v, true, true, st)) << c.layer;
        EXPECT_NEAR(double(v), double(c.kmt), 1e-12) << c.layer << " " << double(c.disp);
        EXPECT_EQ(st.TableRangeExceeded, c.exceeded) << c.layer << " " << double(c.disp);
    }
}

// FindHeading and FindKeyRow rewrite their key when clamping. Here result '35' is past the last
// heading and DISP 5000 is past the last row, yet GetTableValue must return the caller's strings,
// key value and table unchanged.
TEST(GetTableValue, CallerArgumentsAreNotChanged) {
    xyztable_rec t = CrossCurves();
    const xyztable_rec copy = t;
    std::string result = "35", key = "DISP", layer = "7";
    long double x = 5000, v = 0;
    TableLookupState st;
    ASSERT_TRUE(GetTableValue(t, result, key, layer, x, v, true, true, st));
    EXPECT_EQ(result, "35");
    EXPECT_EQ(layer, "7");
    EXPECT_EQ(x, 5000);
    EXPECT_EQ(t.Values, copy.Values);
}

// An empty table fails and sets the result to 0 rather than leaving -1.
TEST(GetTableValue, DegenerateTablesAnswerFalseOrTheirOnlyRow) {
    TableLookupState st;
    long double v = -1;
    xyztable_rec empty;
    EXPECT_FALSE(GetTableValue(empty, "A", "B", "", 1, v, false, true, st));
    EXPECT_EQ(v, 0);

    // One row: no neighbour to interpolate with, the row's value is the answer.
    xyztable_rec oneRow = MakeTable({"LEVEL", "VOLUME"}, {""}, {{{2}, {40}}});
    for (long double x : {1.0L, 2.0L, 3.0L}) {
        for (bool clamp : {false, true}) {
            ASSERT_TRUE(GetTableValue(oneRow, "VOLUME", "LEVEL", "", x, v, clamp, true, st));
            EXPECT_EQ(v, 40) << double(x) << clamp;
        }
    }

    // Counts that promise more than the arrays hold.
    xyztable_rec lying = Ullage();
    // Each false count must make the lookup fail instead of reading past the stored vectors: nine
    // rows where four exist, no layers, or a heading with no column of values.
    lying.RowCount = 9;
    EXPECT_FALSE(GetTableValue(lying, "VOLUME", "ULLAGE", "", 5, v, false, true, st));
    lying = Ullage();
    lying.LayerCount = 0;
    EXPECT_FALSE(GetTableValue(lying, "VOLUME", "ULLAGE", "", 5, v, false, true, st));
    lying = Ullage();
    lying.ColHeads.push_back(Heading("EXTRA"));
    EXPECT_FALSE(GetTableValue(lying, "EXTRA", "ULLAGE", "", 5, v, false, true, st));

    // AVG over a table whose only column is the key column.
    xyztable_rec keyOnly = MakeTable({"DRAFT"}, {""}, {{{1, 2}}});
    // AVG averages the columns other than the key, and here there are none, so the lookup fails.
    EXPECT_FALSE(GetTableValue(keyOnly, "AVG", "DRAFT", "", 1.5, v, false, true, st));
}

// FindHeading returns the 1-based index of the match or -1, with slot 0 an empty placeholder.
// Names match ignoring case and surrounding blanks, so 'kn' finds ' KN '.
TEST(FindHeading, NamesNumbersAndClamping) {
    head_rec heads{Heading(), Heading("DISP"), Heading("0"), Heading("10"), Heading("20"), Heading(" KN ")};
    // The last heading is a name: numbers are matched as text only.
    TableLookupState st;
    std::string key = "10";
    EXPECT_EQ(FindHeading(key, heads, false, true, st), 3);
    key = "15";
    EXPECT_EQ(FindHeading(key, heads, false, true, st), -1);
    key = "kn";
    EXPECT_EQ(FindHeading(key, heads, false, true, st), 5);

    // Every heading after the first is a number, so numeric keys are placed by value. The result
    // is the heading at or below the key, the last heading for keys at or past it, and the lowest
    // numeric heading, with the flag set, for keys below it. With clamp the key text is rewritten
    // to the end heading or to a normalised number ('12.50' becomes '12.5'). Without clamp the
    // text is kept.
    head_rec angles{Heading(), Heading("DISP"), Heading("0"), Heading("10"), Heading("20")};
    const struct {
        const char* key;
        bool clamp;
        int index;
        const char* keyAfter;
        bool exceeded;
    } cases[] = {
        {"10", false, 3, "10", false},   {"10.0", false, 3, "10.0", false}, {"15", false, 3, "15", false},
        {"0", false, 2, "0", false},     {"20", false, 4, "20", false},     {"25", false, 4, "25", true},
        {"-5", false, 2, "-5", true},    {"25", true, 4, "20", true},       {"-5", true, 2, "0", true},
        {"12.50", true, 3, "12.5", false}, {"disp", false, 1, "disp", false}, {"1 2", false, -1, "1 2", false},
    };
    for (const auto& c : cases) {
        TableLookupState s;
        std::string k = c.key;
        EXPECT_EQ(FindHeading(k, angles, c.clamp, true, s), c.index) << c.key;
        EXPECT_EQ(k, c.keyAfter) << c.key;
        EXPECT_EQ(s.TableRangeExceeded, c.exceeded) << c.key;
    }
    // Equal end headings make the numbers meaningless.
    head_rec same{Heading(), Heading("0"), Heading("0")};
    // Two equal numeric end headings cannot place a key by value, and a list holding only the
    // placeholder has nothing to match.
    key = "0";
    EXPECT_EQ(FindHeading(key, same, false, true, st), -1);
    head_rec none{Heading()};
    EXPECT_EQ(FindHeading(key, none, false, true, st), -1);
}

// FindKeyRow returns the row that opens the span to interpolate on, here in key column 2 of layer
// 1. 150 gives row 1 (100..200). 700 without clamp gives row 3, so the last span 400..700 is used,
// and 900 extrapolates from that span with x untouched. With clamp, a key at or past the last row
// gives row 4, and an outside key is moved to the end value: 900 to 700, and 10 to 100.
TEST(FindKeyRow, RowsAndEnds) {
    xyztable_rec t = Hydro();
    TableLookupState st;
    const struct {
        long double x;
        bool clamp;
        int row;
        long double xAfter;
    } cases[] = {
        {100, false, 1, 100}, {150, false, 1, 150}, {200, false, 2, 200}, {699, false, 3, 699},
        {700, false, 3, 700}, {700, true, 4, 700},  {900, false, 3, 900}, {900, true, 4, 700},
        {10, false, 1, 10},   {10, true, 1, 100},
    };
    for (const auto& c : cases) {
        long double x = c.x;
        EXPECT_EQ(FindKeyRow(x, t.Values, 2, true, c.clamp, 1, st), c.row) << double(c.x);
        EXPECT_EQ(x, c.xAfter) << double(c.x);
    }
    long double x = 1;
    // A column or layer beyond the table gives -1.
    EXPECT_EQ(FindKeyRow(x, t.Values, 9, true, false, 1, st), -1);
    EXPECT_EQ(FindKeyRow(x, t.Values, 1, true, false, 7, st), -1);
}

// Arguments are (x, X1, Y1, X2, Y2). Equal X values return Y1 instead of dividing by zero. Keys
// outside the points extrapolate on the same line, so 3 gives 30 and 0 gives 0. The points may
// come in either order.
TEST(LinInterp, InterpolatesAndExtrapolates) {
    EXPECT_EQ(LinInterp(5, 2, 7, 2, 9), 7);  // X1 = X2 gives Y1
    EXPECT_EQ(LinInterp(1.5L, 1, 10, 2, 20), 15);
    EXPECT_EQ(LinInterp(3, 1, 10, 2, 20), 30);
    EXPECT_EQ(LinInterp(0, 1, 10, 2, 20), 0);
    EXPECT_EQ(LinInterp(1.5L, 2, 20, 1, 10), 15);
}

// Differences up to 1e-5 count as equal: 5e-6 apart passes '=' and fails the strict '>' and '<',
// while 2e-5 apart does the reverse. '=>' and '=<' act as '>=' and '<='. Any other operator text,
// such as '<>', '==' or an empty string, gives false.
TEST(CompareValues, ToleranceOfOneHundredThousandth) {
    const struct {
        const char* op;
        long double a, b;
        bool expected;
    } cases[] = {
        {"=", 1.0L, 1.0L + 5e-6L, true},   {"=", 1.0L, 1.0L + 2e-5L, false},
        {">", 1.0L + 5e-6L, 1.0L, false},  {">", 1.0L + 2e-5L, 1.0L, true},   {">", 1.0L, 1.0L + 2e-5L, false},
        {"<", 1.0L, 1.0L + 5e-6L, false},  {"<", 1.0L, 1.0L + 2e-5L, true},   {"<", 1.0L + 2e-5L, 1.0L, false},
        {">=", 1.0L, 1.0L + 5e-6L, true},  {">=", 1.0L, 1.0L + 2e-5L, false}, {">=", 2.0L, 1.0L, true},
        {"=>", 1.0L, 1.0L + 5e-6L, true},  {"=>", 1.0L, 1.0L + 2e-5L, false},
        {"<=", 1.0L + 5e-6L, 1.0L, true},  {"<=", 1.0L + 2e-5L, 1.0L, false}, {"<=", 1.0L, 2.0L, true},
        {"=<", 1.0L + 5e-6L, 1.0L, true},  {"=<", 1.0L + 2e-5L, 1.0L, false},
        {"<>", 1.0L, 2.0L, false},         {"", 1.0L, 1.0L, false},           {"==", 1.0L, 1.0L, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareValues(c.op, c.a, c.b), c.expected) << c.op << " " << double(c.a) << " " << double(c.b);
}

}  // namespace

// A prepared lookup gives bit for bit what GetTableValue gives for the same
// names, over keys inside and beyond the rows and layer keys on, between and
// beyond the layers; names that do not make a plain lookup are not prepared.
TEST(PreparedTableValue, SameAsGetTableValue) {
    // Every result and key pair is tried with layer keys on, between, beyond and missing from the
    // headings, with and without clamp. GetTableValue runs with report off, and the prepared
    // lookup must match its return and value exactly and never set TableRangeExceeded.
    const xyztable_rec tables[] = {Hydro(), Ullage(), CrossCurves(), Uneven()};
    struct Names {
        int table;
        std::string result, key;
    } names[] = {{0, "DISP", "DRAFT"}, {0, "KMT", "DISP"}, {1, "VOLUME", "ULLAGE"}, {2, "15", "DISP"},
                 {2, "30", "DISP"},    {3, "DISP", "DRAFT"}};
    const std::string layers[] = {"-1", "1", "0", "0.25", "-3", "7", ""};
    const long double keys[] = {-5, 0, 1, 1.5, 2, 2.25, 2.75, 3, 3.25, 4, 9, 150, 333, 1000, 2500, 3100};
    for (const Names& n : names)
        for (const std::string& layer : layers)
            for (bool clamp : {false, true}) {
                const xyztable_rec& t = tables[n.table];
                const PreparedLookup p = PrepareTableValue(t, n.result, n.key, layer, clamp);
                for (long double x : keys) {
                    SCOPED_TRACE(n.result + " by " + n.key + " layer '" + layer + "' key " + std::to_string(double(x)));
                    TableLookupState a, b;
                    RecordingSink sink;
                    a.Messages = &sink;
                    long double va = -1, vb = -1;
                    const bool oka = GetTableValue(t, n.result, n.key, layer, x, va, clamp, false, a);
                    // An empty layer key or 'ANY' style name on a multi-layer table is such a
                    // case: GetTableValue sends a message, so the case stops here.
                    if (!p.Valid) {
                        // Only a lookup that needed a message or a fallback layer is left to GetTableValue.
                        EXPECT_TRUE(!sink.messages.empty() || !oka);
                        continue;
                    }
                    const bool okb = GetPreparedTableValue(t, p, x, vb, b);
                    EXPECT_EQ(oka, okb);
                    EXPECT_EQ(va, vb);
                    EXPECT_FALSE(b.TableRangeExceeded);
                }
            }
    EXPECT_FALSE(PrepareTableValue(Hydro(), "NOPE", "DRAFT", "1", false).Valid);
    EXPECT_FALSE(PrepareTableValue(Hydro(), "DISP", "MAX", "1", false).Valid);
    EXPECT_FALSE(PrepareTableValue(Hydro(), "AVG", "DRAFT", "1", false).Valid);
}
