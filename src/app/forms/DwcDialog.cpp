/*
 * Keeps the dialog's working copy of the deadweight constant sets in working_: entry 0 is the
 * "USER INPUT" set, and listed line n is working_[n + 1]. Show turns one set into text rows in
 * display units. SetCell and Paste edit those texts, and TotalRow, LoadsFromGrid and Grid read
 * them back as numbers, converting with the unit factors and the ship's conventions. Add and
 * Update store the grid into a set and may hand over to each other after the user confirms; Ok
 * returns the working list and writes the file. Activate fills working_ and rows_, so it must run
 * before the other members are used.
 */
#include "app/forms/DwcDialog.h"

#include <cmath>

#include "base/Text.h"
#include "model/CodeFiles.h"
#include "model/ShipConventions.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

std::string Fmt(const char* format, Extended v) { return FormatC(format, v); }

// The number of a cell text: a text that passes the numeric test but reads
// as no single number (two tokens, a lone "E") is none.
bool ReadCell(std::string_view text, Extended& v) {
    Extended read = 0;
    // A cell counts only if it passes IsNumericText, its trimmed text parses fully, and the result
    // is finite; on failure v is left untouched.
    if (!IsNumericText(text) || !TryTextToFloat(TrimmedView(text), read) || !std::isfinite(read)) return false;
    v = read;
    return true;
}

// Weight and FSM use two decimals and the others three; the shown rows and the total row both take
// their format from here.
const char* ColumnFormat(int column) { return column == DwcWeight || column == DwcFSM ? "%.2f" : "%.3f"; }

bool IsUserInput(const std::string& name) { return Trimmed(name) == UserInputSetName; }

}  // namespace

void DwcDialog::Activate(const std::vector<dwcinfo_rec>& list) {
    working_ = list;
    // The "USER INPUT" entry is refreshed with the first set's own loads, or with empty loads when
    // the list is empty.
    RefreshUserInputSet(working_, working_.empty() ? ploadinfo_rec{} : working_[0].DwcLoads);
    int listed = int(working_.size()) - 1;
    if (selected_ < 0 || selected_ >= listed) selected_ = listed > 0 ? 0 : -1;
    Show(selected_ < 0 ? -1 : selected_ + 1);
}

std::vector<std::string> DwcDialog::ListedNames() const {
    std::vector<std::string> names;
    for (size_t i = 1; i < working_.size(); ++i) names.push_back(working_[i].DwcName.str());
    return names;
}

void DwcDialog::Select(int line) {
    // line + 1 must be a valid working index, because entry 0 is never listed.
    if (line < 0 || line + 1 >= int(working_.size())) return;
    selected_ = line;
    Show(line + 1);
}

std::array<std::string, 7> DwcDialog::Headings() const {
    const auto& n = units_.UnitNames;
    const std::string br = "\n\r";
    std::string len = "[" + n[UnitLength] + "]";
    return {"NO", "Constant Items", "Weight" + br + "[" + n[UnitWeight] + "]", "LCG" + br + len,
            "TCG" + br + len, "VCG" + br + len, "FSM" + br + "[" + n[UnitWeight] + "-" + n[UnitLength] + "]"};
}

void DwcDialog::Show(int index) {
    rows_.assign(itemNames_.size(), Row{});
    code_.clear();
    memo_.clear();
    // An index out of range, including -1, shows zeros in every value cell and leaves the code and
    // memo blank.
    if (index < 0 || index >= int(working_.size())) {
        for (Row& r : rows_)
            for (int c = 0; c < DwcValueColumns; ++c) r[size_t(c)] = Fmt(ColumnFormat(c), 0);
        return;
    }
    const dwcinfo_rec& set = working_[size_t(index)];
    code_ = set.DwcName.str();
    memo_ = set.DwcRemark.str();
    Extended lf = units_.Length(), wf = units_.Weight();
    for (size_t i = 0; i < rows_.size(); ++i) {
        loadinfo_rec l = i < set.DwcLoads.size() ? set.DwcLoads[i] : loadinfo_rec{};
        // Stored values go to display units: weight times wf, VCG times lf, LCG and TCG through
        // the ship's display conventions and then lf, and FSM times both factors.
        Extended v[DwcValueColumns] = {l.Weight * wf, ToDisplayLong(ship_, l.LCG) * lf,
                                       ToDisplayTrans(ship_, l.TCG) * lf, l.VCG * lf, l.FSMValue * wf * lf};
        for (int c = 0; c < DwcValueColumns; ++c) rows_[i][size_t(c)] = Fmt(ColumnFormat(c), v[c]);
    }
}

