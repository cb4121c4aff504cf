// The main window's commands as one table: every menu item and tool button
// with its caption, shortcut, place and the rules that enable, show and
// check it. The menus, tool bars and shortcuts of the window are built from
// this table only; the window binds the actions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/window/WindowFeatures.h"
#include "model/kvGlobal.h"

namespace kv {

// What the rules of the table look at: the state, the window's features for
// the ship (which items the ship options show) and what the window knows.
struct CommandContext {
    const KvState* State = nullptr;
    const WindowFeatures* Features = nullptr;  // none: only the items every ship has are shown
    bool CanUndo = false;
    bool CanRedo = false;
    bool GridActive = false;         // a grid of the window has the focus (clipboard commands)
    int ActiveGroup = -1;            // the load group of the input tab shown (9: containers), -1 none
    int BaleSelected = 0;            // bale cargo items selected in the plan view
    bool ContainerPage = false;      // the container tab is shown ("Delete" discharges its selection)
    std::string Calculator;          // the desktop calculator found on PATH, or empty
};

using CommandRule = std::function<bool(const CommandContext&)>;

struct Command {
    std::string Id;                  // unique, e.g. "FileOpen"
    std::string Menu;                // top menu caption, e.g. "File"
    std::string Submenu;             // caption of the submenu, or empty
    std::string Caption;             // as the menu shows it
    std::string Shortcut;            // portable key text ("Ctrl+Shift+A", "Del", "F1") or empty
    std::string ToolBar;             // "file", "edit", "view" or empty
    std::string ToolCaption;         // the tool button's text where it differs from the caption
    bool SeparatorBefore = false;    // a separator line above the item in its menu
    bool Checkable = false;
    std::string RadioGroup;          // checkable items of one group exclude each other
    // Not yet available in this program: shown, never enabled.
    bool NotAvailable = false;
    CommandRule Visible;             // empty: always visible
    CommandRule Enabled;             // empty: always enabled (unless NotAvailable)
    CommandRule Checked;             // empty: unchecked
    std::function<void()> Action;    // bound by the window
};

class CommandTable {
public:
    // Every item of the window's menus and tool bars in menu order.
    CommandTable();

    const std::vector<Command>& All() const { return commands_; }
    const Command* Find(const std::string& id) const;
    // Binds the action of a command; throws std::out_of_range for an unknown id.
    void Bind(const std::string& id, std::function<void()> action);

    bool IsVisible(const std::string& id, const CommandContext& ctx) const;
    bool IsEnabled(const std::string& id, const CommandContext& ctx) const;
    bool IsChecked(const std::string& id, const CommandContext& ctx) const;
    // Runs the action when the command is visible and enabled; false when it
    // did not run.
    bool Run(const std::string& id, const CommandContext& ctx) const;

    // The top menus in order.
    std::vector<std::string> Menus() const;
    // The commands of a tool bar in order.
    std::vector<const Command*> ToolBarCommands(const std::string& toolBar) const;

private:
    std::vector<Command> commands_;
};

// The window's tool bars that are not made of commands, as the features say:
// "step", "online", "correction" (trim and heel correction); "voyage" always.
bool ToolBarVisible(const std::string& toolBar, const WindowFeatures& features);

// The first desktop calculator (gnome-calculator, kcalc, galculator, xcalc)
// found in the folders of a PATH value, as a full path; empty when none.
std::string FindCalculator(const std::string& pathValue);

}  // namespace kv
