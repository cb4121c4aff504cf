#include "containers/PortCodes.h"

#include <algorithm>
#include <cctype>

#include "containers/LabelText.h"
#include "model/CodeFiles.h"
#include "model/ContainerGeometryFile.h"

namespace kv {

const char* const PortCodeFileName = "Container.code";

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

}  // namespace

PortCodeFileResult ReadPortCodeFile(std::vector<portcode_rec>& list, const std::string& fileName) {
    if (!FileExists(fileName)) {
        list.clear();
        return {PortCodeFileState::Missing, {}};
    }
    std::string error;
    if (!ReadContainerCodeFile(list, fileName, &error)) return {PortCodeFileState::Damaged, error};
    return {PortCodeFileState::Read, {}};
}

std::string DamagedPortCodeFileMessage(const std::string& fileName, const std::string& error) {
    return "The port code file " + fileName + " cannot be read (" + error +
           "); the port code list is empty and the file is kept as it is.";
}

std::string PortCodeFilePath(const KvState& state) { return state.ExePath + state.ProjectDir + PortCodeFileName; }

std::string ShipDataFilePath(const KvState& state) { return state.ExePath + state.ProjectDir + "R549.LSI"; }

std::string IsoPortAbbreviation(const std::string& code) {
    const std::string c = TrimText(code);
    return c.size() > 2 ? c.substr(2, 3) : std::string();
}

portcode_rec MakePortCode(const std::string& code, const std::string& abbreviation, const std::string& name,
                          const std::string& remark, int backColour) {
    portcode_rec p;
    p.code.set(TrimText(code).substr(0, 5));
    p.abbreviation.set(TrimText(abbreviation).substr(0, 3));
    p.name.set(name.substr(0, 50));
    p.remark.set(remark.substr(0, 255));
    p.back_colour = backColour;
    p.font_colour = ContrastTextColor(backColour);
    return p;
}

int AbbreviationTakenBy(const std::vector<portcode_rec>& list, const std::string& abbreviation,
                        const std::string& code) {
    const std::string a = TrimText(abbreviation).substr(0, 3), c = TrimText(code);
    if (a.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (TrimView(list[i].abbreviation.view()) == a && TrimView(list[i].code.view()) != c) return int(i);
    return -1;
}

std::vector<int> SortedIsoPorts(const continfo_rec& geo, bool byName) {
    std::vector<int> order(geo.port_list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const port_rec& pa = geo.port_list[size_t(a)];
        const port_rec& pb = geo.port_list[size_t(b)];
        return byName ? Upper(pa.name.str()) < Upper(pb.name.str()) : Upper(pa.code.str()) < Upper(pb.code.str());
    });
    return order;
}

// ---- the dialog ------------------------------------------------------------

void PortCodeDialog::Activate(const std::vector<portcode_rec>& voyage) {
    entries_ = voyage;
    Select(selected_ >= 0 && size_t(selected_) < entries_.size() ? selected_ : (entries_.empty() ? -1 : 0));
}

void PortCodeDialog::Select(int index) {
    if (index < 0 || size_t(index) >= entries_.size()) {
        selected_ = -1;
        edits = Edits{};
        return;
    }
    selected_ = index;
    const portcode_rec& p = entries_[size_t(index)];
    edits.Code = p.code.str();
    edits.Abbr = p.abbreviation.str();
    edits.Port = p.name.str();
    edits.Remark = p.remark.str();
    edits.BackColour = p.back_colour;
    edits.FontColour = p.font_colour;
}

void PortCodeDialog::SetBackColour(int colour) {
    edits.BackColour = colour;
    edits.FontColour = ContrastTextColor(colour);
}

int PortCodeDialog::Find(const std::string& code) const { return FindPortCode(entries_, TrimText(code)); }

bool PortCodeDialog::AbbreviationFree(MessageSink& messages) const {
    const int other = AbbreviationTakenBy(entries_, edits.Abbr, edits.Code);
    if (other < 0) return true;
    // Two codes behind one abbreviation would give containers typed with it
    // the first code found, whichever was meant.
    messages.ShowMessage("Abbreviation [" + TrimText(edits.Abbr) + "] is already used by port code [" +
                         entries_[size_t(other)].code.str() + "].");
    return false;
}

