// What the "EDI Export" dialog shows and does, without any window: the
// header edits, the version and message type lists and the file dialog.
// Messages go through MessageSink, the file choice through ConditionUi.
#pragma once

#include <array>
#include <string>

#include "app/ConditionCommands.h"
#include "containers/EdiExport.h"

namespace kv {

FileDialogSpec EdiExportFileDialog(const KvState& state);

// One header edit of the export dialog: its label and the header entry it
// is bound to.
struct EdiHeaderEdit {
    const char* Label;
    int Index;
};
constexpr int EdiExportEditCount = 13;
extern const EdiHeaderEdit EdiExportEdits[EdiExportEditCount];
extern const char* const EdiExportVersionItems[3];  // "BAPLIE 1.5", "BAPLIE 2.0", ""

// "EDI Export".
class EdiExportDialog {
public:
    EdiExportDialog(const KvState& state, EdiHeader& shared, MessageSink& messages);

    static constexpr const char* Caption = "EDI Export";
    // Fills the edits from the shared header.
    void Activate();
    std::array<std::string, EdiExportEditCount> Edits;
    int VersionIndex = 0;                              // "BAPLIE 1.5"
    int MessageTypeIndex = DefaultMessageFunction;     // "First or basic message."
    int VersionFlag() const { return versionFlag_; }   // of the last export: 0 1.5, 1 2.0

    // "Write": stores the edits in the shared header, takes the version,
    // checks the header (a message names what is missing), asks for the file
    // and writes the message. True when a file was written.
    bool Write(ConditionUi& ui, const std::string& now);
    const EdiExportResult& Result() const { return result_; }

private:
    const KvState& state_;
    EdiHeader& shared_;
    MessageSink& messages_;
    int versionFlag_ = 0;
    EdiExportResult result_;
};

}  // namespace kv
