/*
 * Tests the logic behind the cargo code, deadweight constant, environment option and voyage info
 * dialogs, plus number parsing under a decimal-comma locale. Each dialog copies the caller's list
 * into a working list at Activate. Add, Update and Delete change only that copy and ask questions
 * through a RecordingSink, whose queued answers settle duplicate and unknown names. Ok alone
 * writes back to the list and to a file. The environment option tests call LoadEnvOptions,
 * ZoneStep and StoreEnvOptions in the order the dialog uses them.
 */
#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "TestSupport.h"
#include "app/forms/CargoCodeDialog.h"
#include "app/forms/DwcDialog.h"
#include "app/forms/EnvOptionsDialog.h"
#include "app/forms/VoyageInfoDialog.h"
#include "model/CodeFiles.h"
#include "model/ConfigFile.h"
#include "model/UnitSettings.h"

using namespace kv;

namespace {

// Pads the name with blanks on both sides, so the tests can check that the dialog trims it; the
// length given shows up in Codes.
CargoCodeFields Fields(const std::string& code, Extended length) {
    CargoCodeFields f;
    f.Code = code;
    f.Name = "  " + code + " name  ";
    f.Remark = "remark";
    f.Length = length;
    f.Color = 0x00FF00;
    f.TextColor = 0;
    return f;
}

// Formats each record as "CODE/length" with the length cut to int; for example, the default record
// gives "BOX/10".
std::vector<std::string> Codes(const std::vector<cargocode_rec>& list) {
    std::vector<std::string> v;
    for (const auto& r : list) v.push_back(r.Code.str() + "/" + std::to_string(int(r.Length)));
    return v;
}

}  // namespace

// Each step runs on the working list of a dialog activated with BOX (length 10).
TEST(CargoCodeDialog, AddUpdateDeleteRules) {
    enum Op { Add, Update, Delete };
    struct Case {
        const char* name;
        Op op;
        std::string code;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> expected;
        size_t questions;
        CodeDialogFocus focus;
    };
    // Cancel on a question returns focus to the Name field and leaves the working list as it was.
    // A blank code on Update changes nothing and asks nothing, and padding around the code is
    // trimmed before lookup.
    const Case cases[] = {
        {"add new", Add, " PIPE ", {}, {"BOX/10", "PIPE/3"}, 0, CodeDialogFocus::None},
        {"add existing, OK overwrites", Add, "BOX", {MsgAnswer::Ok}, {"BOX/3"}, 1, CodeDialogFocus::None},
        {"add existing, Cancel", Add, "BOX", {MsgAnswer::Cancel}, {"BOX/10"}, 1, CodeDialogFocus::Name},
        {"update existing", Update, "BOX ", {}, {"BOX/3"}, 0, CodeDialogFocus::None},
        {"update unknown, OK adds", Update, "COIL", {MsgAnswer::Ok}, {"BOX/10", "COIL/3"}, 1, CodeDialogFocus::None},
        {"update unknown, Cancel", Update, "COIL", {MsgAnswer::Cancel}, {"BOX/10"}, 1, CodeDialogFocus::Name},
        {"update empty code", Update, "  ", {}, {"BOX/10"}, 0, CodeDialogFocus::None},
        {"delete", Delete, "BOX", {}, {}, 0, CodeDialogFocus::None},
        {"delete unknown", Delete, "COIL", {}, {"BOX/10"}, 0, CodeDialogFocus::None},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh list and dialog, so no case sees another's edits.
        std::vector<cargocode_rec> list = {DefaultCargoCode()};
        CargoCodeDialog dlg;
        dlg.Activate(list);
        RecordingSink sink;
        sink.answers = c.answers;
        CodeDialogFocus focus = CodeDialogFocus::None;
        if (c.op == Add) focus = dlg.Add(Fields(c.code, 3), sink);
        if (c.op == Update) focus = dlg.Update(Fields(c.code, 3), sink);
        if (c.op == Delete) dlg.Delete(c.code);
        EXPECT_EQ(Codes(dlg.Working()), c.expected) << c.name;
        EXPECT_EQ(sink.questions.size(), c.questions) << c.name;
        EXPECT_EQ(focus, c.focus) << c.name;
        // The caller's list must stay unchanged, because only Ok copies the working list back.
        EXPECT_EQ(Codes(list), std::vector<std::string>{"BOX/10"}) << c.name << ": list changed before OK";
    }
}

