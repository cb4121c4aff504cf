// The main window's container, dangerous goods and EDI commands: each opens
// its dialog, and whatever changed the condition goes through the editing
// cycle.
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/forms/EdiExportDialog.h"
#include "app/forms/EdiImportDialog.h"
#include "app/window/ContainerPage.h"
#include "containers/Segregation.h"
#include "ui/ContainerCodeDialog.h"
#include "ui/ContainerEditorPanel.h"
#include "ui/ContainerSearchDialog.h"
#include "ui/EdiExportDialog.h"
#include "ui/EdiImportDialog.h"
#include "ui/ImdgConflictDialog.h"
#include "ui/ImdgDatabaseDialog.h"
#include "ui/ImdgSegregationDialog.h"
#include "ui/MainWindow.h"
#include "ui/SceneView.h"
#include "ui/ShipViews.h"
#include "ui/TweenDeckDialog.h"

namespace kvui {

// Ties each of these command ids of the command table to the method that opens its dialog; the
// menu items and RunCommand reach these methods through the ids.
void TfrmMain::BindContainerCommands() {
    commands_.Bind("ContainerImdgConflict", [this] { CheckImdgConflict(); });
    commands_.Bind("ContainerSegregation", [this] { ShowSegregationTable(); });
    commands_.Bind("ContainerSearch", [this] { SearchContainers(); });
    commands_.Bind("OptionContainerCode", [this] { ContainerCodeSetting(); });
    commands_.Bind("OptionTweenDeck", [this] { TweenDeckSetting(); });
    commands_.Bind("FileImportEdi", [this] { ImportEdi(); });
    commands_.Bind("FileExportEdi", [this] { ExportEdi(); });
}

// Needs views_ to exist already, since its bay strip and bay panel are placed here; contEditor_ is
// kept so the slot, load and discharge handlers below can reach the editor.
QWidget* TfrmMain::BuildContainerPage() {
    contEditor_ = new ContainerEditorPanel(state_);
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // The bay strip over the whole width, so that its cells and counts keep
    // their room; below it the bay view beside the editor.
    v->addWidget(views_->BayStrip());
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(views_->BayPanel(), 1);
    // The editor scrolls when the input area is lower than the editor, so
    // that it does not set the height of the whole window.
    auto* scroll = new QScrollArea;
    scroll->setObjectName("scrContInfo");
    scroll->setWidget(contEditor_);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // The minimum width is the editor's minimum hint plus the width of the vertical bar, so a
    // shown bar never covers the editor's fields while horizontal scrolling is off.
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    scroll->setMinimumWidth(contEditor_->minimumSizeHint().width() + bar);
    // The bay view keeps the larger share on a small screen.
    scroll->setMaximumWidth(contEditor_->fontMetrics().horizontalAdvance('M') * 34 + bar);
    row->addWidget(scroll);
    v->addLayout(row, 1);
    connect(views_, &ShipViews::BaySelectionDone, this, [this] { ShowSelectedSlot(); });
    // A bay index outside ContInfo.bays is ignored, so the editor is only told the kind of a bay
    // that exists.
    connect(views_, &ShipViews::BayChanged, this, [this](int bay) {
        const auto& bays = state_.ContInfo.bays;
        if (bay >= 0 && size_t(bay) < bays.size()) contEditor_->BayChosen(bays[size_t(bay)].bay_kind);
    });
    connect(contEditor_, &ContainerEditorPanel::LoadClicked, this, [this] { LoadIntoSelectedSlots(); });
    connect(contEditor_, &ContainerEditorPanel::DischargeClicked, this, [this] { DischargeSelectedSlots(); });
    connect(contEditor_, &ContainerEditorPanel::LookUpUnNo, this, [this] { LookUpUnNo(); });
    const auto& bays = state_.ContInfo.bays;
    // The editor starts with the kind of the bay the view has chosen, the index clamped to the
    // bays: with 10 bays a chosen bay of -1 gives bay 0 and 12 gives bay 9; with no bays nothing
    // is chosen.
    if (!bays.empty()) contEditor_->BayChosen(bays[size_t(std::clamp(views_->ChosenBay(), 0, int(bays.size()) - 1))].bay_kind);
    return page;
}

void TfrmMain::ShowSelectedSlot() {
    const std::optional<kv::SlotDisplay> d =
        kv::ShowSelection(state_, views_->Slots(), views_->BayState().Selected);
    // When ShowSelection gives no display the editor keeps what it showed before.
    if (d) contEditor_->ShowSlot(*d);
}

void TfrmMain::LoadIntoSelectedSlots() {
    const std::vector<std::string> positions = kv::SelectedPositions(views_->Slots(), views_->BayState().Selected);
    // The load runs through the editing cycle with the editor's input; the outcome names the field
    // to focus, and the command states are updated afterwards so the menus follow the new load.
    const kv::LoadOutcome out =
        kv::LoadIntoSelection(cycle_, editor_.Request, contEditor_->Editor(), positions, MessagesOf(state_));
    contEditor_->Focus(out.focus);
    UpdateCommandStates();
}

void TfrmMain::DischargeSelectedSlots() {
    const std::vector<std::string> positions = kv::SelectedPositions(views_->Slots(), views_->BayState().Selected);
    bool confirmed = false;
    kv::DischargeSelection(cycle_, editor_.Request, positions, MessagesOf(state_), &confirmed);
    // The bay selection is cleared only after a confirmed discharge, so a declined one keeps the
    // slots selected.
    if (confirmed) views_->ClearBaySelection();
    UpdateCommandStates();
}

void TfrmMain::LookUpUnNo() {
    TdlgIMDGDB dialog(state_, this);
    // The UN number and class are taken only when the dialog was accepted with a UN number chosen;
    // an accept without one leaves the editor unchanged.
    if (RunModal(runner_, dialog) == QDialog::Accepted && !dialog.ChosenUnNo().empty())
        contEditor_->TakeDgEntry(dialog.ChosenUnNo(), dialog.ChosenClass());
}

void TfrmMain::CheckImdgConflict() {
    // Without a conflict the check has said so.
    const kv::ConflictReport report = kv::CheckImdgConflictCommand(state_, MessagesOf(state_));
    // No dialog opens when the report lists no conflicts.
    if (report.conflicts.empty()) return;
    TdlgIMDGConflict dialog(report.conflicts, this);
    RunModal(runner_, dialog);
}

void TfrmMain::ShowSegregationTable() {
    TdlgIMDGSeg dialog(this);
    RunModal(runner_, dialog);
}

void TfrmMain::SearchContainers() {
    // The dialog gets runner_ as well, so the dialogs it opens itself run through the same runner.
    TdlgQuery dialog(state_, runner_, this);
    RunModal(runner_, dialog);
    // Discharged from the list, or edited cells written back: every bay's
    // containers counted again and the condition calculated.
    if (dialog.ContainersChanged()) cycle_.ContainersEdited(editor_.Request);
}

void TfrmMain::ContainerCodeSetting() {
    TdlgContCode dialog(state_, this);
    // An accepted code setting only refreshes the display; the editing cycle is not run.
    if (RunModal(runner_, dialog) == QDialog::Accepted) RefreshDisplay();
}

void TfrmMain::TweenDeckSetting() {
    TdlgTDSet dialog(state_, this);
    if (RunModal(runner_, dialog) != QDialog::Accepted) return;
    // The levels are stored before the cycle runs, so TweenDeckLevels() already gives the new ones
    // to the panels refreshed by it.
    tweenLevels_ = dialog.Levels();
    cycle_.ContainersEdited(editor_.Request);
}

void TfrmMain::ImportEdi() {
    const std::optional<std::string> file = kv::ChooseEdiImportFile(state_, *this);
    // A cancelled file choice returns before any dialog; ediHeader_ is handed to the import so the
    // export can offer the imported header later.
    if (!file) return;
    TdlgEDIImport dialog(state_, ediHeader_, *file, nullptr, this);
    RunModal(runner_, dialog);
    if (dialog.Imported()) cycle_.ContainersEdited(editor_.Request);
}

void TfrmMain::ExportEdi() {
    // The export dialog's data is made on the first export and kept in ediExport_, so later
    // exports reuse the same object.
    if (!ediExport_) ediExport_ = std::make_unique<kv::EdiExportDialog>(state_, ediHeader_, MessagesOf(state_));
    TdlgEDIExport dialog(*ediExport_, *this, this);
    RunModal(runner_, dialog);
}

}  // namespace kvui
