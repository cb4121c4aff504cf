// Everything the main window shows of a calculated condition outside its
// grids and charts, as data: the caption, the left panel (vessel status,
// displacement with its bar, stability, judgement lights, strength), the
// captions of the input tabs, the flooding panel, the warning messages with
// the colours of the values beyond their limits, the status bar and the
// items that depend on the condition. Built from the state after a cycle;
// the window only puts the texts and colours on its controls.
//
// A display refresh: panel := StatusPanel(state, gauges while "Online
// Status" is checked); StorePanelState(state, panel); the message rotation
// takes panel.Messages; then the controls show the panel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/Warnings.h"
#include "model/ViewData.h"
#include "model/kvGlobal.h"

namespace kv {

// A value label: its text with its background and text colour (0xBBGGRR;
// NoColor leaves the label's own).
struct PanelText {
    std::string Text;
    int32_t Color = NoColor;
    int32_t TextColor = NoColor;
    bool operator==(const PanelText&) const = default;
};

// A light as drawn: its lit colour, the colour it alternates with when it
// flashes (the button face) and whether it flashes.
struct PanelLight {
    int32_t OnColor = 0;
    int32_t OffColor = 0;
    bool Flashing = false;
    bool operator==(const PanelLight&) const = default;
};

// The flooded strength as far as the current condition goes: not judged
// until a hold has been flooded for this state of the condition.
enum class FloodVerdict { Off, NotChecked, Passed, Failed };

// One row of the strength box: the extreme value (format "0" in display
// units), its percentage of the allowable ("(0.0%)") and its frame ("0.0").
struct StrengthBoxRow {
    std::string Value, Percent, Frame;
    bool operator==(const StrengthBoxRow&) const = default;
};

struct StatusPanelData {
    std::string Caption;    // "KORVANEL - [" file name "]"
    bool Modified = false;  // the condition has unsaved changes

    // "Vessel Status".
    std::string VesselStatusTitle;  // "Vessel Status", or with " [ONLINE MODE]" from the gauges
    PanelText Trim, Heel, MeanDraft, DraftFwd, DraftAft, DraftMidPort, DraftMidStbd;
    // From the gauges: the trim and heel (displayed conventions) that go
    // into the correction edits and the condition's TrimCorr and HeelCorr.
    std::optional<std::pair<Extended, Extended>> GaugedCorrection;

    // "Displacement".
    int DisplacementPercent = 0;  // trunc(displacement / maximum x 100)
    int BarPosition = 0;          // the bar's fill, 0 to 100
    int32_t BarColor = 0;         // navy up to 100 %, red above
    bool DisplacementOK = false;
    bool CargoMassOK = false;
    std::string Displacement, Deadweight, Lightweight, CargoTotal, OtherTotal;

    // Input tab captions of load groups 1 to 8 ([0] is group 1).
    std::array<std::string, 8> TabCaptions;

    // "Stability".
    PanelText LCG, VCG, KMT, GM, GoM;

    // "Strength": the "Actual" column (largest value) and the "Allow(%)"
    // column (largest percentage: the allowable there), S.F and B.M.
    StrengthBoxRow SFActual, BMActual, SFAllow, BMAllow;
    std::string SFUnit, BMUnit;
    std::string Deflection, WindArea, RollPeriod;

    // Flooding panel: the compartment chosen for flooding.
    FloodVerdict Flooding = FloodVerdict::Off;
    std::string FloodingText;  // "", "NOT CHECKED", "OK", "NOT OK"
    PanelLight FloodingLight;
    std::string Permeability, TankDraft;

    // Judgement.
    std::array<bool, 11> WarningFlags{};
    PanelLight StabilityLight, StrengthLight;

    // Status bar.
    std::vector<std::string> Messages;
    std::string OnlineStatus;  // "OFFLINE MODE" or "ONLINE MODE"
    std::string SeaDensity;    // "Sea Water Density : 1.0250"
    std::string LoadLine;      // "Loadline : SUMMER"

    // Items that follow the condition.
    bool CheckCargoMassEnabled = false;  // "Check Cargo Mass"
    bool GrainItemVisible = false;       // the result item "Grain"
    int StabilityView = 0;               // the stability view to show (0 when "Grain" is hidden)
};

// The panel of the state after a cycle. With gauged drafts (the box "Online
// Status" checked) the drafts, trim and heel are the gauges'.
StatusPanelData StatusPanel(const KvState& state, const std::optional<GaugedDrafts>& gauged = std::nullopt);

// What the panel hands back to the state: the stability view falls back to
// intact when the grain item is hidden, and gauged trim and heel become the
// correction trim and heel of the condition.
void StorePanelState(KvState& state, const StatusPanelData& panel);

// The name of the chosen load line: the heading of its page of the load-line
// table (empty when there is no such page).
std::string LoadLineName(const KvState& state);

}  // namespace kv