TEST(CargoCodeDialog, QuestionsTrimmedFieldsAndOk) {
    kvtest::TempDir dir;
    std::vector<cargocode_rec> list = {DefaultCargoCode()};
    CargoCodeDialog dlg;
    dlg.Activate(list);
    // Answers Cancel, so neither question below changes anything and PIPE later lands at index 1.
    RecordingSink sink(MsgAnswer::Cancel);
    dlg.Add(Fields("BOX", 1), sink);
    dlg.Update(Fields("NONE", 1), sink);
    ASSERT_EQ(sink.questions.size(), 2u);
    EXPECT_EQ(sink.questions[0], "Duplicate cargo code [BOX] exists, do you want overwrite information?");
    EXPECT_EQ(sink.questions[1], "Can not find [NONE] code, do you want overwrite information?");

    CargoCodeFields f = Fields("PIPE", 12);
    f.Name = std::string(30, 'N');
    dlg.Add(f, sink);
    // A 30-character name is cut to 25.
    EXPECT_EQ(dlg.Working()[1].CodeName.str(), std::string(25, 'N'));
    EXPECT_EQ(dlg.Working()[1].Color, 0x00FF00);
    dlg.Ok(list, dir.file("Cargo.code"));
    EXPECT_EQ(Codes(list), (std::vector<std::string>{"BOX/10", "PIPE/12"}));
    // The expected size is 4 bytes plus 408 per code, for the two codes.
    EXPECT_EQ(kvtest::ReadBytes(dir.file("Cargo.code")).size(), 4u + 2u * 408u);

    // Activation again keeps the selection and shows that code.
    dlg.Select(1);
    // Activating again keeps the index chosen by Select and shows that code.
    dlg.Activate(list);
    EXPECT_EQ(dlg.Shown().Code, "PIPE");
}

TEST(DwcDialog, GridShowsDisplayUnitsAndTotals) {
    KvState s = kvtest::MakeShipState();
    // With LBP 100, midship lies at 50 m, so an LCG of 60 is shown as 10.000 and 40 as -10.000.
    s.ShipInfo.LongRefMidship = 1;  // positions shown from midship (LBP 100)
    s.Config.WeightUnit = 1;        // long tons
    RefreshUnits(s.Config, s.Units);
    dwcinfo_rec set;
    set.DwcName.set("DEP");
    set.DwcLoads.resize(3);
    set.DwcLoads[0].Weight = 100;
    set.DwcLoads[0].LCG = 60;
    set.DwcLoads[0].VCG = 10;
    set.DwcLoads[1].Weight = 300;
    set.DwcLoads[1].LCG = 40;
    set.DwcLoads[1].VCG = 6;
    set.DwcLoads[1].FSMValue = 50;
    s.DwcList.push_back(set);

    DwcDialog dlg(s.ShipInfo, s.Units, kvtest::ConstantNames(s));
    dlg.Activate(s.DwcList);
    EXPECT_EQ(dlg.ListedNames(), std::vector<std::string>{"DEP"});
    EXPECT_EQ(dlg.Code(), "DEP");
    EXPECT_EQ(dlg.Headings()[2], "Weight\n\r[Lt]");
    EXPECT_EQ(dlg.Headings()[6], "FSM\n\r[Lt-m]");
    // 100 t in long tons is 100 / 1.016 ≈ 98.42.
    EXPECT_EQ(dlg.Rows()[0][DwcWeight], "98.42");
    EXPECT_EQ(dlg.Rows()[0][DwcLCG], "10.000");
    EXPECT_EQ(dlg.Rows()[1][DwcLCG], "-10.000");
    // An empty item is shown as 0.000, not as -50 from midship.
    EXPECT_EQ(dlg.Rows()[2][DwcLCG], "0.000");  // an empty item stays 0
    auto total = dlg.TotalRow();
    // 400 t ≈ 393.68 Lt. LCG (100·60 + 300·40) / 400 = 45, shown as -5. VCG (1000 + 1800) / 400 =
    // 7. FSM 50 t-m ≈ 49.21 Lt-m.
    EXPECT_EQ(total[DwcWeight], "393.68");
    EXPECT_EQ(total[DwcLCG], "-5.000");
    EXPECT_EQ(total[DwcVCG], "7.000");
    EXPECT_EQ(total[DwcFSM], "49.21");

    // Text that is not a number is refused, and the cell keeps its old value.
    EXPECT_FALSE(dlg.SetCell(0, DwcWeight, "abc"));
    EXPECT_EQ(dlg.Rows()[0][DwcWeight], "98.42");
    EXPECT_TRUE(dlg.SetCell(2, DwcWeight, "0"));
    // 295.26 Lt is about 300 t at +10, which balances the 300 t at -10, so the total LCG comes to
    // 0.
    EXPECT_TRUE(dlg.SetCell(0, DwcWeight, "295.26"));
    EXPECT_EQ(dlg.TotalRow()[DwcLCG], "0.000");
}

