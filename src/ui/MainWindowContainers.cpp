// The main window's container, dangerous goods and EDI commands: each opens
// its dialog, and whatever changed the condition goes through the editing
// cycle.
#include "app/forms/EdiExportDialog.h"
#include "app/forms/EdiImportDialog.h"
#include "containers/Segregation.h"
#include "ui/ContainerCodeDialog.h"
#include "ui/ContainerSearchDialog.h"
#include "ui/EdiExportDialog.h"
#include "ui/EdiImportDialog.h"
#include "ui/ImdgConflictDialog.h"
#include "ui/ImdgSegregationDialog.h"
#include "ui/MainWindow.h"
#include "ui/TweenDeckDialog.h"

namespace kvui {

void TfrmMain::BindContainerCommands() {
    commands_.Bind("ContainerImdgConflict", [this] { CheckImdgConflict(); });
    commands_.Bind("ContainerSegregation", [this] { ShowSegregationTable(); });
    commands_.Bind("ContainerSearch", [this] { SearchContainers(); });
    commands_.Bind("OptionContainerCode", [this] { ContainerCodeSetting(); });
    commands_.Bind("OptionTweenDeck", [this] { TweenDeckSetting(); });
    commands_.Bind("FileImportEdi", [this] { ImportEdi(); });
    commands_.Bind("FileExportEdi", [this] { ExportEdi(); });
}

void TfrmMain::CheckImdgConflict() {
    // Without a conflict the check has said so.
    const kv::ConflictReport report = kv::CheckImdgConflictCommand(state_, MessagesOf(state_));
    if (report.conflicts.empty()) return;
    TdlgIMDGConflict dialog(report.conflicts, this);
    RunModal(runner_, dialog);
}

void TfrmMain::ShowSegregationTable() {
    TdlgIMDGSeg dialog(this);
    RunModal(runner_, dialog);
}

void TfrmMain::SearchContainers() {
    TdlgQuery dialog(state_, runner_, this);
    RunModal(runner_, dialog);
    // Discharged from the list, or edited cells written back: every bay's
    // containers counted again and the condition calculated.
    if (dialog.ContainersChanged()) cycle_.ContainersEdited(editor_.Request);
}

void TfrmMain::ContainerCodeSetting() {
    TdlgContCode dialog(state_, this);
    if (RunModal(runner_, dialog) == QDialog::Accepted) RefreshDisplay();
}

void TfrmMain::TweenDeckSetting() {
    TdlgTDSet dialog(state_, this);
    if (RunModal(runner_, dialog) != QDialog::Accepted) return;
    tweenLevels_ = dialog.Levels();
    cycle_.ContainersEdited(editor_.Request);
}

void TfrmMain::ImportEdi() {
    const std::optional<std::string> file = kv::ChooseEdiImportFile(state_, *this);
    if (!file) return;
    TdlgEDIImport dialog(state_, ediHeader_, *file, nullptr, this);
    RunModal(runner_, dialog);
    if (dialog.Imported()) cycle_.ContainersEdited(editor_.Request);
}

void TfrmMain::ExportEdi() {
    if (!ediExport_) ediExport_ = std::make_unique<kv::EdiExportDialog>(state_, ediHeader_, MessagesOf(state_));
    TdlgEDIExport dialog(*ediExport_, *this, this);
    RunModal(runner_, dialog);
}

}  // namespace kvui
