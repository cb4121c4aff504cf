#include "app/ConditionCommands.h"

#include "app/ConditionFile.h"

namespace kv {

namespace {

constexpr const char* UntitledName = "Untitled";

enum class SaveResult { Saved, Cancelled, Failed };

// Saves to the name; a failure is shown and leaves the flag and name alone.
SaveResult SaveTo(KvState& state, const std::string& fileName, ConditionUi& ui) {
    try {
        SaveConditionFile(state, fileName);
    } catch (const std::exception& e) {
        if (MessageSink* m = state.Messages()) m->ShowMessage(e.what());
        return SaveResult::Failed;
    }
    ui.ConditionSaved();
    return SaveResult::Saved;
}

SaveResult SaveAs(KvState& state, ConditionUi& ui) {
    std::optional<std::string> file = ui.ChooseFile(SaveConditionDialog(state));
    if (!file) return SaveResult::Cancelled;
    return SaveTo(state, *file, ui);
}

SaveResult Save(KvState& state, ConditionUi& ui) {
    // A new condition has no file, even when a file called "Untitled" happens
    // to lie in the current folder.
    if (state.ConditionFileName != UntitledName && FileExists(state.ConditionFileName))
        return SaveTo(state, state.ConditionFileName, ui);
    return SaveAs(state, ui);
}

}  // namespace

FileDialogSpec OpenConditionDialog(const KvState& state) {
    return {state.ExePath + state.SaveDir, "Loading Condition Files |*.LCF|", "Open Loading Condtion file....",
            "LCF", true};
}

FileDialogSpec SaveConditionDialog(const KvState& state) {
    return {state.ExePath + state.SaveDir, "Loading Condition File |*.LCF|", "Save Loading Condition File....",
            "LCF", false};
}

std::string FileNameOnly(const std::string& path) {
    size_t p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

bool PromptSaveChanges(KvState& state, ConditionUi& ui) {
    if (state.ConditionFileName.empty() || !state.ConditionModified) return true;
    MessageSink* m = state.Messages();
    const MsgAnswer a =
        m ? m->Ask("Save Changes to " + FileNameOnly(state.ConditionFileName) + "?", MsgButtons::YesNoCancel)
          : MsgAnswer::Cancel;
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes) {
        // Only a save that was made lets the operation go on: a save
        // abandoned in its file dialog, or one that failed, stops it, so the
        // unsaved condition is not discarded.
        if (Save(state, ui) != SaveResult::Saved) return false;
    }
    return true;
}

bool NewConditionCommand(KvState& state, ConditionUi& ui) {
    if (!PromptSaveChanges(state, ui)) return false;
    state.PanelList.clear();
    NewCondition(state);
    state.ConditionFileName = UntitledName;
    state.ConditionModified = false;
    EditCycle(state, &ui).ConditionReplaced();
    return true;
}

bool OpenConditionCommand(KvState& state, ConditionUi& ui) {
    if (!PromptSaveChanges(state, ui)) return false;
    std::optional<std::string> file = ui.ChooseFile(OpenConditionDialog(state));
    if (!file) return false;
    if (OpenConditionFile(state, *file) != OpenResult::Opened) return false;
    EditCycle(state, &ui).ConditionReplaced();
    return true;
}

bool SaveConditionCommand(KvState& state, ConditionUi& ui) {
    return Save(state, ui) == SaveResult::Saved;
}

bool SaveConditionAsCommand(KvState& state, ConditionUi& ui) {
    return SaveAs(state, ui) == SaveResult::Saved;
}

}  // namespace kv
