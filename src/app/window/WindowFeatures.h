// What the main window shows of itself for the ship and the program mode:
// the input tabs, result items, menu items and tool bars that the ship
// options switch on, and the items of the service mode. Read once when the
// window is created; the window and its command table take it from here.
#pragma once

#include <string>
#include <vector>

#include "model/kvGlobal.h"

namespace kv {

// Ship options that switch parts of the window (those of the calculations
// are named beside them: OptionGrainStability, OptionHoldFlooding, ...).
inline constexpr int OptionOnlineLink = 4;
inline constexpr int OptionLoadingSequence = 5;
inline constexpr int OptionTrimCorrection = 8;
inline constexpr int OptionHeelCorrection = 9;
inline constexpr int OptionContainers = 10;
inline constexpr int OptionTweenDeck = 11;

// One input tab: its load group (9 for the containers), its caption as
// created and whether it is shown.
struct InputTab {
    int Group = 0;
    std::string Caption;
    bool Visible = true;
    bool operator==(const InputTab&) const = default;
};

struct WindowFeatures {
    // Input tabs in their order: "Container", "Bale Cargo", then groups 1
    // to 8 (hidden when the ship has no item in the group).
    std::vector<InputTab> InputTabs;

    // Result group bar items beyond "Vessel", "Intact" and "Longitudinal".
    bool GrainItem = false;           // "Grain" (also the menu "Grain Stabiltiy")
    bool HoldFloodingItem = false;    // "Hold Flooding" (also its menu item and the flooding panel)
    bool TorsionalMomentItem = false; // "Torsional Moment"

    // Menus and items.
    bool ContainerMenu = false;         // "Container"
    bool EdiItems = false;              // "Import EDI file...", "Export EDI file..." and their separators
    bool ContainerCodeSetting = false;  // "Container Code Setting..."
    bool CheckCargoMass = false;        // "Check Cargo Mass"
    bool LoadUnloadSequence = false;    // "Load/Unload Sequence..."
    bool TweenDeckSetting = false;      // "Tween Deck Setting..."
    bool CGCalculation = false;         // "C.G. Calculation": never shown
    bool TestReport = false;            // "TestReport..." (service mode)
    bool AssignApprovedCondition = false;  // "Assign Approved Condition" (service mode)

    // Tool bars and boxes.
    bool StepToolBar = false;
    bool OnlineToolBar = false;
    bool OnlineStatusBox = false;  // "Online Status"
    bool CorrectionToolBar = false;  // "Trim" and "Heel" corrections

    // "Cargo Display": its items and the number of columns they take.
    std::vector<std::string> CargoDisplayItems;
    int CargoDisplayColumns = 2;
};

// The features of the window for the ship in `state` (its options and item
// counts) and its service mode.
WindowFeatures FeaturesForShip(const KvState& state);

// The input tab captions as the window is created (group 9 is the
// containers).
const std::string& InputTabCaption(int group);

}  // namespace kv
