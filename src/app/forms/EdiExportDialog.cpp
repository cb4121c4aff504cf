/*
 * Binds the EDI Export dialog's thirteen edits to entries of a header it shares by reference, and
 * runs the export. Activate copies the header entries into Edits; Write copies them back, builds
 * the request from the chosen version and message type, and writes the BAPLIE text to a file the
 * user picks. Failed checks and file errors go to the message sink, and Write then returns false.
 */
#include "app/forms/EdiExportDialog.h"

namespace kv {

FileDialogSpec EdiExportFileDialog(const KvState& state) {
    return {state.ExePath + state.SaveDir, "Export EDI Files |*.EDI|Export EDI Text Files |*.TXT|All Files |*.*|",
            "Export EDI file....", "EDI", false};
}

// Each entry pairs a label with a header index; Activate and Write both map Edits[i] through the
// same entry i.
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
    // Only the two version items change the flag; the empty third item keeps the version of the
    // last export.
    if (VersionIndex == 0 || VersionIndex == 1) versionFlag_ = VersionIndex;
    EdiExportRequest req;
    req.Version = BaplieVersion(versionFlag_);
    req.MessageFunction = MessageTypeIndex;
    req.Now = now;
    result_ = ExportBaplie(state_, shared_, req);
    // A failed check stops before the file dialog; cancelling the file dialog returns false
    // without a message.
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
    // Warnings are reported only after the file is written, and Write still returns true.
    if (!result_.Warnings.empty()) {
        std::string text = "The message was written; it does not carry everything:";
        for (const std::string& w : result_.Warnings) text += "\n" + w;
        messages_.ShowMessage(text);
    }
    return true;
}

}  // namespace kv
