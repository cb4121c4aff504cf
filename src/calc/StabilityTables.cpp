/*
 * Builds the stability page's criteria rows and lever table as text data. FillCriteria creates the
 * fifteen rows and shows each one by its ship option (kRowOption). It fills the actual and
 * allowable values through set and setAllow, which also keep the unrounded numbers in parallel
 * arrays. It then judges each shown row with JudgeCriterionRow, or marks every row out of range
 * after a table excursion, and stores the rows, the StabilityOK flag and the weather note in
 * state.Calc. CriteriaColumnWidths and CriteriaRowHeight size the grid, and LeverTable lays the KN
 * and GZ values against the heel angles named in the KN table's headings.
 */
#include "calc/StabilityTables.h"

#include <algorithm>
#include <cmath>

#include "calc/Judgeable.h"
#include "calc/StabProc.h"
#include "calc/WindProc.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

// A value that is not a number shows as such ("NAN", "INF") and fails its
// row: it is never shown, nor judged, as 0.
std::string Shown3(Extended v) { return FormatFloat("0.000", v); }

// Reads a shown text back as a number, 0 when it does not parse; JudgeCriterionRow uses it to tell
// whether two texts read alike.
Extended ReadBack(const std::string& text) {
    Extended v = 0;
    TryTextToFloat(text, v);
    return v;
}

// Ship option that shows each row (0: always shown).
constexpr int kRowOption[CriteriaRowCount + 1] = {0, 0, 0, 0, 0, 0, 0, 0, 6, 7, 14, 15, 16, 17, 18, 18};

// Indexed by row number; entry 0 is unused, as in kRowOption and kRowSign.
const char* const kRowName[CriteriaRowCount + 1] = {
    "",
    "Flooding Angle         ",
    "Area under GZ to 30deg ",
    "Area under GZ to 40deg ",
    "Area between 30 and 40.",
    "Maximum GZ             ",
    "Max. GZ at an angle    ",
    "GoM                    ",
    "IMO weather criterion  ",
    "Allowable Min. GoM(Int)",
    "Allowable Max. KG (Int)",
    "Allowable Min. GoM(Dam)",
    "Allowable Max. KG (Dam)",
    "IMO Residual freeboard ",
    "Theta0                 ",
    "Immersion of deck edge",
};
// Rows 1 and 15 have no sign and never get an allowable, so FillCriteria never judges them.
const char* const kRowSign[CriteriaRowCount + 1] = {"",  "",  ">", ">", ">", ">", ">", ">",
                                                     ">", ">", "<", ">", "<", "<", "<", ""};

}  // namespace

const std::array<std::string, 6>& CriteriaHeader() {
    static const std::array<std::string, 6> h{"2008 IS CODE CRITERIA", "ACTUAL", "", "ALLOW", "UNIT", "JUDGE"};
    return h;
}

std::array<int, 6> CriteriaColumnWidths(int gridWidth) {
    static const int parts[6] = {60, 20, 10, 20, 20, 30};
    std::array<int, 6> w{};
    // The parts add up to 160, so a width of 800 gives 300, 100, 50, 100, 100 and 150; the long
    // long product cannot overflow for large widths.
    for (int i = 0; i < 6; ++i) w[size_t(i)] = int(static_cast<long long>(gridWidth) * parts[i] / 160);
    return w;
}

int CriteriaRowHeight(int gridHeight, const std::vector<stabcriterion_rec>& rows) {
    // The header row plus every row in the list, less the hidden ones: with 3 hidden and a height
    // of 260, 13 slots of 20.
    int visible = CriteriaRowCount + 1;
    for (const stabcriterion_rec& r : rows)
        if (!r.Shown) --visible;
    return visible > 0 ? gridHeight / visible : 0;
}

void FillCriteria(KvState& state) {
    // The wind-table layer is only looked up when option 17 (row 13) is on; otherwise an empty
    // layer is passed.
    FillCriteria(state, state.ShipInfo.OptionOn(17) ? WindHeelLayerKey(state) : std::string());
}

