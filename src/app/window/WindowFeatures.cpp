/*
 * Decides which tabs, result items, menu items and tool bars the main window shows, from the
 * ship's options, its item counts and the service mode. InputTabCaption gives the fixed caption of
 * a load group. FeaturesForShip lists the tabs in their order with those captions, then sets the
 * other switches mostly from single options.
 */
#include "app/window/WindowFeatures.h"

#include <array>

#include "calc/Flooding.h"
#include "calc/Grain.h"
#include "calc/HoldMass.h"
#include "calc/Torsion.h"

namespace kv {

namespace {

constexpr int ContainerTabGroup = 9;

}  // namespace

const std::string& InputTabCaption(int group) {
    static const std::array<std::string, 10> captions{"Bale Cargo",    "Cargo",       "Ballast",
                                                      "Fuel Oil",      "Diesel Oil",  "Lublicate Oil",
                                                      "Fresh Water",   "Miscellenious", "Constant",
                                                      "Container"};
    static const std::string none;
    // Groups out of range, such as -1 or 10, get a reference to an empty static string, which
    // lives for the whole program like the captions.
    return group >= 0 && group < int(captions.size()) ? captions[size_t(group)] : none;
}

WindowFeatures FeaturesForShip(const KvState& state) {
    const shipinfo_rec& ship = state.ShipInfo;
    WindowFeatures f;

    const bool containers = ship.OptionOn(OptionContainers);
    // The container tab comes first and is listed for every ship, hidden when the container option
    // is off. The bale cargo tab (group 0) is always shown.
    f.InputTabs.push_back({ContainerTabGroup, InputTabCaption(ContainerTabGroup), containers});
    f.InputTabs.push_back({0, InputTabCaption(0), true});
    // Group g is shown only when the ship has at least one item in it.
    for (int g = 1; g < LoadGroupCount; ++g)
        f.InputTabs.push_back({g, InputTabCaption(g), ship.GroupCount[size_t(g)] > 0});

    f.GrainItem = ship.OptionOn(OptionGrainStability);
    f.HoldFloodingItem = ship.OptionOn(OptionHoldFlooding);
    f.TorsionalMomentItem = ship.OptionOn(OptionTorsion);

    f.ContainerMenu = containers;
    f.EdiItems = containers;
    f.ContainerCodeSetting = containers;
    f.CheckCargoMass = ship.OptionOn(OptionCargoMassLimits);
    f.LoadUnloadSequence = ship.OptionOn(OptionLoadingSequence);
    f.TweenDeckSetting = ship.OptionOn(OptionTweenDeck);
    f.CGCalculation = false;
    f.TestReport = state.ServiceMode;
    f.AssignApprovedCondition = state.ServiceMode;

    f.StepToolBar = ship.OptionOn(OptionLoadingSequence);
    f.OnlineToolBar = ship.OptionOn(OptionOnlineLink);
    f.OnlineStatusBox = ship.OptionOn(OptionOnlineLink);
    f.CorrectionToolBar = ship.OptionOn(OptionTrimCorrection) || ship.OptionOn(OptionHeelCorrection);

    if (ship.OptionOn(OptionTweenDeck)) {
        f.CargoDisplayItems = {"ON DECK", "1ST T/D", "2ND T/D", "IN HOLD"};
        f.CargoDisplayColumns = 4;
    } else {
        f.CargoDisplayItems = {"ON DECK", "IN HOLD"};
        f.CargoDisplayColumns = 2;
    }
    return f;
}

}  // namespace kv
