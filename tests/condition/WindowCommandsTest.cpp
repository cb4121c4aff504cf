/*
 * Checks the window's command table and view settings against a ship state. The tests cover menu
 * captions and shortcuts, which toolbar bars, buttons and items a ship's options show, which items
 * stay disabled or run their bound action, how enabled and checked states follow the context, how
 * a calculator program is found on a search path, and how loaded view settings get defaults. Each
 * command test builds a KvState, derives WindowFeatures from it with FeaturesForShip, and hands
 * both by address to a CommandContext, so both must outlive every query made through it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "TestSupport.h"
#include "app/window/Commands.h"
#include "app/window/ViewSettings.h"

using namespace kv;

namespace {

// Builds a default state with only the listed option slots given Enabled = 1; an empty list
// returns the default state unchanged.
KvState StateWithOptions(std::initializer_list<int> options) {
    KvState s;
    for (int o : options) s.ShipInfo.Options[size_t(o)].Enabled = 1;
    return s;
}

// A context over the state and the window's features for it (kept by the caller).
CommandContext Context(const KvState& s, const WindowFeatures& features) {
    CommandContext c;
    c.State = &s;
    c.Features = &features;
    return c;
}

// Writes a small shell script to the path and sets its permissions: the owner gets read, write and
// execute when executable is true, and only read and write otherwise, so a search for executables
// must pass it over.
void MakeExecutable(const std::string& path, bool executable) {
    // The temporary stream is destroyed at the end of this statement, so the file is closed and
    // exists before its permissions change.
    std::ofstream(path) << "#!/bin/sh\n";
    namespace fs = std::filesystem;
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

// Menus come in a fixed order, and each listed command must sit in its menu with exactly this
// caption and shortcut, an empty shortcut meaning none. The loop over the whole table then
// requires unique ids, unique non-empty shortcuts and a caption on every command.
TEST(WindowCommands, CaptionsAndShortcutsOfTheMenus) {
    const CommandTable table;
    EXPECT_EQ(table.Menus(), (std::vector<std::string>{"File", "Edit", "View", "Tools", "Container", "Option", "Help"}));
    struct Case {
        const char* id;
        const char* menu;
        const char* caption;
        const char* shortcut;
    };
    const Case cases[] = {
        {"FileNew", "File", "New Condition", "Ctrl+N"},
        {"FileOpen", "File", "Open Condition...", "Ctrl+O"},
        {"FileSave", "File", "Save Condition...", "Ctrl+S"},
        {"FileSaveAs", "File", "Save Condition As ...", ""},
        {"FileOpenApproved", "File", "Open Approved Condition...", "Ctrl+Shift+A"},
        {"EditUndo", "Edit", "Undo", "Ctrl+Z"},
        {"EditRedo", "Edit", "Redo", "Ctrl+Shift+Z"},
        {"EditSelectAll", "Edit", "Select All", "Ctrl+A"},
        {"EditDelete", "Edit", "Delete", "Del"},
        {"ViewGrain", "View", "Grain Stabiltiy", ""},
        {"ViewHydroTable", "View", "Hydrostatic Table", ""},
        {"OptionMassAdjacent", "Option", "Adjacent Holds", ""},
        {"HelpTestReport", "Help", "TestReport...", "Ctrl+F12"},
        {"HelpHelp", "Help", "Help...", "F1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Command* cmd = table.Find(c.id);
        // ASSERT ends this test before a null result from Find could be dereferenced below.
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->Menu, c.menu);
        EXPECT_EQ(cmd->Caption, c.caption);
        EXPECT_EQ(cmd->Shortcut, c.shortcut);
    }
    // Find is dereferenced unchecked here because the loop above already asserted that this id
    // exists.
    EXPECT_EQ(table.Find("ViewHydroTable")->Submenu, "Tables");

    std::set<std::string> ids, keys;
    for (const Command& c : table.All()) {
        // std::set::insert returns false in second when the key was already present, which flags a
        // repeated id.
        EXPECT_TRUE(ids.insert(c.Id).second) << "id twice: " << c.Id;
        // Commands without a shortcut are skipped so that their many empty shortcuts are not
        // counted as repeats.
        if (!c.Shortcut.empty()) {
            EXPECT_TRUE(keys.insert(c.Shortcut).second) << "shortcut twice: " << c.Shortcut;
        }
        EXPECT_FALSE(c.Caption.empty()) << c.Id;
    }
}

// Toolbar buttons are looked up in the table by bar name, in bar order; a button shows its
// ToolCaption when it has one and the menu caption otherwise. The second half checks which bars a
// ship's options switch on.
TEST(WindowCommands, ToolBarsTakeTheirButtonsFromTheTable) {
    const CommandTable table;
    auto captions = [&](const std::string& bar) {
        std::vector<std::string> v;
        for (const Command* c : table.ToolBarCommands(bar)) v.push_back(c->ToolCaption.empty() ? c->Caption : c->ToolCaption);
        return v;
    };
    EXPECT_EQ(captions("file"),
              (std::vector<std::string>{"New Condition", "Open Condition...", "Save Condition...", "Print...", "Exit"}));
    EXPECT_EQ(captions("edit"), (std::vector<std::string>{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete"}));
    EXPECT_EQ(captions("view"), (std::vector<std::string>{"Vessel's Information", "Status", "Stability", "Strength"}));

    // With no options enabled the voyage bar still shows; each bar in the loop appears only when
    // its own option is enabled.
    const WindowFeatures none = FeaturesForShip(StateWithOptions({}));
    EXPECT_TRUE(ToolBarVisible("voyage", none));
    // The correction bar is listed twice because either option 8 or option 9, on its own, shows
    // it.
    for (auto [bar, option] : {std::pair{"step", 5}, std::pair{"online", 4}, std::pair{"correction", 8},
                               std::pair{"correction", 9}}) {
        SCOPED_TRACE(bar);
        EXPECT_FALSE(ToolBarVisible(bar, none));
        EXPECT_TRUE(ToolBarVisible(bar, FeaturesForShip(StateWithOptions({option}))));
    }
}

// Option -1 marks an item visible with every option off. Any other item must be hidden with all
// options off and visible with just its option on; the four ids sharing option 10 switch together.
TEST(WindowCommands, ShipOptionsShowTheirItems) {
    const CommandTable table;
    struct Case {
        const char* id;
        int option;  // -1: always visible
    };
    const Case cases[] = {{"FileImportEdi", 10},   {"FileExportEdi", 10},     {"ContainerSearch", 10},
                          {"OptionContainerCode", 10}, {"ViewGrain", 1},       {"ViewFlooding", 2},
                          {"ToolsSequence", 5},     {"OptionTweenDeck", 11},   {"OptionMassNone", 0},
                          {"OptionMassGraph", 0},   {"FileOpen", -1},         {"ViewLongitudinal", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const KvState off = StateWithOptions({});
        const WindowFeatures offFeatures = FeaturesForShip(off);
        EXPECT_EQ(table.IsVisible(c.id, Context(off, offFeatures)), c.option < 0);
        // An always-visible item has no option to switch, so the second check is skipped.
        if (c.option < 0) continue;
        const KvState on = StateWithOptions({c.option});
        const WindowFeatures onFeatures = FeaturesForShip(on);
        EXPECT_TRUE(table.IsVisible(c.id, Context(on, onFeatures)));
    }
    // The service items only in service mode; the centre-of-gravity mode never.
    KvState s;
    // The default state has ServiceMode off, so the service item is hidden here.
    const WindowFeatures normal = FeaturesForShip(s);
    EXPECT_FALSE(table.IsVisible("HelpTestReport", Context(s, normal)));
    s.ServiceMode = true;
    const WindowFeatures service = FeaturesForShip(s);
    EXPECT_TRUE(table.IsVisible("HelpTestReport", Context(s, service)));
    EXPECT_TRUE(table.IsVisible("HelpAssignApproved", Context(s, service)));
    EXPECT_FALSE(table.IsVisible("OptionCGManual", Context(s, service)));
}

// Every command gets a counting action, and the context reports everything the window can: undo,
// redo, an active grid, a calculator path, service mode and most options. Even so, the first list
// stays disabled and Run returns false without calling its action, while the second list is
// enabled and runs.
TEST(WindowCommands, ItemsOfWorkNotDoneYetStayDisabledAndDoNotRun) {
    CommandTable table;
    KvState s = StateWithOptions({0, 1, 2, 4, 5, 10, 11});
    s.ServiceMode = true;
    const WindowFeatures features = FeaturesForShip(s);
    CommandContext ctx = Context(s, features);
    ctx.CanUndo = ctx.CanRedo = ctx.GridActive = true;
    ctx.Calculator = "/usr/bin/xcalc";
    int ran = 0;
    // Bind attaches the action by id; the counter shows that Run calls it only for enabled items.
    for (const Command& c : table.All()) table.Bind(c.Id, [&ran] { ++ran; });
    for (const char* id : {"FilePrint", "FilePrinterSetup", "FileOpenApproved", "ToolsBalance", "ToolsSequence", "ToolsDraftSurvey", "HelpTestReport",
                           "HelpAssignApproved"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(table.IsEnabled(id, ctx));
        EXPECT_FALSE(table.Run(id, ctx));
    }
    // A count of zero shows that Run refused all eight disabled items before reaching their
    // actions.
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(table.Run("FileOpen", ctx));
    EXPECT_EQ(ran, 1);
    // The container, EDI and calculation dialogs exist: their items run on
    // a ship with containers and tween deck panels.
    for (const char* id : {"FileImportEdi", "FileExportEdi", "ContainerSearch", "ContainerImdgConflict",
                           "ContainerSegregation", "OptionTweenDeck", "OptionContainerCode", "FileVoyageInfo",
                           "ViewShipInfo", "ViewWarningAlarm", "ViewHydroTable", "ToolsPropeller", "ToolsVisibility",
                           "ToolsAirDraft", "OptionMassGraph", "OptionCargoCode", "OptionDwc", "OptionEnvironment",
                           "HelpAbout"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(table.IsEnabled(id, ctx));
        EXPECT_TRUE(table.Run(id, ctx));
    }
    // One run of FileOpen plus the 19 ids of the loop gives 20.
    EXPECT_EQ(ran, 20);
    // Binding an id the table does not have throws std::out_of_range instead of being ignored.
    EXPECT_THROW(table.Bind("NoSuchCommand", [] {}), std::out_of_range);
}

TEST(WindowCommands, EnabledAndCheckedFollowTheState) {
    const CommandTable table;
    KvState s = StateWithOptions({0});
    const WindowFeatures features = FeaturesForShip(s);
    CommandContext ctx = Context(s, features);
    // Undo, redo and the clipboard follow what the window reports.
    EXPECT_FALSE(table.IsEnabled("EditUndo", ctx));
    EXPECT_FALSE(table.IsEnabled("EditCopy", ctx));
    ctx.CanUndo = true;
    ctx.GridActive = true;
    EXPECT_TRUE(table.IsEnabled("EditUndo", ctx));
    EXPECT_FALSE(table.IsEnabled("EditRedo", ctx));
    EXPECT_TRUE(table.IsEnabled("EditCopy", ctx));
    EXPECT_TRUE(table.IsEnabled("EditSelectAll", ctx));
    // "Delete" discharges the bay view's selection: only on the container page.
    EXPECT_FALSE(table.IsEnabled("EditDelete", ctx));
    ctx.ContainerPage = true;
    EXPECT_TRUE(table.IsEnabled("EditDelete", ctx));
    ctx.ContainerPage = false;

    // Delete discharges the bale items selected in the plan, on the bale
    // cargo tab only.
    EXPECT_FALSE(table.IsEnabled("EditDelete", ctx));
    ctx.ActiveGroup = 0;
    EXPECT_FALSE(table.IsEnabled("EditDelete", ctx));
    // With ActiveGroup 0 and two bale items selected, Delete is enabled.
    ctx.BaleSelected = 2;
    EXPECT_TRUE(table.IsEnabled("EditDelete", ctx));
    // Group 2 is another tab, so the same selection no longer enables Delete.
    ctx.ActiveGroup = 2;
    EXPECT_FALSE(table.IsEnabled("EditDelete", ctx));

    // The calculator only when one was found.
    EXPECT_FALSE(table.IsEnabled("ToolsCalculator", ctx));
    ctx.Calculator = "/usr/bin/galculator";
    EXPECT_TRUE(table.IsEnabled("ToolsCalculator", ctx));

    // The voyage condition and the hold mass check mode are radio items.
    s.LoadData.VoyageCond = 1;
    EXPECT_TRUE(table.IsChecked("OptionHarbour", ctx));
    EXPECT_FALSE(table.IsChecked("OptionSeaGoing", ctx));
    // HoldMassCheckMode 2 checks the adjacent-holds item and unchecks the one-hold item.
    s.Calc.HoldMassCheckMode = 2;
    EXPECT_TRUE(table.IsChecked("OptionMassAdjacent", ctx));
    EXPECT_FALSE(table.IsChecked("OptionMassOneHold", ctx));

    // The hold mass check takes a choice with cargo on board and no hold in ballast.
    EXPECT_FALSE(table.IsEnabled("OptionMassOneHold", ctx));
    s.CalcData.Summaries[2].Weight = 1500;  // load group 1, cargo
    EXPECT_TRUE(table.IsEnabled("OptionMassOneHold", ctx));
    // A hold in ballast disables the choice again even with cargo on board.
    s.Calc.AnyBallastHold = true;
    EXPECT_FALSE(table.IsEnabled("OptionMassOneHold", ctx));
}

// FindCalculator takes a colon-separated search path and returns the full path of the first name
// on its own list that is found there as an executable, or an empty string when none is.
TEST(WindowCommands, CalculatorIsFoundOnlyAsAnExecutableOnThePath) {
    kvtest::TempDir a, b;
    EXPECT_EQ(FindCalculator(a.path() + ":" + b.path()), "");
    MakeExecutable(b.file("xcalc"), true);
    // kcalc lacks execute permission and is skipped, so the executable in the second directory is
    // found.
    MakeExecutable(a.file("kcalc"), false);  // not executable: skipped
    EXPECT_EQ(FindCalculator(a.path() + ":" + b.path()), b.file("xcalc"));
    // The first of the list wins over a later one found earlier on the path.
    MakeExecutable(b.file("galculator"), true);
    MakeExecutable(b.file("gnome-calculator"), true);
    // The empty entry between the two colons does not stop the search.
    EXPECT_EQ(FindCalculator(a.path() + "::" + b.path()), b.file("gnome-calculator"));
    // An empty search path finds nothing.
    EXPECT_EQ(FindCalculator(""), "");
}

// UseSoundViewSettings replaces zero or out-of-range view settings with defaults and returns true
// only if it changed something. Set values in range stay, including zero colours, when other
// colours of their group are set.
TEST(ViewSettings, ZeroOrOutOfRangeSettingsGetDefaultsOthersStay) {
    config_rec zero;  // as a missing file reads
    EXPECT_TRUE(UseSoundViewSettings(zero));
    EXPECT_EQ(zero.BayViewScale, DefaultBayViewScale);
    for (const font_rec& f : zero.Fonts) EXPECT_EQ(f.Size, DefaultFontSize);
    EXPECT_EQ(zero.MaxFontSize, DefaultMaxFontSize);
    EXPECT_EQ(zero.ContViewWidth, DefaultContViewWidth);
    EXPECT_EQ(zero.ContViewHeight, DefaultContViewHeight);
    EXPECT_EQ(zero.SeaColor, DefaultSeaColor);
    EXPECT_EQ(zero.SkyColor, DefaultSkyColor);
    // In the all-zero record every tank colour gets a non-zero default.
    for (int32_t c : zero.TankColors) EXPECT_NE(c, 0);
    EXPECT_FALSE(UseSoundViewSettings(zero)) << "usable settings are left alone";

    config_rec set;
    set.BayViewScale = 1.5f;
    set.Fonts[0].Size = 11;
    set.Fonts[1].Size = 500;  // out of range
    set.Fonts[2].Size = 8;
    set.MaxFontSize = 14;
    set.ContViewWidth = 1600;
    set.ContViewHeight = 50;  // out of range
    set.SeaColor = 0;         // black sea under a white sky is a choice
    set.SkyColor = 0xFFFFFF;
    // With one tank colour set, the zeros beside it are kept as given, unlike in the all-zero
    // record.
    set.TankColors = {0, 0, 0, 0, 0, 0xFF};
    // SeaDensity is no view setting and must pass through unchanged.
    set.SeaDensity = 1.02L;
    // True because font size 500 and height 50 were replaced.
    EXPECT_TRUE(UseSoundViewSettings(set));
    EXPECT_EQ(set.BayViewScale, 1.5f);
    EXPECT_EQ(set.Fonts[0].Size, 11);
    EXPECT_EQ(set.Fonts[1].Size, DefaultFontSize);
    EXPECT_EQ(set.Fonts[2].Size, 8);
    EXPECT_EQ(set.MaxFontSize, 14);
    EXPECT_EQ(set.ContViewWidth, 1600);
    EXPECT_EQ(set.ContViewHeight, DefaultContViewHeight);
    // A zero sea colour stays when the sky colour is set; in the all-zero record both got
    // defaults.
    EXPECT_EQ(set.SeaColor, 0);
    EXPECT_EQ(set.TankColors[5], 0xFF);
    EXPECT_EQ(set.TankColors[0], 0);
    EXPECT_EQ(set.SeaDensity, 1.02L);

    // Zero, negative, too small, too large and NaN scales all fall back to the default; NaN fails
    // every comparison, so it is caught only by a range test that rejects it.
    for (float bad : {0.f, -1.f, 0.05f, 11.f, std::numeric_limits<float>::quiet_NaN()}) {
        config_rec c;
        c.BayViewScale = bad;
        UseSoundViewSettings(c);
        EXPECT_EQ(c.BayViewScale, DefaultBayViewScale) << bad;
    }
}
