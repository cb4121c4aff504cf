/*
 * Builds the fixed table of the window's commands and answers questions about it by id. The
 * constructor fills the list through a Builder, which copies the current menu and submenu and any
 * pending separator into each item it adds, so the order of the Add calls is the menu order. The
 * rule helpers return lambdas that read a CommandContext only when asked. Find scans the list by
 * id, and IsVisible, IsEnabled, IsChecked and Run all go through it. Run does nothing until Bind
 * has attached an action, and FindCalculator searches a PATH value for a desktop calculator.
 */
#include "app/window/Commands.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <utility>

#include <unistd.h>

namespace kv {

namespace {

// Shown when the window's features for the ship include it.
CommandRule Feature(bool WindowFeatures::*feature) {
    // Captures a pointer to a bool member of WindowFeatures; with no Features in the context, the
    // item is hidden.
    return [feature](const CommandContext& c) { return c.Features && c.Features->*feature; };
}

// "Check Cargo Mass" takes a choice only while a hold may be judged (no hold
// carries ballast) and cargo is loaded.
bool CargoMassCheckable(const CommandContext& c) {
    return c.State && !c.State->Calc.AnyBallastHold && c.State->CalcData.Summaries[2].Weight > 0;
}

CommandRule HoldMassMode(int mode) {
    // Without a state, no mode counts as checked.
    return [mode](const CommandContext& c) { return c.State && c.State->Calc.HoldMassCheckMode == mode; };
}

CommandRule Voyage(int cond) {
    return [cond](const CommandContext& c) { return c.State && c.State->LoadData.VoyageCond == cond; };
}

// Holds a reference to the table's list; setting menu or submenu affects every item added after it
// until it is changed again.
struct Builder {
    std::vector<Command>& list;
    std::string menu, submenu;
    bool separator = false;

