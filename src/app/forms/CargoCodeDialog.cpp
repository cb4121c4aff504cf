/*
 * Edits a working copy of the cargo code list. Activate copies the list, and Add and Update write
 * the edited fields into it through Store, asking the user when the code is a duplicate or is
 * missing. Delete removes a line, and Ok hands the copy back and writes it to the code file. The
 * selection index is kept inside the list after each change.
 */
#include "app/forms/CargoCodeDialog.h"

#include "base/Text.h"
#include "model/CodeFiles.h"

namespace kv {

namespace {

// Inputs are trimmed of blanks and then cut to these lengths.
constexpr size_t CodeMax = 10, NameMax = 25, RemarkMax = 255;

}  // namespace

void CargoCodeDialog::Activate(const std::vector<cargocode_rec>& list) {
    working_ = list;
    if (selected_ < 0 || selected_ >= int(working_.size())) selected_ = working_.empty() ? -1 : 0;
}

void CargoCodeDialog::Select(int index) {
    if (index >= 0 && index < int(working_.size())) selected_ = index;
}

CargoCodeFields CargoCodeDialog::Shown() const {
    CargoCodeFields f;
    if (selected_ < 0 || selected_ >= int(working_.size())) return f;
    const cargocode_rec& r = working_[size_t(selected_)];
    f.Code = r.Code.str();
    f.Name = r.CodeName.str();
    f.Remark = r.CodeRemark.str();
    f.Length = r.Length;
    f.Width = r.Width;
    f.Height = r.Height;
    f.LCG = r.CodeLCG;
    f.TCG = r.CodeTCG;
    f.VCG = r.CodeVCG;
    f.Color = r.Color;
    f.TextColor = r.TextColor;
    return f;
}

void CargoCodeDialog::Store(cargocode_rec& r, const CargoCodeFields& f) const {
    r.Code.set(Trimmed(f.Code).substr(0, CodeMax));
    r.CodeName.set(Trimmed(f.Name).substr(0, NameMax));
    r.CodeRemark.set(Trimmed(f.Remark).substr(0, RemarkMax));
    r.Length = f.Length;
    r.Width = f.Width;
    r.Height = f.Height;
    r.CodeLCG = f.LCG;
    r.CodeTCG = f.TCG;
    r.CodeVCG = f.VCG;
    r.Color = f.Color;
    r.TextColor = f.TextColor;
}

CodeDialogFocus CargoCodeDialog::Add(const CargoCodeFields& f, MessageSink& messages) {
    std::string code = Trimmed(f.Code).substr(0, CodeMax);
    // A new code is appended and selected; an existing code is overwritten through Update only
    // after confirmation.
    if (FindCargoCode(working_, code) < 0) {
        cargocode_rec r;
        Store(r, f);
        working_.push_back(r);
        selected_ = int(working_.size()) - 1;
        return CodeDialogFocus::None;
    }
    MsgAnswer a = messages.Ask("Duplicate cargo code [" + code + "] exists, do you want overwrite information?",
                               MsgButtons::OkCancel);
    // Add and Update call each other only after an Ok answer, and the callee then finds the state
    // the caller saw, so the exchange stops after one step.
    if (a == MsgAnswer::Ok) return Update(f, messages);
    return CodeDialogFocus::Name;
}

CodeDialogFocus CargoCodeDialog::Update(const CargoCodeFields& f, MessageSink& messages) {
    std::string code = Trimmed(f.Code).substr(0, CodeMax);
    // A blank code changes nothing and returns without asking.
    if (Trimmed(f.Code).empty()) return CodeDialogFocus::None;
    int i = FindCargoCode(working_, code);
    if (i >= 0) {
        Store(working_[size_t(i)], f);
        selected_ = i;
        return CodeDialogFocus::None;
    }
    MsgAnswer a = messages.Ask("Can not find [" + code + "] code, do you want overwrite information?",
                               MsgButtons::OkCancel);
    if (a == MsgAnswer::Ok) return Add(f, messages);
    return CodeDialogFocus::Name;
}

void CargoCodeDialog::Delete(const std::string& code) {
    // Nothing is deleted while no line is selected; the line removed is found by its code, not by
    // the selection.
    if (selected_ < 0) return;
    int i = FindCargoCode(working_, code);
    if (i < 0) return;
    working_.erase(working_.begin() + i);
    // Removing the last line moves the selection to the new last line, or to -1 when the list
    // becomes empty.
    if (selected_ >= int(working_.size())) selected_ = int(working_.size()) - 1;
}

void CargoCodeDialog::Ok(std::vector<cargocode_rec>& list, const std::string& fileName) const {
    list = working_;
    WriteCargoCodeFile(list, fileName);
}

}  // namespace kv
