#include "containers/ContainerSearch.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "containers/ContainerPositions.h"
#include "containers/ImdgClasses.h"
#include "containers/IsoCodes.h"
#include "containers/LabelText.h"
#include "model/CodeFiles.h"
#include "numerics/Formats.h"

namespace kv {

const char* const EmptyBoxCaption = "Empty Containers";
const char* const ReeferBoxCaption = "Live reefer Containers";
const char* const OutOfGaugeBoxCaption = "Out of gauge Containers";
const char* const NoContainersFound = "No Containers from search information";
const char* const SaveListQuestion =
    "Container information was modified. Do you want save modified containers?";
const char* const DischargeListQuestion = "Searched Container will be discharge, Are you Sure?";

namespace {

bool Any(const std::string& choice) {
    const std::string_view t = TrimView(choice);
    return t.empty() || t == "*";
}

bool Number(std::string_view text, double& v) {
    Extended e = 0;
    if (!TryTextToFloat(text, e) || !std::isfinite(double(e))) return false;
    v = double(e);
    return true;
}

// The range when both edits hold numbers.
bool RangeOf(const NumberRange& r, double& from, double& to) { return Number(r.From, from) && Number(r.To, to); }

// A label inside the range; labels that are not numbers pass.
bool LabelInRange(std::string_view label, const NumberRange& r) {
    double from = 0, to = 0, v = 0;
    if (!RangeOf(r, from, to)) return true;
    if (!Number(label, v)) return true;
    return from <= v && v <= to;
}

bool ValueInRange(double v, const NumberRange& r) {
    double from = 0, to = 0;
    return !RangeOf(r, from, to) || (from <= v && v <= to);
}

bool FlagMatches(TriState want, bool has) { return want == TriState::Any || (want == TriState::Yes) == has; }

// Class texts are compared as the classes they stand for ("3.0" finds "3"),
// texts that stand for no class as trimmed text.
bool SameClass(std::string_view a, std::string_view b) {
    const int ia = ImdgClassIndex(a), ib = ImdgClassIndex(b);
    if (ia >= 0 || ib >= 0) return ia == ib;
    return TrimView(a) == TrimView(b);
}

bool DgMatches(const container_rec& c, const SearchFilter& f) {
    const bool byClass = !TrimView(f.ImdgClass).empty(), byUn = !TrimView(f.UnNo).empty();
    double from = 0, to = 0;
    const bool byWeight = RangeOf(f.DgWeight, from, to);
    if (!byClass && !byUn && !byWeight) return true;
    if (!c.dg_items) return false;
    for (const dgitem_rec& d : *c.dg_items) {
        if (byClass && !SameClass(d.dg_class.view(), f.ImdgClass)) continue;
        if (byUn && TrimView(d.un_no.view()) != TrimView(f.UnNo)) continue;
        if (byWeight && !(from <= d.weight && d.weight <= to)) continue;
        return true;
    }
    return false;
}

// The section of a position in its bay: its tier part (the last two
// characters) looked up on deck first, as the position is resolved.
int SectionOf(const continfo_rec& geo, int bay, std::string_view position) {
    while (!position.empty() && (unsigned char)position.back() <= ' ') position.remove_suffix(1);
    if (position.size() < 6) return OnDeck;
    const std::string_view tier = position.substr(position.size() - 2);
    for (int s = OnDeck; s <= InHold; ++s)
        for (const auto& name : geo.bays[size_t(bay)].sections[size_t(s)].tier_names)
            if (LabelsMatch(tier, name.view())) return s;
    return OnDeck;
}

// What the search and the list read of a size-type code, decoded once per
// distinct code: a condition holds thousands of boxes but a handful of codes.
struct IsoInfo {
    std::string length, height, group;  // labels and type group
    int lengthMM = 0, heightMM = 0;
};

class IsoCache {
public:
    const IsoInfo& Of(const std::string& code) {
        auto it = cache_.find(code);
        if (it != cache_.end()) return it->second;
        IsoInfo i;
        i.length = DecodeLength(code, LengthColumn::Label);
        i.height = DecodeHeight(code, HeightColumn::Label);
        i.group = IsoTypeGroup(code);
        i.lengthMM = IsoLengthMM(code);
        i.heightMM = IsoHeightMM(code);
        return cache_.emplace(code, std::move(i)).first->second;
    }

private:
    std::unordered_map<std::string, IsoInfo> cache_;
};

class Searcher {
public:
    Searcher(const KvState& state, const SearchFilter& f) : state_(state), f_(f) {
        // The port codes of the voyage list by their trimmed code; the first
        // entry of a code counts, as the look-up by code finds it.
        for (const portcode_rec& p : state.ContCodeList)
            ports_.emplace(TrimText(p.code.view()), p.abbreviation.str());
        bySlot_ = RangeSet(f.Slot) || RangeSet(f.Tier);
    }

