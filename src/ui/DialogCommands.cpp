/*
 * Each menu command name is bound to a method that opens its dialog modally through `Run`. `Run`
 * exposes the open dialog as `current_` while it runs. On OK, some commands store the dialog's
 * lists and then call back into the window: a display refresh, a grid reload, a recalculation, the
 * bale cargo cycle or a rebuild of the constant sets. The air draft values, the cargo code dialog
 * data and the constant sets model live in this object, so they carry over from one opening to the
 * next.
 */
#include "ui/DialogCommands.h"

#include <exception>

#include "app/BaleCodeRefit.h"
#include "app/forms/VoyageInfoDialog.h"
#include "ui/AuxiliaryDialogs.h"
#include "ui/CargoCodeDialog.h"
#include "ui/CargoMassDialog.h"
#include "ui/DwcDialog.h"
#include "ui/EnvOptionsDialog.h"
#include "ui/HydroTableDialog.h"
#include "ui/ShipInfoDialog.h"
#include "ui/VoyageInfoDialog.h"

namespace kvui {

DialogCommands::DialogCommands(kv::KvState& state, DialogWindow window) : state_(state), window_(std::move(window)) {}

DialogCommands::~DialogCommands() = default;

void DialogCommands::Bind(kv::CommandTable& c) {
    c.Bind("FileVoyageInfo", [this] { VoyageInfo(); });
    c.Bind("ViewShipInfo", [this] { ShipInfo(); });
    c.Bind("ViewHydroTable", [this] { HydroTable(); });
    c.Bind("ToolsPropeller", [this] { PropImm(); });
    c.Bind("ToolsVisibility", [this] { Visibility(); });
    c.Bind("ToolsAirDraft", [this] { AirDraft(); });
    c.Bind("OptionMassGraph", [this] { CargoMass(); });
    c.Bind("OptionCargoCode", [this] { CargoCodes(); });
    c.Bind("OptionDwc", [this] { ConstantSets(); });
    c.Bind("OptionEnvironment", [this] { Environment(); });
}

int DialogCommands::Run(QDialog& dialog) {
    // `current_` points at the dialog only while `exec` runs, so `Current` is null again once it
    // returns.
    current_ = &dialog;
    const int r = dialog.exec();
    current_ = nullptr;
    return r;
}

void DialogCommands::VoyageInfo() {
    TdlgVoyageInfo d(state_.LoadData, window_.Parent);
    // A cancelled dialog changes nothing and triggers no refresh.
    if (Run(d) != QDialog::Accepted) return;
    // Nothing calculated changes; the texts are saved with the condition.
    if (kv::VoyageInfoOk(state_.LoadData, state_.ConditionModified, d.Fields())) window_.RefreshDisplay();
}

void DialogCommands::ShipInfo() {
    TdlgShipInfo d(state_, window_.Parent);
    Run(d);
}

void DialogCommands::HydroTable() {
    TdlgHydroTable d(state_, window_.Parent);
    Run(d);
}

void DialogCommands::PropImm() {
    TdlgPropImm d(state_, window_.Parent);
    Run(d);
}

void DialogCommands::AirDraft() {
    // The two values persist in this object, so the next opening starts from the last ones.
    TdlgAirDraft d(state_, airDistX_, airHeightY_, window_.Parent);
    Run(d);
}

void DialogCommands::Visibility() {
    TdlgVisibility d(state_, window_.Parent);
    Run(d);
}

void DialogCommands::CargoMass() {
    TdlgCgoMass d(state_, window_.Parent);
    Run(d);
}

void DialogCommands::CargoCodes() {
    TdlgCargoCode d(state_, cargoCodes_, window_.Parent);
    if (Run(d) != QDialog::Accepted) return;
    // A copy of the codes before storing lets the bale refit compare old codes with new ones.
    const std::vector<kv::cargocode_rec> before = state_.CargoCodeList;
    try {
        d.StoreList();
    } catch (const std::exception& e) {
        // The list is in use; only the file could not be written.
        if (kv::MessageSink* m = state_.Messages()) m->ShowMessage(e.what());
    }
    // Bale cargo takes its size and centre from its code.
    const kv::BaleRefit refit = kv::RefitBaleItemsToCodes(state_, before);
    // All refit messages are joined into one message, one per line.
    if (!refit.Messages.empty())
        if (kv::MessageSink* m = state_.Messages()) {
            std::string text;
            for (const std::string& line : refit.Messages) text += (text.empty() ? "" : "\n") + line;
            m->ShowMessage(text);
        }
    window_.ReloadGrids();
    // `BaleCargoEdited` already includes the calculation, so `Recalculate` is only needed when no
    // bale item changed.
    if (!refit.Changed.empty()) window_.BaleCargoEdited();
    else window_.Recalculate();
}

void DialogCommands::ConstantSets() {
    // The model is built on first use only, from the names of the tanks in `TankGroup.Groups[8]`.
    // Later openings reuse it, along with any edits made in it.
    if (!constantSets_) {
        std::vector<std::string> names;
        for (const kv::tank_rec& t : state_.TankGroup.Groups[8].Tanks) names.push_back(t.TankName.str());
        constantSets_ = std::make_unique<kv::DwcDialog>(state_.ShipInfo, state_.Units, std::move(names));
    }
    TdlgSetDWC d(state_, *constantSets_, window_.Parent);
    if (Run(d) != QDialog::Accepted) return;
    try {
        d.StoreList();
    } catch (const std::exception& e) {
        if (kv::MessageSink* m = state_.Messages()) m->ShowMessage(e.what());
    }
    // The window is told even if writing the file failed, because the stored list is still in use.
    window_.ConstantSetsChanged();
}

void DialogCommands::Environment() {
    const kv::Extended density = state_.LoadData.SeaDensity;
    TdlgConfig d(state_, window_.Parent);
    if (Run(d) != QDialog::Accepted) return;
    // The sea water density is part of the condition.
    if (state_.LoadData.SeaDensity != density) state_.ConditionModified = true;
    window_.ReloadGrids();
    window_.Recalculate();
}

}  // namespace kvui