void FillCriteria(KvState& state, const std::string& windHeelLayer) {
    calcdata_rec& c = state.CalcData;
    const stabsummary_rec& st = c.Stab;
    const shipinfo_rec& ship = state.ShipInfo;
    const Extended L = state.Units.Length();
    const std::string lu = state.Units.UnitNames[UnitLength];

    // rows[i - 1] holds row i; hidden rows keep an empty Name and Sign.
    std::vector<stabcriterion_rec> rows(CriteriaRowCount);
    for (int i = 1; i <= CriteriaRowCount; ++i) {
        stabcriterion_rec& r = rows[size_t(i) - 1];
        r.Row = i;
        r.Shown = kRowOption[i] == 0 || ship.OptionOn(kRowOption[i]);
        if (r.Shown) {
            r.Name = kRowName[i];
            r.Sign = kRowSign[i];
        }
    }
    // The values themselves, in display units, for the judgement.
    std::array<Extended, CriteriaRowCount + 1> actualValue{}, allowValue{};
    auto set = [&](int row, Extended actual, const std::string& unit) {
        stabcriterion_rec& r = rows[size_t(row) - 1];
        actualValue[size_t(row)] = actual;
        r.Actual = Shown3(actual);
        r.Unit = unit;
    };
    auto setAllow = [&](int row, Extended allow) {
        allowValue[size_t(row)] = allow;
        rows[size_t(row) - 1].Allow = Shown3(allow);
    };

    set(1, st.FloodAngle, "deg");
    set(2, st.Area30 * L, lu + "-rad");
    // The allowables are fixed values scaled by the length unit factor L, the same factor as the
    // actual values, so both are compared in display units.
    setAllow(2, Extended(0.055f) * L);
    set(3, st.Area40 * L, lu + "-rad");
    setAllow(3, Extended(0.09f) * L);
    set(4, st.Area30to40 * L, lu + "-rad");
    setAllow(4, Extended(0.03f) * L);
    set(5, st.GZ30 * L, lu);
    setAllow(5, Extended(0.20f) * L);
    set(6, st.MaxGZAngle, "deg");
    setAllow(6, 25);
    set(7, st.GoM * L, lu);
    setAllow(7, Extended(0.15f) * L);
    // Rows whose option is off stay empty and are not judged, but the tables
    // of rows 13 to 15 are read all the same: an excursion beyond them puts
    // every row out of range, shown or hidden. A hidden row shows no message.
    const bool hiddenLookups = !rows[12].Shown || !rows[14].Shown;
    if (hiddenLookups) {
        MessageSink* messages = state.Tables.Messages;
        state.Tables.Messages = nullptr;
        if (!rows[12].Shown) WindHeelAngleOnLayer(state, c.Displacement, windHeelLayer);
        if (!rows[14].Shown) DeckImmersionAngle(state, c.DisplacementSW, c.Trim, c.Heel);
        state.Tables.Messages = messages;
    }
    // Weather criterion: |AreaB / AreaA|, 0 when AreaA is 0; with sign ">" and allowable 1, a
    // ratio below 1 fails.
    if (rows[7].Shown) {
        set(8, c.AreaA != 0 ? std::fabs(c.AreaB / c.AreaA) : 0, "");
        setAllow(8, 1);
    }
    // Codes 7 and 15 compare GoM against a minimum; codes 14 and 16 compare VCG against a maximum
    // KG, which is why their rows carry "<".
    const int limitRows[4][2] = {{9, 7}, {10, 14}, {11, 15}, {12, 16}};  // row, its GMLimitValue code
    for (const auto& [row, code] : limitRows) {
        if (!rows[size_t(row) - 1].Shown) continue;
        set(row, (code == 7 || code == 15 ? st.GoM : c.VCG) * L, lu);
        setAllow(row, GMLimitValue(state, code, c.DisplacementSW, c.Trim) * L);
    }
    if (rows[12].Shown) {
        set(13, WindHeelAngleOnLayer(state, c.Displacement, windHeelLayer), "deg");
        setAllow(13, WindHeelLimit(ship, c.DraftMean));
    }
    if (rows[14].Shown) {
        const Extended deckEdge = DeckImmersionAngle(state, c.DisplacementSW, c.Trim, c.Heel);
        set(15, deckEdge, "deg");
        // Example: a deck edge at 25 deg gives 20 and an allowable of 16; one at 15 deg gives 12.
        const Extended limit = 0.8L * deckEdge;
        set(14, c.Theta0, "deg");
        setAllow(14, limit >= 16 ? Extended(16) : limit);
    }

    // Option 21 suppresses the out-of-range verdict, but StabilityRangeExceeded below still
    // records the excursion.
    const bool outOfRange = state.Tables.TableRangeExceeded && !ship.OptionOn(21);
    bool ok = true;
    for (stabcriterion_rec& r : rows) {
        // This applies to hidden rows too, so they are also red and count against ok.
        if (outOfRange) {
            r.Judge = "OUT OF RANGE";
            r.Red = true;
            ok = false;
            continue;
        }
        r.Red = false;
        r.Judge.clear();
        // Hidden rows and rows without an allowable (1 and 15) keep an empty judgement and are not
        // red.
        if (r.Allow.empty() || !r.Shown) continue;
        if (JudgeCriterionRow(r, actualValue[size_t(r.Row)], allowValue[size_t(r.Row)])) ok = false;
    }
    state.Calc.StabilityCriteria = std::move(rows);
    state.Calc.StabilityRangeExceeded = state.Tables.TableRangeExceeded;
    // A pass also needs Judgeable on the calculation data.
    state.Calc.JudgementFlags[StabilityOK] = ok && Judgeable(state, c);
    std::vector<std::string>& notes = state.Calc.CriteriaMessages;
    notes.clear();
    if (ship.OptionOn(6)) {
        const std::string line = WeatherRangeLine(state.Calc.WeatherOutOfRange);
        if (!line.empty()) notes.push_back(line);
    }
}