// The grid's pop-up menu: Copy gives the selected cells as shown, Paste
// types a block of cells in from a grid cell; only the value cells of the
// item rows take them, each through the cell check, and the closing row
// follows.
TEST(DwcDialog, CopyAndPasteThroughTheCellCheck) {
    KvState s = kvtest::MakeShipState();
    dwcinfo_rec set;
    set.DwcName.set("DEP");
    set.DwcLoads.resize(3);
    set.DwcLoads[0].Weight = 100;
    set.DwcLoads[0].VCG = 10;
    s.DwcList.push_back(set);
    DwcDialog dlg(s.ShipInfo, s.Units, kvtest::ConstantNames(s));
    dlg.Activate(s.DwcList);
    // Grid columns count the fixed columns before the value columns, so a value index is offset by
    // GridFixedColumns.
    const int weightCol = DwcDialog::GridFixedColumns + DwcWeight;
    const GridData g = dlg.Grid();
    const size_t items = dlg.Rows().size();
    ASSERT_GE(items, 3u);
    // One heading row, one row per item, then the total row.
    ASSERT_EQ(g.Cells.size(), 1 + items + 1);
    EXPECT_EQ(g.Cells[0][size_t(weightCol)], "Weight\n[" + s.Units.UnitNames[UnitWeight] + "]");
    EXPECT_EQ(g.Cells.back()[1], "CONSTANT TOTAL");
    EXPECT_TRUE(g.Style(1, size_t(weightCol)).Editable);
    EXPECT_FALSE(g.Style(1, 1).Editable);
    EXPECT_FALSE(g.Style(items + 1, size_t(weightCol)).Editable);

    // Copies the weight and LCG cells of item rows 1 and 2. Cells are joined by a tab and rows by
    // CRLF, with no CRLF after the last row.
    EXPECT_EQ(dlg.Copy({1, weightCol, 2, weightCol + 1}), "100.00\t0.000\r\n0.00\t0.000");

    // Weight and LCG of items 2 and 3; "x" is no number and is refused.
    EXPECT_EQ(dlg.Paste(2, weightCol, "50\t1.5\r\n25\tx\r\n"), 3);
    EXPECT_EQ(dlg.Rows()[1][DwcWeight], "50");
    EXPECT_EQ(dlg.Rows()[1][DwcLCG], "1.5");
    EXPECT_EQ(dlg.Rows()[2][DwcWeight], "25");
    EXPECT_EQ(dlg.Rows()[2][DwcLCG], "0.000");
    // 100 + 50 + 25 = 175.
    EXPECT_EQ(dlg.TotalRow()[DwcWeight], "175.00");
    // A block over the names and below the last item: only its value cells
    // of item rows are taken.
    EXPECT_EQ(dlg.Paste(int(items), 1, "NAME\t60\r\nNAME\t70"), 1);
    EXPECT_EQ(dlg.Rows()[items - 1][DwcWeight], "60");
    EXPECT_EQ(dlg.Grid().Cells[items][1], kvtest::ConstantNames(s)[items - 1]);
    EXPECT_EQ(dlg.Grid().Cells[items + 1][1], "CONSTANT TOTAL");
    // The heading row takes no cells.
    EXPECT_EQ(dlg.Paste(0, weightCol, "5"), 0) << "the heading row";
}

