// The dialogs of the main window's menus: each command opens its dialog
// modally; an OK that changes the condition or the settings is followed by
// the window's calculation and refresh.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>

#include "app/forms/CargoCodeDialog.h"
#include "app/forms/DwcDialog.h"
#include "app/window/Commands.h"
#include "model/kvGlobal.h"

class QDialog;
class QWidget;

namespace kvui {

// What the window does for the dialogs.
struct DialogWindow {
    QWidget* Parent = nullptr;
    // The calculation cycle with the window's request, then the refresh.
    std::function<void()> Recalculate;
    // Every input grid set up and filled again (units or cargo codes changed).
    std::function<void()> ReloadGrids;
    // The caption and the commands (the modified mark) without a calculation.
    std::function<void()> RefreshDisplay;
    // The constant sets changed: the input bar's "DW Constant" items rebuilt.
    std::function<void()> ConstantSetsChanged;
    // Bale cargo items changed: the editing cycle of a bale cargo edit
    // (modified mark, bale summary, grid, calculation, refresh).
    std::function<void()> BaleCargoEdited;
};

class DialogCommands {
public:
    DialogCommands(kv::KvState& state, DialogWindow window);
    ~DialogCommands();
    void Bind(kv::CommandTable& commands);

    // The dialog being shown (null when none): tests reach its controls.
    QDialog* Current() const { return current_; }

private:
    int Run(QDialog& dialog);
    void VoyageInfo();
    void ShipInfo();
    void HydroTable();
    void PropImm();
    void AirDraft();
    void Visibility();
    void CargoMass();
    void CargoCodes();
    void ConstantSets();
    void Environment();

    kv::KvState& state_;
    DialogWindow window_;
    QPointer<QDialog> current_;
    // Kept for as long as the program runs.
    kv::Extended airDistX_ = 0, airHeightY_ = 0;
    kv::CargoCodeDialog cargoCodes_;
    std::unique_ptr<kv::DwcDialog> constantSets_;
};

}  // namespace kvui
