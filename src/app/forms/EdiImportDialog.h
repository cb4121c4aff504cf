// What the "EDI Import" dialog shows and does, without any window: the memo
// lines, the steps of the Continue button, the merge list and the file
// dialog. Questions and messages go through MessageSink, the port name prompt
// through PortNameInput, file choices through ConditionUi.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ConditionCommands.h"
#include "containers/EdiImport.h"

namespace kv {

FileDialogSpec EdiImportFileDialog(const KvState& state);

// The import command of the main window up to the dialog: offers to save a
// modified condition (questions through the state's message sink), then asks
// for the file. Nothing when cancelled.
std::optional<std::string> ChooseEdiImportFile(KvState& state, ConditionUi& ui);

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

}  // namespace kv