    Command& Add(std::string id, std::string caption, std::string shortcut = {}) {
        Command c;
        c.Id = std::move(id);
        c.Menu = menu;
        c.Submenu = submenu;
        c.Caption = std::move(caption);
        c.Shortcut = std::move(shortcut);
        c.SeparatorBefore = separator;
        // The pending separator goes to exactly one item, the next one added.
        separator = false;
        list.push_back(std::move(c));
        // The reference points into the vector and is good only until the next push_back, so
        // callers set its fields at once.
        return list.back();
    }
    // An item whose work this program does not do yet: present, disabled.
    Command& Later(std::string id, std::string caption, std::string shortcut = {}) {
        Command& c = Add(std::move(id), std::move(caption), std::move(shortcut));
        c.NotAvailable = true;
        return c;
    }
    void Separator() { separator = true; }
};

}  // namespace

CommandTable::CommandTable() {
    // commands_ starts empty, so the table holds exactly the items added below, in this order.
    Builder b{commands_, {}, {}};
    const CommandRule gridActive = [](const CommandContext& c) { return c.GridActive; };

    b.menu = "File";
    b.Add("FileVoyageInfo", "Voyage Information...");
    b.Separator();
    // Setting ToolBar on the returned item also places it on that tool bar; ToolBarCommands
    // collects the items by this name in table order.
    b.Add("FileNew", "New Condition", "Ctrl+N").ToolBar = "file";
    b.Add("FileOpen", "Open Condition...", "Ctrl+O").ToolBar = "file";
    b.Add("FileSave", "Save Condition...", "Ctrl+S").ToolBar = "file";
    b.Add("FileSaveAs", "Save Condition As ...");
    b.Separator();
    // Ctrl+A belongs to Select All.
    b.Later("FileOpenApproved", "Open Approved Condition...", "Ctrl+Shift+A");
    b.Separator();
    b.Add("FileImportEdi", "Import EDI file...").Visible = Feature(&WindowFeatures::EdiItems);
    b.Add("FileExportEdi", "Export EDI file...").Visible = Feature(&WindowFeatures::EdiItems);
    b.Separator();
    b.Later("FilePrint", "Print...").ToolBar = "file";
    b.Later("FilePrinterSetup", "Printer Setup...");
    b.Separator();
    b.Add("FileExit", "Exit").ToolBar = "file";

    b.menu = "Edit";
    // Undo is held by reference, and all its fields are set before the next Add can move the
    // vector.
    Command& undo = b.Add("EditUndo", "Undo", "Ctrl+Z");
    undo.ToolBar = "edit";
    undo.Enabled = [](const CommandContext& c) { return c.CanUndo; };
    Command& redo = b.Add("EditRedo", "Redo", "Ctrl+Shift+Z");
    redo.ToolBar = "edit";
    redo.Enabled = [](const CommandContext& c) { return c.CanRedo; };
    b.Separator();
    for (auto [id, caption, key] : {std::tuple{"EditCut", "Cut", "Ctrl+X"}, std::tuple{"EditCopy", "Copy", "Ctrl+C"},
                                    std::tuple{"EditPaste", "Paste", "Ctrl+V"}}) {
        Command& c = b.Add(id, caption, key);
        c.ToolBar = "edit";
        c.Enabled = gridActive;
    }
    b.Add("EditSelectAll", "Select All", "Ctrl+A").Enabled = gridActive;
    b.Separator();
    Command& del = b.Add("EditDelete", "Delete", "Del");
    del.ToolBar = "edit";
    // Discharges what is selected on the input tab shown: the containers of
    // the bay view, the bale cargo items of the plan.
    del.Enabled = [](const CommandContext& c) {
        // On the container page Delete is always enabled; elsewhere only in group 0 with at least
        // one bale item selected.
        if (c.ContainerPage) return true;
        if (c.ActiveGroup == 0) return c.BaleSelected > 0;
        return false;
    };

    b.menu = "View";
    b.Add("ViewShipInfo", "Vessel's Information").ToolBar = "view";
    b.Add("ViewWarningAlarm", "Warning Alarm Check");
    // The submenu is set for one item and cleared right after it, so later items return to the top
    // level of View.
    b.submenu = "Tables";
    b.Add("ViewHydroTable", "Hydrostatic Table");
    b.submenu.clear();
    b.Separator();
    Command& status = b.Add("ViewVesselStatus", "Vessel Status");
    status.ToolBar = "view";
    status.ToolCaption = "Status";
    Command& intact = b.Add("ViewIntact", "Intact Stability");
    intact.ToolBar = "view";
    intact.ToolCaption = "Stability";
    b.Add("ViewGrain", "Grain Stabiltiy").Visible = Feature(&WindowFeatures::GrainItem);
    Command& strength = b.Add("ViewLongitudinal", "Longitudinal Strength");
    strength.ToolBar = "view";
    strength.ToolCaption = "Strength";
    b.Add("ViewFlooding", "Hold Flooding").Visible = Feature(&WindowFeatures::HoldFloodingItem);

    b.menu = "Tools";
    b.Add("ToolsCalculator", "Calculator").Enabled = [](const CommandContext& c) { return !c.Calculator.empty(); };
    b.Separator();
    b.Later("ToolsBalance", "Balance...");
    b.Later("ToolsSequence", "Load/Unload Sequence...").Visible = Feature(&WindowFeatures::LoadUnloadSequence);
    b.Later("ToolsDraftSurvey", "Draft Survey...");
    b.Separator();
    b.Add("ToolsPropeller", "Propeller Immersion...");
    b.Add("ToolsVisibility", "Visibility Information...");
    b.Add("ToolsAirDraft", "Air Draft Information...");

    b.menu = "Container";
    for (auto [id, caption] : {std::pair{"ContainerSearch", "Search Container..."},
                               std::pair{"ContainerImdgConflict", "Check IMDG Conflict..."},
                               std::pair{"ContainerSegregation", "IMDG Segregation rule..."}})
        b.Add(id, caption).Visible = Feature(&WindowFeatures::ContainerMenu);

    b.menu = "Option";
    b.submenu = "Voyage Condition";
    // The two voyage items form a radio pair, each checked when LoadData.VoyageCond equals its
    // condition.
    for (auto [id, caption, cond] : {std::tuple{"OptionSeaGoing", "Sea Going", int(ConditionSea)},
                                     std::tuple{"OptionHarbour", "Harbour", int(ConditionPort)}}) {
        Command& c = b.Add(id, caption);
        c.Checkable = true;
        c.RadioGroup = "voyage";
        c.Checked = Voyage(cond);
    }
    // The centre-of-gravity mode is not offered in the menu.
    b.submenu = "C.G. Calculation";
    b.Later("OptionCGAuto", "Automatic Calculation").Visible = Feature(&WindowFeatures::CGCalculation);
    b.Later("OptionCGManual", "Manual Input").Visible = Feature(&WindowFeatures::CGCalculation);
    b.submenu = "Check Cargo Mass";
    // Each mode item is shown by the CheckCargoMass feature, enabled while CargoMassCheckable
    // holds, and checked when Calc.HoldMassCheckMode equals 0, 1 or 2.
    for (auto [id, caption, mode] : {std::tuple{"OptionMassNone", "None", 0}, std::tuple{"OptionMassOneHold", "One Hold", 1},
                                     std::tuple{"OptionMassAdjacent", "Adjacent Holds", 2}}) {
        Command& c = b.Add(id, caption);
        c.Checkable = true;
        c.RadioGroup = "cargomass";
        c.Checked = HoldMassMode(mode);
        c.Visible = Feature(&WindowFeatures::CheckCargoMass);
        c.Enabled = CargoMassCheckable;
    }
    b.Separator();
    b.Add("OptionMassGraph", "Cargo Mass Graph").Visible = Feature(&WindowFeatures::CheckCargoMass);
    // Clearing the submenu returns the next items to the Option menu itself.
    b.submenu.clear();
    b.Separator();
    b.Add("OptionCargoCode", "Cargo Code Setting...");
    b.Add("OptionDwc", "Deadweight Constant Setting...");
    b.Separator();
    b.Add("OptionTweenDeck", "Tween Deck Setting...").Visible = Feature(&WindowFeatures::TweenDeckSetting);
    b.Add("OptionContainerCode", "Container Code Setting...").Visible = Feature(&WindowFeatures::ContainerCodeSetting);
    b.Separator();
    b.Add("OptionEnvironment", "Environment Options...");

    b.menu = "Help";
    b.Add("HelpAbout", "About Korvanel...");
    b.Later("HelpTestReport", "TestReport...", "Ctrl+F12").Visible = Feature(&WindowFeatures::TestReport);
    b.Later("HelpAssignApproved", "Assign Approved Condition").Visible = Feature(&WindowFeatures::AssignApprovedCondition);
    b.Separator();
    b.Add("HelpHelp", "Help...", "F1");
}

const Command* CommandTable::Find(const std::string& id) const {
    // A linear scan; the first command with the id is returned.
    for (const Command& c : commands_)
        if (c.Id == id) return &c;
    return nullptr;
}

void CommandTable::Bind(const std::string& id, std::function<void()> action) {
    for (Command& c : commands_)
        if (c.Id == id) {
            c.Action = std::move(action);
            return;
        }
    // Binding an id that is not in the table throws rather than passing silently.
    throw std::out_of_range("no command '" + id + "'");
}

bool CommandTable::IsVisible(const std::string& id, const CommandContext& ctx) const {
    const Command* c = Find(id);
    // An unknown id is never visible; an empty Visible rule counts as always visible.
    return c && (!c->Visible || c->Visible(ctx));
}

bool CommandTable::IsEnabled(const std::string& id, const CommandContext& ctx) const {
    const Command* c = Find(id);
    // NotAvailable overrides any Enabled rule, so items added with Later stay disabled.
    return c && !c->NotAvailable && (!c->Enabled || c->Enabled(ctx));
}

bool CommandTable::IsChecked(const std::string& id, const CommandContext& ctx) const {
    const Command* c = Find(id);
    // Both Checkable and a Checked rule are needed; an empty rule reads as unchecked.
    return c && c->Checkable && c->Checked && c->Checked(ctx);
}

bool CommandTable::Run(const std::string& id, const CommandContext& ctx) const {
    const Command* c = Find(id);
    // A command with no bound action, or one that is hidden or disabled, returns false without
    // running.
    if (!c || !c->Action || !IsVisible(id, ctx) || !IsEnabled(id, ctx)) return false;
    c->Action();
    return true;
}

std::vector<std::string> CommandTable::Menus() const {
    std::vector<std::string> menus;
    for (const Command& c : commands_)
        if (menus.empty() || menus.back() != c.Menu) menus.push_back(c.Menu);
    return menus;
}

std::vector<const Command*> CommandTable::ToolBarCommands(const std::string& toolBar) const {
    std::vector<const Command*> r;
    for (const Command& c : commands_)
        if (c.ToolBar == toolBar) r.push_back(&c);
    return r;
}

bool ToolBarVisible(const std::string& toolBar, const WindowFeatures& f) {
    if (toolBar == "step") return f.StepToolBar;
    if (toolBar == "online") return f.OnlineToolBar;
    if (toolBar == "correction") return f.CorrectionToolBar;
    // Any other name, including "voyage" and the command tool bars, is visible.
    return true;
}

std::string FindCalculator(const std::string& pathValue) {
    namespace fs = std::filesystem;
    // Programs are tried in this order, with the whole PATH scanned for each, so gnome-calculator
    // in any folder wins over kcalc in an earlier one.
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        size_t start = 0;
        // Using <= lets the entry after the last colon be read: "/usr/bin:" yields "/usr/bin" and
        // then an empty entry, after which start passes the size and the loop ends.
        while (start <= pathValue.size()) {
            size_t end = pathValue.find(':', start);
            if (end == std::string::npos) end = pathValue.size();
            const std::string dir = pathValue.substr(start, end - start);
            // start moves on before the empty-entry check, so the continue below cannot loop on
            // the same entry.
            start = end + 1;
            if (dir.empty()) continue;  // an empty entry would mean the working folder: never trusted here
            const fs::path candidate = fs::path(dir) / program;
            std::error_code ec;
            // The error_code overload makes a missing or unreadable folder count as not found
            // instead of throwing; access with X_OK also requires execute permission.
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
    }
    return {};
}

}  // namespace kv