bool JudgeCriterionRow(stabcriterion_rec& r, Extended actual, Extended allow) {
    // A value that is no number fails its row; it is never judged as 0.
    const bool numbers = std::isfinite(actual) && std::isfinite(allow);
    // With ">" the row fails when the allowable exceeds the actual value; any other sign fails it
    // when the allowable is below the actual value.
    const bool fails = !numbers || (r.Sign == ">" ? allow > actual : allow < actual);
    r.Judge = fails ? "NOT OK" : "OK";
    r.Red = fails;
    // A failing value never reads as its limit: more decimals on both until
    // they differ.
    for (int decimals = 4; fails && numbers && decimals <= 9 && ReadBack(r.Actual) == ReadBack(r.Allow); ++decimals) {
        // Example: 0.1502 against 0.1504 both read "0.150", so four decimals give "0.1502" and
        // "0.1504" and the loop stops.
        const std::string format = "0." + std::string(size_t(decimals), '0');
        r.Actual = FormatFloat(format, actual);
        r.Allow = FormatFloat(format, allow);
    }
    return fails;
}

GridData LeverTable(const KvState& state) {
    const stabsummary_rec& st = state.CalcData.Stab;
    const xyztable_rec& kn = state.ShipInfo.ShipTables.KNTable();
    // The first KN column is the key, so n heel angles remain; the grid has n + 2 columns: the
    // heading, 0 deg and the n angles.
    const int n = std::max(0, kn.ColCount - 1);
    const Extended L = state.Units.Length();
    GridData grid;
    auto& t = grid.Cells;
    t.assign(3, std::vector<std::string>(size_t(n) + 2));
    t[0][0] = "Angle";
    // "GaZ" is used when the cross curves are given about a nonzero KG.
    t[1][0] = state.ShipInfo.CrossCurveKG == 0 ? "KN" : "GaZ";
    t[2][0] = "GoZ";
    for (int i = 0; i <= n; ++i) {
        if (i == 0) {
            t[0][1] = "0";
        } else {
            Extended a = 0;
            // Angle i comes from heading i + 1; a heading that does not parse shows 0.0.
            TryTextToFloat(kn.ColHeads[size_t(i) + 1].str(), a);
            t[0][size_t(i) + 1] = FormatFloat("0.0", a);
        }
        // Columns beyond the computed lists show 0.
        const Extended k = size_t(i) < st.KNValues.size() ? st.KNValues[size_t(i)] : 0;
        const Extended g = size_t(i) < st.GZValues.size() ? st.GZValues[size_t(i)] : 0;
        t[1][size_t(i) + 1] = FormatFloat("0.000", k * L);
        t[2][size_t(i) + 1] = FormatFloat("0.000", g * L);
    }
    return grid;
}

}  // namespace kv