void PortCodeDialog::Store(int index) {
    portcode_rec p = MakePortCode(edits.Code, edits.Abbr, edits.Port, edits.Remark, edits.BackColour);
    p.font_colour = edits.FontColour;
    if (index < 0) {
        entries_.push_back(p);
        selected_ = int(entries_.size()) - 1;
    } else {
        entries_[size_t(index)] = p;
        selected_ = index;
    }
}

PortCodeDialog::Focus PortCodeDialog::Add(MessageSink& messages) {
    const std::string code = TrimText(edits.Code);
    if (code.empty()) return Focus::None;
    if (!AbbreviationFree(messages)) return Focus::Abbreviation;
    const int i = Find(code);
    if (i >= 0 && messages.Ask("Duplicate port code [" + code + "] exists, do you want overwrite information?",
                               MsgButtons::OkCancel) != MsgAnswer::Ok)
        return Focus::Abbreviation;
    Store(i);
    return Focus::None;
}

PortCodeDialog::Focus PortCodeDialog::Update(MessageSink& messages) {
    const std::string code = TrimText(edits.Code);
    if (code.empty()) return Focus::None;
    if (!AbbreviationFree(messages)) return Focus::Abbreviation;
    const int i = Find(code);
    if (i < 0 && messages.Ask("Can not find [" + code + "] code, do you want overwrite information?",
                              MsgButtons::OkCancel) != MsgAnswer::Ok)
        return Focus::Abbreviation;
    Store(i);
    return Focus::None;
}

bool PortCodeDialog::Delete() {
    const int i = Find(edits.Code);
    if (i < 0) return false;
    entries_.erase(entries_.begin() + i);
    Select(entries_.empty() ? -1 : std::min(i, int(entries_.size()) - 1));
    return true;
}

void PortCodeDialog::PickIsoPort(const continfo_rec& geo, int portIndex) {
    if (portIndex < 0 || size_t(portIndex) >= geo.port_list.size()) return;
    const port_rec& p = geo.port_list[size_t(portIndex)];
    edits.Code = p.code.str();
    edits.Abbr = IsoPortAbbreviation(p.code.str());
    edits.Port = p.name.str();
}

int PortCodeDialog::SearchIso(const continfo_rec& geo, bool byName, const std::string& text) const {
    const std::vector<int> order = SortedIsoPorts(geo, byName);
    if (order.empty()) return -1;
    const std::string key = Upper(TrimText(text));
    if (byName) {
        for (size_t k = 0; k < order.size(); ++k)
            if (Upper(geo.port_list[size_t(order[k])].name.str()).find(key) != std::string::npos) return int(k);
        return -1;
    }
    // The nearest entry: the first code not before the text.
    for (size_t k = 0; k < order.size(); ++k)
        if (Upper(geo.port_list[size_t(order[k])].code.str()) >= key) return int(k);
    return int(order.size()) - 1;
}

void PortCodeDialog::DeleteFromIsoDb(KvState& state, std::vector<int> portIndexes) {
    std::sort(portIndexes.begin(), portIndexes.end());
    portIndexes.erase(std::unique(portIndexes.begin(), portIndexes.end()), portIndexes.end());
    continfo_rec changed = state.ContInfo;
    for (auto it = portIndexes.rbegin(); it != portIndexes.rend(); ++it)
        if (*it >= 0 && size_t(*it) < changed.port_list.size()) changed.port_list.erase(changed.port_list.begin() + *it);
    WriteContainerGeometry(ShipDataFilePath(state), changed);
    state.ContInfo.port_list = std::move(changed.port_list);
}

bool PortCodeDialog::Ok(KvState& state, MessageSink& messages) {
    const std::string file = PortCodeFilePath(state);
    std::vector<portcode_rec> onDisk;
    const PortCodeFileResult now = ReadPortCodeFile(onDisk, file);
    if (now.state == PortCodeFileState::Damaged &&
        messages.Ask("The port code file " + file + " cannot be read (" + now.error +
                         "). Replace it with the port codes shown?",
                     MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    WriteContainerCodeFile(entries_, file);
    state.ContCodeList = entries_;
    return true;
}

}  // namespace kv