Extended DwcDialog::Cell(size_t row, int column) const {
    Extended v = 0;
    // A text that does not read as a number counts as 0.
    ReadCell(rows_[row][size_t(column)], v);
    return v;
}

DwcDialog::Row DwcDialog::TotalRow() const {
    // Weight and FSM are plain sums; LCG, TCG and VCG are weight-weighted means. Example: 10 at
    // LCG 2 and 30 at LCG 6 give w = 40 and l = (20 + 180) / 40 = 5. With zero total weight, the
    // three centres show 0.
    Extended w = 0, l = 0, t = 0, v = 0, fsm = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        Extended wi = Cell(i, DwcWeight);
        w += wi;
        l += wi * Cell(i, DwcLCG);
        t += wi * Cell(i, DwcTCG);
        v += wi * Cell(i, DwcVCG);
        fsm += Cell(i, DwcFSM);
    }
    if (w != 0) {
        l /= w;
        t /= w;
        v /= w;
    } else {
        l = t = v = 0;
    }
    Extended vals[DwcValueColumns] = {w, l, t, v, fsm};
    Row r;
    for (int c = 0; c < DwcValueColumns; ++c) r[size_t(c)] = Fmt(ColumnFormat(c), vals[c]);
    return r;
}

bool DwcDialog::SetCell(int row, int column, const std::string& text) {
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= DwcValueColumns) return false;
    Extended v = 0;
    if (!ReadCell(text, v)) return false;
    // Keeps the text as typed, not reformatted; it is parsed again each time a number is needed.
    rows_[size_t(row)][size_t(column)] = text;
    return true;
}

GridData DwcDialog::Grid() const {
    GridData grid;
    grid.FixedRows = 1;
    grid.ColWidths = {30, 150, 60, 60, 60, 60, 60};
    std::vector<std::string> head;
    for (std::string h : Headings()) {
        // The heading's line break is LF CR; the grid breaks the line at the LF.
        std::erase(h, '\r');
        head.push_back(h);
    }
    grid.Cells.push_back(head);
    for (size_t i = 0; i < rows_.size(); ++i) {
        std::vector<std::string> r{std::to_string(i + 1), i < itemNames_.size() ? itemNames_[i] : std::string()};
        r.insert(r.end(), rows_[i].begin(), rows_[i].end());
        grid.Cells.push_back(r);
    }
    const Row total = TotalRow();
    std::vector<std::string> last{"", "CONSTANT TOTAL"};
    last.insert(last.end(), total.begin(), total.end());
    grid.Cells.push_back(last);
    for (size_t r = 1; r < grid.Cells.size(); ++r)
        for (size_t c = 0; c < grid.Cells[r].size(); ++c) {
            CellStyle& st = grid.SetStyle(r, c);
            st.Align = c == 1 ? CellAlign::Left : CellAlign::Right;
            // Input is allowed only in value columns, and never in the last row, which holds the
            // totals.
            st.Editable = c >= size_t(GridFixedColumns) && r + 1 < grid.Cells.size();
        }
    return grid;
}

std::string DwcDialog::Copy(const GridSelection& selection) const { return CopyCells(Grid(), selection); }

int DwcDialog::Paste(int row, int column, std::string_view text) {
    int taken = 0;
    const auto cells = ClipboardCells(text);
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = 0; j < cells[i].size(); ++j) {
            // Grid row 1 is item 0 and grid column GridFixedColumns is value column 0. Example:
            // pasting at (3, 2) puts the first cell on item 2, Weight. Cells past the last item or
            // value column are refused by SetCell.
            const int item = row + int(i) - 1, value = column + int(j) - GridFixedColumns;
            if (value < 0) continue;  // "NO" and the names take no input
            taken += SetCell(item, value, cells[i][j]) ? 1 : 0;
        }
    return taken;
}