TEST(DwcDialog, AddUpdateDeleteRulesKeepUserInput) {
    enum Op { Add, Update, Delete };
    struct Case {
        const char* name;
        Op op;
        std::string setName;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> expected;  // listed names after the step
        size_t questions;
    };
    // "USER INPUT" stays first in the working list and is never listed. Adding, updating or
    // deleting that name changes nothing and asks nothing. An empty name is accepted and listed.
    const Case cases[] = {
        {"add new", Add, " ARR ", {}, {"DEP", "ARR"}, 0},
        {"add empty name", Add, "", {}, {"DEP", ""}, 0},
        {"add existing, OK", Add, "DEP", {MsgAnswer::Ok}, {"DEP"}, 1},
        {"add existing, Cancel", Add, "DEP", {MsgAnswer::Cancel}, {"DEP"}, 1},
        {"update unknown, OK adds", Update, "ARR", {MsgAnswer::Ok}, {"DEP", "ARR"}, 1},
        {"update unknown, Cancel", Update, "ARR", {MsgAnswer::Cancel}, {"DEP"}, 1},
        {"delete", Delete, "DEP", {}, {}, 0},
        {"add USER INPUT", Add, "USER INPUT", {MsgAnswer::Ok}, {"DEP"}, 0},
        {"update USER INPUT", Update, "USER INPUT", {MsgAnswer::Ok}, {"DEP"}, 0},
        {"delete USER INPUT", Delete, "USER INPUT", {}, {"DEP"}, 0},
    };
    for (const Case& c : cases) {
        KvState s = kvtest::MakeShipState();
        dwcinfo_rec set;
        set.DwcName.set("DEP");
        set.DwcLoads.resize(3);
        s.DwcList.push_back(set);
        DwcDialog dlg(s.ShipInfo, s.Units, kvtest::ConstantNames(s));
        dlg.Activate(s.DwcList);
        RecordingSink sink;
        sink.answers = c.answers;
        if (c.op == Add) dlg.Add(c.setName, "memo", sink);
        if (c.op == Update) dlg.Update(c.setName, "memo", sink);
        if (c.op == Delete) dlg.Delete(c.setName);
        EXPECT_EQ(dlg.ListedNames(), c.expected) << c.name;
        EXPECT_EQ(sink.questions.size(), c.questions) << c.name;
        ASSERT_FALSE(dlg.Working().empty()) << c.name;
        EXPECT_EQ(dlg.Working()[0].DwcName.str(), "USER INPUT") << c.name;
        // The caller's list keeps its two entries, since only Ok writes back.
        EXPECT_EQ(s.DwcList.size(), 2u) << c.name << ": list changed before OK";
    }
}

TEST(DwcDialog, UpdateTakesTheGridBackToInternalUnits) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    s.ShipInfo.LongRefMidship = 1;
    s.Config.LengthUnit = 1;  // feet
    RefreshUnits(s.Config, s.Units);
    dwcinfo_rec set;
    set.DwcName.set("DEP");
    set.DwcLoads.resize(3);
    set.DwcLoads[1].MomentMode = 1;
    s.DwcList.push_back(set);
    DwcDialog dlg(s.ShipInfo, s.Units, kvtest::ConstantNames(s));
    dlg.Activate(s.DwcList);
    ASSERT_TRUE(dlg.SetCell(1, DwcWeight, "20"));
    // 32.80839895 ft is 10 m, which with LBP 100 measured from midship is stored as an LCG of 60
    // m.
    ASSERT_TRUE(dlg.SetCell(1, DwcLCG, "32.80839895"));  // 10 m forward of midship
    // 65.6167979 t-ft is 20 t-m.
    ASSERT_TRUE(dlg.SetCell(1, DwcFSM, "65.6167979"));
    RecordingSink sink;
    dlg.Update("DEP", " new memo ", sink);
    dlg.Ok(s.DwcList, dir.file("dwc.code"));
    const loadinfo_rec& l = s.DwcList[1].DwcLoads[1];
    EXPECT_NEAR(double(l.Weight), 20, 1e-9);
    EXPECT_NEAR(double(l.LCG), 60, 1e-6);
    EXPECT_NEAR(double(l.FSMValue), 20, 1e-6);
    EXPECT_EQ(l.MomentMode, 1);
    // The memo's padding is trimmed when stored.
    EXPECT_EQ(s.DwcList[1].DwcRemark.str(), "new memo");
    // The expected size fits 4 bytes, one set of 267 bytes and three loads of 136 bytes.
    EXPECT_EQ(kvtest::ReadBytes(dir.file("dwc.code")).size(), 4u + 267u + 3u * 136u);
}

