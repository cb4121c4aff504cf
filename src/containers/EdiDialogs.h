// What the "EDI Import" and "EDI Export" dialogs show and do, without any
// window: the memo lines, the steps of the Continue button, the merge list,
// the header edits of the export and the file dialogs. Questions and
// messages go through MessageSink, the port name prompt through
// PortNameInput, file choices through ConditionUi.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "containers/EdiExport.h"
#include "containers/EdiImport.h"
#include "model/ConditionCommands.h"

namespace kv {

FileDialogSpec EdiImportFileDialog(const KvState& state);
FileDialogSpec EdiExportFileDialog(const KvState& state);

// The import command of the main window up to the dialog: offers to save a
// modified condition, then asks for the file. Nothing when cancelled.
std::optional<std::string> ChooseEdiImportFile(KvState& state, MessageSink& messages, ConditionUi& ui);

// The 23 header lines "label : value".
std::vector<std::string> EdiHeaderLines(const EdiHeader& header);

// "EDI Import". Activate reads the file and shows its header; the first
// Continue counts the positions, the second imports (asking about unknown
// ports), recalculates the condition and keeps the header for the export.
class EdiImportDialog {
public:
    EdiImportDialog(KvState& state, EdiHeader& shared, MessageSink& messages, PortNameInput& names);

    void Activate(const std::string& fileName);
    void ActivateWith(EdiReadResult read);  // a message read elsewhere

    static constexpr const char* Caption = "EDI Import";
    const std::vector<std::string>& HeaderMemo() const { return headerMemo_; }
    const std::vector<std::string>& MessageMemo() const { return messageMemo_; }
    bool ContinueEnabled() const { return continueEnabled_; }
    bool MergeEnabled() const { return mergeEnabled_; }
    int Step() const { return step_; }          // the Continue button's tag: 0 or 1
    int Progress() const { return progress_; }  // percent of the import done
    int MergeIndex() const { return int(merge_); }
    void SetMergeIndex(int index);

    void Continue();

    const EdiReadResult& Read() const { return read_; }
    const std::optional<EdiImportOutcome>& Outcome() const { return outcome_; }

    // Where the geometry file goes when ports are added (the ship data file
    // name); empty: not written. Set from the state by the constructor.
    std::string GeometryPath;

private:
    void Count();
    void Import();

    KvState& state_;
    EdiHeader& shared_;
    MessageSink& messages_;
    PortNameInput& names_;
    EdiReadResult read_;
    std::optional<EdiImportOutcome> outcome_;
    std::vector<std::string> headerMemo_, messageMemo_;
    EdiMerge merge_ = EdiMerge::Clear;
    bool continueEnabled_ = false, mergeEnabled_ = false;
    int step_ = 0;
    int progress_ = 0;
};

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