ploadinfo_rec DwcDialog::LoadsFromGrid(const ploadinfo_rec& base) const {
    // This is the inverse of Show: display values are divided by the factors. Each load starts
    // from base, so fields the grid does not show are kept.
    ploadinfo_rec loads(rows_.size());
    Extended lf = units_.Length(), wf = units_.Weight();
    for (size_t i = 0; i < rows_.size(); ++i) {
        loadinfo_rec l = i < base.size() ? base[i] : loadinfo_rec{};
        l.Weight = Cell(i, DwcWeight) / wf;
        l.LCG = FromDisplayLong(ship_, Cell(i, DwcLCG) / lf);
        l.TCG = FromDisplayTrans(ship_, Cell(i, DwcTCG) / lf);
        l.VCG = Cell(i, DwcVCG) / lf;
        l.FSMValue = Cell(i, DwcFSM) / (wf * lf);
        loads[i] = l;
    }
    return loads;
}

CodeDialogFocus DwcDialog::Add(const std::string& name, const std::string& memo, MessageSink& messages) {
    std::string key = Trimmed(name);
    // "USER INPUT" is refused, and focus returns to the code edit.
    if (IsUserInput(key)) return CodeDialogFocus::Code;
    // A new name is appended with loads from the grid, and it becomes the selected line: size - 2,
    // because entry 0 is not listed.
    if (FindDwcSet(working_, key) < 0) {
        dwcinfo_rec set;
        set.DwcName.set(key);
        set.DwcRemark.set(Trimmed(memo));
        set.DwcLoads = LoadsFromGrid({});
        working_.push_back(set);
        selected_ = int(working_.size()) - 2;
        code_ = key;
        memo_ = Trimmed(memo);
        return CodeDialogFocus::None;
    }
    MsgAnswer a = messages.Ask("Duplicate code [" + key + "] exists, do you want overwrite information?",
                               MsgButtons::OkCancel);
    // Add hands over to Update only when the name exists, and Update hands over to Add only when
    // it does not, so at most one hand-over happens.
    if (a == MsgAnswer::Ok) return Update(name, memo, messages);
    return CodeDialogFocus::Code;
}

CodeDialogFocus DwcDialog::Update(const std::string& name, const std::string& memo, MessageSink& messages) {
    std::string key = Trimmed(name);
    if (key.empty()) return CodeDialogFocus::None;
    if (IsUserInput(key)) return CodeDialogFocus::Code;
    int i = FindDwcSet(working_, key);
    if (i >= 0) {
        dwcinfo_rec& set = working_[size_t(i)];
        set.DwcName.set(key);
        set.DwcRemark.set(Trimmed(memo));
        // The set's existing loads are the base, so load fields the grid does not show are kept.
        set.DwcLoads = LoadsFromGrid(set.DwcLoads);
        selected_ = i - 1;
        code_ = key;
        memo_ = Trimmed(memo);
        return CodeDialogFocus::None;
    }
    MsgAnswer a = messages.Ask("Can not find [" + key + "] code, do you want overwrite information?",
                               MsgButtons::OkCancel);
    if (a == MsgAnswer::Ok) return Add(name, memo, messages);
    return CodeDialogFocus::Code;
}

void DwcDialog::Delete(const std::string& name) {
    // Nothing is deleted without a selection, but the set removed is the one named, not
    // necessarily the selected one.
    if (selected_ < 0 || IsUserInput(name)) return;
    int i = FindDwcSet(working_, name);
    if (i < 0) return;
    working_.erase(working_.begin() + i);
    int listed = int(working_.size()) - 1;
    // If the selection now lies past the shorter list, it steps back to the last line, or to -1
    // when no sets are listed.
    if (selected_ >= listed) selected_ = listed - 1;
    Show(selected_ < 0 ? -1 : selected_ + 1);
}

void DwcDialog::Ok(std::vector<dwcinfo_rec>& list, const std::string& fileName) const {
    list = working_;
    // The writer is passed the number of item names as the count of items per set.
    WriteDWCFile(list, int(itemNames_.size()), fileName);
}

}  // namespace kv
