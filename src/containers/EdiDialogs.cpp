#include "containers/EdiDialogs.h"

#include "containers/EdiImportCycle.h"
#include "containers/LabelText.h"
#include "containers/PortCodes.h"

namespace kv {

FileDialogSpec EdiImportFileDialog(const KvState& state) {
    return {state.ExePath + state.SaveDir, "Import EDI Files |*.EDI|Import EDI Text Files |*.TXT|All Files |*.*|",
            "Import EDI file....", "EDI", true};
}

FileDialogSpec EdiExportFileDialog(const KvState& state) {
    return {state.ExePath + state.SaveDir, "Export EDI Files |*.EDI|Export EDI Text Files |*.TXT|All Files |*.*|",
            "Export EDI file....", "EDI", false};
}

std::optional<std::string> ChooseEdiImportFile(KvState& state, MessageSink& messages, ConditionUi& ui) {
    if (!PromptSaveChanges(state, messages, ui)) return std::nullopt;
    return ui.ChooseFile(EdiImportFileDialog(state));
}

std::vector<std::string> EdiHeaderLines(const EdiHeader& header) {
    std::vector<std::string> lines;
    for (int i = 0; i < EdiHeaderCount; ++i)
        lines.push_back(std::string(EdiHeaderLabels[i]) + " : " + header.Texts[size_t(i)]);
    return lines;
}

namespace {

std::string CountLine(const char* verb, int total, int onDeck, int inHold, int errors) {
    return "Total count : " + std::to_string(total) + " containers was " + verb + ". [ON DECK:" +
           std::to_string(onDeck) + "], [IN HOLD:" + std::to_string(inHold) + "], [ERROR:" + std::to_string(errors) +
           "]";
}

void AddNotes(std::vector<std::string>& memo, const std::vector<EdiNote>& notes) {
    for (const EdiNote& n : notes) memo.push_back(FormatEdiNote(n));
}

}  // namespace

EdiImportDialog::EdiImportDialog(KvState& state, EdiHeader& shared, MessageSink& messages, PortNameInput& names)
    : GeometryPath(ShipDataFilePath(state)), state_(state), shared_(shared), messages_(messages), names_(names) {}

void EdiImportDialog::Activate(const std::string& fileName) {
    ActivateWith(ReadEdiFile(state_.ContInfo, fileName));
}

void EdiImportDialog::ActivateWith(EdiReadResult read) {
    read_ = std::move(read);
    outcome_.reset();
    step_ = 0;
    progress_ = 0;
    merge_ = EdiMerge::Clear;
    headerMemo_ = EdiHeaderLines(read_.Header);
    messageMemo_.clear();
    if (read_.Refused()) {
        messageMemo_ = read_.Refusal;
        continueEnabled_ = mergeEnabled_ = false;
        return;
    }
    messageMemo_.push_back("Press the [Continue] button to read the EDI file");
    messageMemo_.push_back("Press the [Cancel] button to cancel reading this EDI File");
    continueEnabled_ = mergeEnabled_ = true;
}

void EdiImportDialog::SetMergeIndex(int index) {
    if (mergeEnabled_ && index >= 0 && index <= 2) merge_ = EdiMerge(index);
}

void EdiImportDialog::Continue() {
    if (!continueEnabled_) return;
    if (step_ == 0)
        Count();
    else
        Import();
}

void EdiImportDialog::Count() {
    const EdiPositionCounts& p = read_.Positions;
    messageMemo_.clear();
    messageMemo_.push_back(CountLine("read", p.Total(), p.OnDeck, p.InHold, p.Errors));
    if (read_.Duplicates > 0)
        messageMemo_.push_back(std::to_string(read_.Duplicates) +
                               " container groups share their position with an earlier one and are merged into it.");
    AddNotes(messageMemo_, read_.Errors);
    AddNotes(messageMemo_, read_.Warnings);
    if (read_.Units.empty()) {
        messageMemo_.push_back("No container of the file has a position on this ship: nothing can be imported.");
        continueEnabled_ = mergeEnabled_ = false;
        return;
    }
    messageMemo_.push_back("Press the [Continue] button to start import containers information");
    messageMemo_.push_back("Press the [Cancel] button to cancel import containers information");
    step_ = 1;
}

void EdiImportDialog::Import() {
    progress_ = 0;
    EdiImportOutcome out = CommitEdiImport(state_, read_, merge_, messages_, names_, GeometryPath);
    continueEnabled_ = mergeEnabled_ = false;
    messageMemo_.clear();
    if (!out.Committed) {
        messageMemo_.push_back(out.Failure);
        messages_.ShowMessage(out.Failure);
        outcome_ = std::move(out);
        return;
    }
    RecalculateAfterEdiImport(state_);
    shared_ = read_.Header;
    messageMemo_.push_back(CountLine("imported", out.Total(), out.OnDeck, out.InHold, read_.Positions.Errors));
    if (out.Skipped > 0)
        messageMemo_.push_back(std::to_string(out.Skipped) +
                               " containers were not imported: their slots hold containers kept as they were.");
    if (read_.Duplicates > 0)
        messageMemo_.push_back(std::to_string(read_.Duplicates) +
                               " container groups were merged into an earlier group of the same position.");
    for (const std::string& code : out.PortsAdded) messageMemo_.push_back("Port " + code + " added to the ISO port database.");
    for (const std::string& pos : out.SharedSpace)
        messageMemo_.push_back("Position " + TrimText(pos) +
                               " shares its space with a container of the overlapping bay: check the stowage.");
    AddNotes(messageMemo_, read_.Errors);
    AddNotes(messageMemo_, read_.Warnings);
    messageMemo_.push_back("Press the [OK] button to close");
    progress_ = 100;
    outcome_ = std::move(out);
}

// ---- export -----------------------------------------------------------------

const EdiHeaderEdit EdiExportEdits[EdiExportEditCount] = {
    {"Sender", HdrSender},
    {"Recipient", HdrRecipient},
    {"Mesage reference number", HdrMessageRef},
    {"Document number", HdrDocumentNo},
    {"Message compilation time", HdrCompiled},
    {"Discharge voyage number", HdrDischargeVoyage},
    {"Actual time of arrival", HdrArrival},
    {"Place of departure", HdrDeparturePlace},
    {"Estimated time of departure", HdrDeparture},
    {"Next port of call", HdrNextPort},
    {"Carrier code", HdrCarrier},
    {"Call sign", HdrCallSign},
    {"Loading voyage number", HdrLoadingVoyage},
};

const char* const EdiExportVersionItems[3] = {"BAPLIE 1.5", "BAPLIE 2.0", ""};

EdiExportDialog::EdiExportDialog(const KvState& state, EdiHeader& shared, MessageSink& messages)
    : state_(state), shared_(shared), messages_(messages) {}

void EdiExportDialog::Activate() {
    for (int i = 0; i < EdiExportEditCount; ++i) Edits[size_t(i)] = shared_.Texts[size_t(EdiExportEdits[i].Index)];
}

bool EdiExportDialog::Write(ConditionUi& ui, const std::string& now) {
    for (int i = 0; i < EdiExportEditCount; ++i) shared_.Texts[size_t(EdiExportEdits[i].Index)] = Edits[size_t(i)];
    if (VersionIndex == 0 || VersionIndex == 1) versionFlag_ = VersionIndex;
    EdiExportRequest req;
    req.Version = BaplieVersion(versionFlag_);
    req.MessageFunction = MessageTypeIndex;
    req.Now = now;
    result_ = ExportBaplie(state_, shared_, req);
    if (!result_.Ok()) {
        std::string text = "The message cannot be written:";
        for (const std::string& p : result_.Problems) text += "\n" + p;
        messages_.ShowMessage(text);
        return false;
    }
    std::optional<std::string> file = ui.ChooseFile(EdiExportFileDialog(state_));
    if (!file) return false;
    try {
        WriteEdiFile(*file, result_.Text);
    } catch (const std::exception& e) {
        messages_.ShowMessage(e.what());
        return false;
    }
    if (!result_.Warnings.empty()) {
        std::string text = "The message was written; it does not carry everything:";
        for (const std::string& w : result_.Warnings) text += "\n" + w;
        messages_.ShowMessage(text);
    }
    return true;
}

}  // namespace kv