    bool Passes(const container_rec& c, int bay) {
        const SearchFilter& f = f_;
        if (!LabelInRange(state_.ContInfo.bays[size_t(bay)].bay_name.view(), f.Bay)) return false;
        if (!FlagMatches(f.Empty, c.empty != 0) || !FlagMatches(f.LiveReefer, c.reefer != 0) ||
            !FlagMatches(f.OutOfGauge, c.oog != 0))
            return false;
        if (!ValueInRange(c.weight, f.Weight)) return false;
        if (!TrimView(f.ContainerID).empty() && TrimView(c.container_id.view()) != TrimView(f.ContainerID)) return false;
        if (!PortIs(c, PortOfLoading, f.LoadingPort) || !PortIs(c, PortOfDischarge, f.DischPort)) return false;
        if (!Any(f.Height) || !Any(f.Length) || !Any(f.Type)) {
            const IsoInfo& i = iso_.Of(c.iso_code.str());
            if (!Any(f.Height) && i.height != TrimView(f.Height)) return false;
            if (!Any(f.Length) && i.length != TrimView(f.Length)) return false;
            if (!Any(f.Type) && i.group != TrimView(f.Type)) return false;
        }
        if (bySlot_) {
            SlotRef s;
            if (ParsePosition(state_.ContInfo, c.position.view(), s) && s.Resolved()) {
                const cellinfo_rec& sec = state_.ContInfo.bays[size_t(s.bay)].sections[size_t(s.section)];
                if (!LabelInRange(sec.row_names[size_t(s.row)].view(), f.Slot)) return false;
                if (!LabelInRange(sec.tier_names[size_t(s.tier)].view(), f.Tier)) return false;
            }
        }
        return DgMatches(c, f);
    }

private:
    static bool RangeSet(const NumberRange& r) {
        double a = 0, b = 0;
        return RangeOf(r, a, b);
    }
    bool PortIs(const container_rec& c, int slot, const std::string& abbr) const {
        if (Any(abbr)) return true;
        auto it = ports_.find(std::string(TrimView(c.ports[size_t(slot)].view())));
        return it != ports_.end() && TrimView(it->second) == TrimView(abbr);
    }