TEST(EnvOptions, RangeResets) {
    struct Case {
        const char* name;
        Extended (*check)(Extended, int32_t);
        Extended in;
        int32_t sign;
        Extended out;
    };
    // An out-of-range value is reset rather than clamped. By stern with sign 1: -6 and +1 both
    // become -5, while -3 stays. By head with sign 1: 2 and -0.1 become 1. A sign of -1 mirrors
    // both ranges.
    const Case cases[] = {
        {"stern -6", CheckByStern, -6, 1, -5},   {"stern -3", CheckByStern, -3, 1, -3},
        {"stern +1", CheckByStern, 1, 1, -5},    {"stern, sign -1", CheckByStern, 3, -1, 3},
        {"stern, sign -1, 6", CheckByStern, 6, -1, 5},
        {"head 2", CheckByHead, 2, 1, 1},        {"head 0.5", CheckByHead, 0.5L, 1, 0.5L},
        {"head -0.1", CheckByHead, -0.1L, 1, 1}, {"head, sign -1", CheckByHead, 0.5L, -1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(c.in, c.sign), c.out) << c.name;
    // Sea density is clamped to 0.5 to 1.5.
    EXPECT_EQ(ClampSeaDensity(1.6L), 1.5L);
    EXPECT_EQ(ClampSeaDensity(0.2L), 0.5L);
    EXPECT_EQ(ClampSeaDensity(1.025L), 1.025L);
}

TEST(EnvOptions, ZoneStepAndOk) {
    KvState s = kvtest::MakeShipState();
    s.ShipInfo.LightWeight = 5000;
    s.ShipInfo.DesignDisplacement = 20000;
    xyztable_rec& t = s.ShipInfo.ShipTables.Tables[LoadLineTableSlot];
    t.Resize(3, 1, 2);
    t.ColHeads[1].set("FB");
    t.ColHeads[2].set("DRAFT");
    t.ColHeads[3].set("DWT");
    t.LayerHeads[1].set("SUMMER");
    t.LayerHeads[2].set("WINTER");
    t.Values[1][1][1] = 3.1L;
    t.Values[1][2][1] = 9.5L;
    t.Values[1][3][1] = 12000;
    t.Values[2][2][1] = 9.3L;
    t.Values[2][3][1] = 11500;
    EXPECT_EQ(ZoneNames(s.ShipInfo), (std::vector<std::string>{"SUMMER", "WINTER"}));

    s.Config.LoadLineIndex = 1;
    s.Config.Limits[LimMaxDraft] = 8;
    s.Config.Limits[LimTrimLimitStern] = -2;
    s.Config.MaxFontSize = 8;
    ZoneInfo zone;
    EnvOptionsFields f = LoadEnvOptions(s.Config, s.Units, s.ShipInfo, zone);
    // Load line index 1 picks WINTER: draft 9.3, DWT 11500, and displacement = light weight 5000 +
    // 11500 = 16500.
    EXPECT_EQ(zone.Draft, "9.300");
    EXPECT_EQ(f.MaxDraft, 8);  // opening the dialog keeps the stored "Maximum draft"
    EXPECT_EQ(zone.Displacement, "16500.0");
    EXPECT_EQ(zone.Deadweight, "11500.0");
    EXPECT_EQ(f.ByStern, -2);
    EXPECT_EQ(f.MaxFontSize, "8");

    // For a zone outside the table, no draft is shown and the maximum displacement falls back to
    // DesignDisplacement.
    f.Zone = 5;  // a page the table does not have
    ZoneInfo none = ZoneStep(s.ShipInfo, s.Units, f);
    EXPECT_FALSE(none.DraftShown);
    EXPECT_EQ(none.MaxDisplacement, 20000);
    f.Zone = 0;
    zone = ZoneStep(s.ShipInfo, s.Units, f);
    EXPECT_EQ(zone.Freeboard, "3.100");

    // A text that is not an integer stores nothing.
    f.SeaDensity = 1.01L;
    f.ContViewWidth = "wide";
    double maxDisp = 0;
    // A bad integer text returns an error and stores nothing, so sea density and load line index
    // keep their old values.
    std::string err = StoreEnvOptions(f, zone, s.ShipInfo, s.Config, s.Units, s.LoadData, maxDisp);
    EXPECT_EQ(err, "'wide' is not a valid integer value");
    EXPECT_EQ(s.Config.SeaDensity, 1.025L);
    EXPECT_EQ(s.Config.LoadLineIndex, 1);

    f.ContViewWidth = "800";
    f.LengthUnit = 1;
    f.DensityChoice = 1;
    f.StowageFactorUnit = 2;
    err = StoreEnvOptions(f, zone, s.ShipInfo, s.Config, s.Units, s.LoadData, maxDisp);
    EXPECT_EQ(err, "");
    // The density goes to both Config and LoadData. The zone index becomes LoadLineIndex, and the
    // zone's 9.5 m draft becomes MaxDraft.
    EXPECT_EQ(s.Config.SeaDensity, 1.01L);
    EXPECT_EQ(s.LoadData.SeaDensity, 1.01L);
    EXPECT_EQ(s.Config.LoadLineIndex, 0);
    EXPECT_EQ(s.Config.ContViewWidth, 800);
    EXPECT_EQ(s.Config.DensityUnit, 3);
    EXPECT_EQ(s.Config.MaxDraft(), 9.5);
    EXPECT_EQ(s.Config.TrimLimitStern(), -2);
    // SUMMER gives 5000 + 12000 = 17000.
    EXPECT_EQ(maxDisp, 17000);
    EXPECT_EQ(s.Units.UnitNames[UnitLength], "ft");

    // Long tons change the texts, not the maximum displacement in tonnes.
    s.Config.WeightUnit = 1;
    RefreshUnits(s.Config, s.Units);
    f.Zone = 1;
    zone = ZoneStep(s.ShipInfo, s.Units, f);
    // 16500 / 1.016 ≈ 16239.4 Lt and 11500 / 1.016 ≈ 11318.4 Lt.
    EXPECT_EQ(zone.Displacement, "16239.4");
    EXPECT_EQ(zone.Deadweight, "11318.4");
    EXPECT_EQ(zone.MaxDisplacement, 16500);
}

// Opening the dialog and pressing OK without a change keeps every stored
// warning limit: the load line's draft goes into "Maximum draft" only when a
// zone is chosen.
TEST(EnvOptions, OpeningAndOkWithoutAChangeKeepsTheStoredLimits) {
    KvState s = kvtest::MakeShipState();
    xyztable_rec& t = s.ShipInfo.ShipTables.Tables[LoadLineTableSlot];
    t.Resize(2, 1, 1);
    t.ColHeads[1].set("DRAFT");
    t.ColHeads[2].set("DWT");
    t.LayerHeads[1].set("SUMMER");
    t.Values[1][1][1] = 9.9L;
    t.Values[1][2][1] = 12000;
    s.Config.Limits[LimMaxDraft] = 8.5;
    s.Config.Limits[LimMinDraftFwd] = 3.5;
    s.Config.ContViewWidth = 640;
    const config_rec before = s.Config;
    ZoneInfo zone;
    EnvOptionsFields f = LoadEnvOptions(s.Config, s.Units, s.ShipInfo, zone);
    EXPECT_EQ(zone.Draft, "9.900");
    EXPECT_EQ(f.MaxDraft, 8.5L);
    double maxDisp = 0;
    ASSERT_EQ(StoreEnvOptions(f, zone, s.ShipInfo, s.Config, s.Units, s.LoadData, maxDisp), "");
    EXPECT_EQ(s.Config.Limits, before.Limits);
    // Load followed by Store without a change must encode the configuration to the same bytes.
    EXPECT_EQ(EncodeConfig(s.Config), EncodeConfig(before));

    // Choosing the zone puts its draft there.
    f.Zone = 0;
    zone = ZoneStep(s.ShipInfo, s.Units, f);
    // ZoneStep writes the zone's draft into the fields it is given, replacing the stored 8.5.
    EXPECT_EQ(f.MaxDraft, 9.9L);
}

TEST(VoyageInfo, StoreCutsToTheFields) {
    loaddata_rec d;
    VoyageInfoFields f{std::string(60, 'N'), "From", "To", "By", "Date", std::string(300, 'R'), std::string(200, 'D')};
    // Store cuts each text to its field's length: 50 for the voyage number, 255 for remarks and
    // 150 for the description.
    StoreVoyageInfo(d, f);
    VoyageInfoFields back = LoadVoyageInfo(d);
    EXPECT_EQ(back.VoyageNo, std::string(50, 'N'));
    EXPECT_EQ(back.Remarks, std::string(255, 'R'));
    EXPECT_EQ(back.Desc, std::string(150, 'D'));
    EXPECT_EQ(back.From, "From");
    EXPECT_EQ(back.Date, "Date");
}

// OK marks the condition modified only when a stored text changes; a text
// cut to the same stored value is no change.
TEST(VoyageInfo, OkMarksTheConditionModifiedOnlyOnAChange) {
    loaddata_rec d;
    StoreVoyageInfo(d, {std::string(50, 'N'), "A", "B", "C", "D", "R", "X"});
    bool modified = false;
    VoyageInfoFields same = LoadVoyageInfo(d);
    same.VoyageNo += "cut off";  // beyond the 50 characters of the field
    // Text past the 50 characters is cut, which leaves the stored value unchanged, so this is no
    // change.
    EXPECT_FALSE(VoyageInfoOk(d, modified, same));
    EXPECT_FALSE(modified);
    VoyageInfoFields other = LoadVoyageInfo(d);
    other.To = "ROTTERDAM";
    EXPECT_TRUE(VoyageInfoOk(d, modified, other));
    EXPECT_TRUE(modified);
    EXPECT_EQ(d.VoyageTo.str(), "ROTTERDAM");
}

// The user's locale never reaches the dialogs' numbers: under a decimal-comma
// locale "12.5" is still twelve and a half, and values are shown with a point.
TEST(DialogNumbers, IgnoreADecimalCommaLocale) {
    kvtest::DecimalCommaLocale comma;
    // The test is skipped rather than failed when the locale cannot be switched.
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale could be set up";

    KvState s = kvtest::MakeShipState();
    dwcinfo_rec set;
    set.DwcName.set("DEP");
    set.DwcLoads.resize(3);
    s.DwcList.push_back(set);
    DwcDialog dlg(s.ShipInfo, s.Units, kvtest::ConstantNames(s));
    dlg.Activate(s.DwcList);
    EXPECT_EQ(dlg.Rows()[0][DwcWeight], "0.00");
    ASSERT_TRUE(dlg.SetCell(0, DwcWeight, "12.5"));
    ASSERT_TRUE(dlg.SetCell(0, DwcVCG, "7.25"));
    // Text holding two numbers is refused.
    EXPECT_FALSE(dlg.SetCell(1, DwcWeight, "1 2"));  // two numbers are none
    EXPECT_EQ(dlg.TotalRow()[DwcWeight], "12.50");
    EXPECT_EQ(dlg.TotalRow()[DwcVCG], "7.250");
    RecordingSink sink;
    dlg.Update("DEP", "", sink);
    // The working list holds "USER INPUT" and then the updated DEP.
    ASSERT_EQ(dlg.Working().size(), 2u);
    EXPECT_EQ(dlg.Working()[1].DwcLoads[0].Weight, 12.5L);
    EXPECT_EQ(dlg.Working()[1].DwcLoads[0].VCG, 7.25L);

    // The load line's draft goes into "Maximum draft" as shown, with its decimals.
    xyztable_rec& t = s.ShipInfo.ShipTables.Tables[LoadLineTableSlot];
    t.Resize(1, 1, 1);
    t.ColHeads[1].set("DRAFT");
    t.LayerHeads[1].set("SUMMER");
    t.Values[1][1][1] = 9.25L;
    EnvOptionsFields f;
    f.Zone = 0;
    // A default field set with zone 0 is enough for ZoneStep to write the draft into MaxDraft.
    const ZoneInfo zone = ZoneStep(s.ShipInfo, s.Units, f);
    EXPECT_EQ(zone.Draft, "9.250");
    EXPECT_EQ(f.MaxDraft, 9.25L);
    // Integer fields: a sign, blanks; nothing else.
    f.MaxFontSize = " +12 ";
    f.ContViewWidth = "800";
    f.ContViewHeight = "6,5";
    double maxDisp = 0;
    EXPECT_EQ(StoreEnvOptions(f, zone, s.ShipInfo, s.Config, s.Units, s.LoadData, maxDisp),
              "'6,5' is not a valid integer value");
    f.ContViewHeight = "-600";
    EXPECT_EQ(StoreEnvOptions(f, zone, s.ShipInfo, s.Config, s.Units, s.LoadData, maxDisp), "");
    EXPECT_EQ(s.Config.MaxFontSize, 12);
    EXPECT_EQ(s.Config.ContViewHeight, -600);
}