    const KvState& state_;
    const SearchFilter& f_;
    std::unordered_map<std::string, std::string> ports_;
    IsoCache iso_;
    bool bySlot_ = false;
};

}  // namespace

std::vector<std::string> SearchHeightChoices() { return {"*", "4'", "4'3\"", "8'", "8'6\"", "9'", "9'6\""}; }

std::vector<std::string> SearchLengthChoices() {
    return {"*", "10FT", "20FT", "24FT", "24FT6", "30FT", "40FT", "41FT", "43FT", "45FT", "48FT", "49FT"};
}

std::vector<std::string> SearchPortChoices(const std::vector<portcode_rec>& ports) {
    std::vector<std::string> out{"*"};
    for (const portcode_rec& p : ports) out.push_back(p.abbreviation.str());
    return out;
}

std::vector<std::string> SearchTypeChoices() {
    std::vector<std::string> out{"*"};
    for (int i = 0; i < TypeGroupCount; ++i) out.push_back(TypeGroupAt(i).Group);
    return out;
}

std::vector<SearchHit> SearchContainers(const KvState& state, const SearchFilter& filter) {
    std::vector<SearchHit> hits;
    Searcher searcher(state, filter);
    const size_t bays = std::min(state.LoadData.BayLists.size(), state.ContInfo.bays.size());
    for (size_t b = 0; b < bays; ++b) {
        const auto& list = state.LoadData.BayLists[b];
        for (size_t i = 0; i < list.size(); ++i)
            if (searcher.Passes(list[i], int(b))) hits.push_back({list[i].position.str(), int(b), int(i)});
    }
    return hits;
}

// ---- the list -------------------------------------------------------------

const std::array<const char*, ListColumns>& ContainerListDialog::Headers() {
    static const std::array<const char*, ListColumns> h = {"No",   "POD",    "Position", "Container ID",
                                                           "Length", "Height", "Type",     "Weight",
                                                           "POL",  "Carrier", "Remark"};
    return h;
}

void ContainerListDialog::Fill(const KvState& state, const std::vector<SearchHit>& hits) {
    rows_.clear();
    rows_.reserve(hits.size());
    counts_ = ContainerCounts{};
    modified_ = false;
    IsoCache iso;
    for (const SearchHit& h : hits) {
        if (h.bay < 0 || size_t(h.bay) >= state.LoadData.BayLists.size() || size_t(h.bay) >= state.ContInfo.bays.size())
            continue;
        const auto& list = state.LoadData.BayLists[size_t(h.bay)];
        if (h.listIndex < 0 || size_t(h.listIndex) >= list.size()) continue;
        const container_rec& c = list[size_t(h.listIndex)];
        const IsoInfo& info = iso.Of(c.iso_code.str());
        ContainerListRow row;
        row.hit = h;
        auto& cells = row.cells;
        cells[ColNo] = std::to_string(rows_.size() + 1);
        cells[ColPOD] = c.ports[PortOfDischarge].str();
        cells[ColPosition] = c.position.str();
        cells[ColContainerID] = c.container_id.str();
        cells[ColLength] = info.length;
        cells[ColHeight] = info.height;
        cells[ColType] = info.group;
        row.weight = c.weight;
        cells[ColPOL] = c.ports[PortOfLoading].str();
        cells[ColCarrier] = c.carrier.str();
        cells[ColRemark] = c.remark.str();
        rows_.push_back(std::move(row));

        const int section = SectionOf(state.ContInfo, h.bay, c.position.view());
        int length = info.lengthMM;
        if (length <= 0) length = Is40ftBayKind(state.ContInfo.bays[size_t(h.bay)].bay_kind) ? 12192 : 6058;
        const int height = info.heightMM > 0 ? info.heightMM : 2438;
        const int l = length > 6068 ? 1 : 0;
        for (int k : {section, 2}) {
            counts_.total[size_t(k)][size_t(l)] += 1;
            if (height > 2591) counts_.highCube[size_t(k)][size_t(l)] += 1;
            if (info.group == "RF") counts_.reefer[size_t(k)][size_t(l)] += 1;
            counts_.weight[size_t(k)][size_t(l)] += c.weight;
        }
    }
}

std::string ContainerListDialog::Cell(int row, int column) const {
    if (row < 0 || size_t(row) >= rows_.size() || column < 0 || column >= ListColumns) return {};
    const ContainerListRow& r = rows_[size_t(row)];
    if (column == ColWeight && !r.edited[ColWeight]) return FormatC("%.3f", double(r.weight));
    return r.cells[size_t(column)];
}

std::array<std::array<std::string, 5>, 4> ContainerListDialog::CountPanel() const {
    std::array<std::array<std::string, 5>, 4> p;
    p[0] = {"", "TOTAL COUNT", "HC COUNT", "REEFER COUNT", "WEIGHT"};
    const char* const labels[3] = {"ON DECK [20/40]", "IN HOLD [20/40]", "TOTAL [20/40]"};
    for (size_t k = 0; k < 3; ++k) {
        p[k + 1][0] = labels[k];
        p[k + 1][1] = FormatC("%7d/%7d", counts_.total[k][0], counts_.total[k][1]);
        p[k + 1][2] = FormatC("%7d/%7d", counts_.highCube[k][0], counts_.highCube[k][1]);
        p[k + 1][3] = FormatC("%7d/%7d", counts_.reefer[k][0], counts_.reefer[k][1]);
        p[k + 1][4] = FormatC("%12.3f/%12.3f", counts_.weight[k][0], counts_.weight[k][1]);
    }
    return p;
}

bool ContainerListDialog::EditCell(int row, int column, const std::string& text) {
    if (row < 0 || size_t(row) >= rows_.size()) return false;
    switch (column) {
        case ColPOD:
        case ColContainerID:
        case ColPOL:
        case ColCarrier:
        case ColRemark: break;
        case ColWeight: {
            double v = 0;
            if (!Number(text, v) || v < 0) return false;
            break;
        }
        default: return false;
    }
    ContainerListRow& r = rows_[size_t(row)];
    r.cells[size_t(column)] = text;
    r.edited[size_t(column)] = true;
    modified_ = true;
    return true;
}

std::vector<int> ContainerListDialog::Ok(KvState& state, MessageSink& messages) {
    std::vector<int> changed;
    if (!modified_) return changed;
    if (messages.Ask(SaveListQuestion, MsgButtons::YesNoCancel) != MsgAnswer::Yes) return changed;
    for (ContainerListRow& r : rows_) {
        const auto [bay, index] = FindContainer(state.ContInfo, state.LoadData, r.cells[ColPosition]);
        if (bay < 0) continue;
        container_rec& c = state.LoadData.BayLists[size_t(bay)][size_t(index)];
        // Only what was edited is written: a weight shown with three
        // decimals must not round the stored one.
        bool any = false;
        auto put = [&](int column, auto&& write) {
            if (!r.edited[size_t(column)]) return;
            write(r.cells[size_t(column)]);
            any = true;
        };
        put(ColPOL, [&](const std::string& t) { c.ports[PortOfLoading].set(t.substr(0, 5)); });
        put(ColPOD, [&](const std::string& t) { c.ports[PortOfDischarge].set(t.substr(0, 5)); });
        put(ColCarrier, [&](const std::string& t) { c.carrier.set(t.substr(0, 5)); });
        put(ColContainerID, [&](const std::string& t) { c.container_id.set(t.substr(0, 11)); });
        put(ColRemark, [&](const std::string& t) { c.remark.set(t.substr(0, 20)); });
        put(ColWeight, [&](const std::string& t) {
            double v = 0;
            Number(t, v);
            c.weight = float(v);
        });
        r.edited.fill(false);
        if (any && std::find(changed.begin(), changed.end(), bay) == changed.end()) changed.push_back(bay);
    }
    modified_ = false;
    if (!changed.empty()) state.ConditionModified = true;
    return changed;
}

DischargeOutcome ContainerListDialog::Discharge(KvState& state, MessageSink& messages) {
    DischargeOutcome out;
    if (rows_.empty() || messages.Ask(DischargeListQuestion, MsgButtons::YesNo) != MsgAnswer::Yes) return out;
    std::vector<std::string> positions;
    for (const ContainerListRow& r : rows_) positions.push_back(r.cells[ColPosition]);
    out = DischargeContainers(state, positions, messages, false);
    // The list keeps the containers still aboard, found again by position.
    std::vector<SearchHit> left;
    for (const ContainerListRow& r : rows_) {
        const auto [bay, index] = FindContainer(state.ContInfo, state.LoadData, r.cells[ColPosition]);
        if (bay >= 0) left.push_back({r.cells[ColPosition], bay, index});
    }
    Fill(state, left);
    return out;
}

}  // namespace kv
