#include "containers/TweenDeck.h"

#include <algorithm>

#include "model/ShipConventions.h"
#include "numerics/Formats.h"

namespace kv {

const char* const SelectUserPositionMessage = "Please select Tweendeck && Bulkhead User Position.";
const char* const PanelLeftMessage = "Please check the panel left.";
const char* const NoRoomMessage = "The holds leave no room for a panel at this position.";

namespace {

const char* const kArrangements[ArrangementTypeCount] = {
    "Without Tweendeck Covers", "Stowed on deck", "Stowed in deck", "Used as Lower Tweendeck",
    "Used as Upper Tweendeck",  "Used as Grain Bulkhead", "Tweendeck & Bulkhead User Position",
};

const char* const kTypeLabels[14] = {"C", "B", "B", "A", "A", "B", "B", "B", "A", "A", "B", "B", "B", "A"};
constexpr int kFixedColour = 0xD9E1E6;
constexpr int kUpperColour = 0xDDDDDD, kLowerColour = 0xC0C0C0, kBulkheadColour = 0x808080;
constexpr int kUpperRow = 2, kLowerRow = 4;

std::vector<panel_rec> NewPanels() {
    std::vector<panel_rec> v;
    for (int t : ShipPanelTypes()) v.push_back(MakePanel(t));
    return v;
}

}  // namespace

const char* ArrangementName(int type) {
    return type >= 0 && type < ArrangementTypeCount ? kArrangements[type] : "";
}

panel_rec MakePanel(int type) {
    panel_rec p;
    const PanelTypeInfo& t = PanelType(type);
    p.panel_type = type;
    p.size_x = t.SizeX;
    p.size_y = t.SizeY;
    p.size_z = t.SizeZ;
    p.weight = t.Weight;
    return p;
}

void PlacePanel(panel_rec& p, const PanelPlace& place) {
    p.position = place.Number;
    p.lcg = place.LcgFor(p.panel_type);
    p.tcg = 0;
    p.vcg = place.Vcg;
    const Extended fa = PanelForeAftExtent(p.panel_type, place.Number) / 2;
    const Extended up = PanelVerticalExtent(p.panel_type, place.Number) / 2;
    p.aft_x = p.lcg - fa;
    p.fwd_x = p.lcg + fa;
    p.top_z = p.vcg + up;
    p.bottom_z = p.vcg - up;
    p.port_y = -p.size_y / 2;
    p.stbd_y = p.size_y / 2;
}

int StoredArrangementType(const KvState& state) {
    if (!state.LoadData.CompCodes.empty()) return state.LoadData.CompCodes[0];
    return state.PanelList.empty() ? ArrWithout : ArrUserPositions;
}

TweenDeckLevels LevelsFor(int type, const std::vector<panel_rec>& panels) {
    switch (type) {
        case ArrUpperTweenDeck: return {true, false};
        case ArrLowerTweenDeck: return {false, true};
        case ArrUserPositions: {
            TweenDeckLevels l;
            for (const panel_rec& p : panels) {
                l.First = l.First || IsUpperTweenDeck(p.position);
                l.Second = l.Second || IsLowerTweenDeck(p.position);
            }
            return l;
        }
    }
    return {};
}

PanelTotals TotalsOf(const std::vector<panel_rec>& panels) {
    PanelTotals t;
    Extended w = 0, l = 0, v = 0;
    for (const panel_rec& p : panels) {
        w += p.weight;
        l += p.weight * p.lcg;
        v += p.weight * p.vcg;
    }
    t.Weight = double(w);
    if (w > 0) {
        t.Lcg = double(l / w);
        t.Vcg = double(v / w);
    }
    return t;
}

void TweenDeckDialog::Activate(const KvState& state) {
    type_ = StoredArrangementType(state);
    stack_.clear();
    placed_.clear();
    for (const panel_rec& p : state.PanelList) (IsStackPosition(p.position) ? stack_ : placed_).push_back(p);
    if (state.PanelList.empty()) type_ = ArrWithout;
}

void TweenDeckDialog::SetType(int type) {
    if (type < 0 || type >= ArrangementTypeCount) return;
    type_ = type;
    switch (type) {
        case ArrWithout:
            stack_.clear();
            placed_.clear();
            return;
        case ArrStowedOnDeck:
        case ArrUserPositions: {
            std::vector<panel_rec> all = AllPanels();
            if (all.empty()) all = NewPanels();
            placed_.clear();
            stack_ = std::move(all);
            Restack();
            return;
        }
    }
    int first = 21, last = 34;
    if (type == ArrLowerTweenDeck) first = 61, last = 74;
    if (type == ArrUpperTweenDeck) first = 41, last = 54;
    if (type == ArrGrainBulkhead) first = 81, last = 84;
    stack_ = NewPanels();
    placed_.clear();
    for (int n = first; n <= last; ++n) {
        const PanelPlace* place = layout_.Find(n);
        if (place && place->Available) TakeFromStack(place->RequiredType, n);
    }
    Restack();
}

const panel_rec* TweenDeckDialog::PlacedAt(int number) const {
    for (const panel_rec& p : placed_)
        if (p.position == number) return &p;
    return nullptr;
}

void TweenDeckDialog::ReturnToStack(int number) {
    for (size_t i = 0; i < placed_.size(); ++i)
        if (placed_[i].position == number) {
            stack_.push_back(placed_[i]);
            placed_.erase(placed_.begin() + long(i));
            Restack();
            return;
        }
}

bool TweenDeckDialog::TakeFromStack(int type, int number) {
    const PanelPlace* place = layout_.Find(number);
    if (!place) return false;
    for (size_t i = 0; i < stack_.size(); ++i)
        if (type == 0 || stack_[i].panel_type == type) {
            panel_rec p = stack_[i];
            stack_.erase(stack_.begin() + long(i));
            PlacePanel(p, *place);
            placed_.push_back(p);
            Restack();
            return true;
        }
    return false;
}

void TweenDeckDialog::Restack() {
    std::stable_sort(stack_.begin(), stack_.end(),
                     [](const panel_rec& a, const panel_rec& b) { return a.panel_type < b.panel_type; });
    for (size_t k = 0; k < stack_.size(); ++k)
        if (const PanelPlace* place = layout_.Find(int(k) + 1)) PlacePanel(stack_[k], *place);
}

void TweenDeckDialog::DoubleClick(int column, int row, MessageSink& messages) {
    if (type_ != ArrUserPositions) {
        messages.ShowMessage(SelectUserPositionMessage);
        return;
    }
    if (int pair = BulkheadPairOfColumn(column); pair && row >= 1 && row < TweenGridRows) {
        if (PlacedAt(pair) || PlacedAt(pair + 1)) {
            ReturnToStack(pair);
            ReturnToStack(pair + 1);
            return;
        }
        const PanelPlace* place = layout_.Find(pair);
        if (!place || !place->Available) {
            messages.ShowMessage(NoRoomMessage);
            return;
        }
        if (!TakeFromStack(1, pair)) {
            messages.ShowMessage(PanelLeftMessage);
            return;
        }
        if (!TakeFromStack(1, pair + 1)) {
            ReturnToStack(pair);
            messages.ShowMessage(PanelLeftMessage);
        }
        return;
    }
    const int index = TweenDeckIndexOfColumn(column);
    if (index < 0 || (row != kUpperRow && row != kLowerRow)) return;
    const int number = (row == kUpperRow ? 41 : 61) + index;
    if (PlacedAt(number)) {
        ReturnToStack(number);
        return;
    }
    const PanelPlace* place = layout_.Find(number);
    if (!place || !place->Available) {
        messages.ShowMessage(NoRoomMessage);
        return;
    }
    if (!TakeFromStack(place->RequiredType, number)) messages.ShowMessage(PanelLeftMessage);
}

std::vector<panel_rec> TweenDeckDialog::AllPanels() const {
    std::vector<panel_rec> all = stack_;
    all.insert(all.end(), placed_.begin(), placed_.end());
    return all;
}

std::array<std::string, 3> TweenDeckDialog::TotalTexts(const KvState& state) const {
    const PanelTotals t = Totals();
    const Extended length = state.Units.Length();
    return {FormatFloat("0.000", t.Weight), FormatFloat("0.000", ToDisplayLong(state.ShipInfo, t.Lcg) * length),
            FormatFloat("0.000", Extended(t.Vcg) * length)};
}

TweenDeckGrid TweenDeckDialog::Grid() const {
    TweenDeckGrid g;
    g.ColumnWidths = {50, 47, 73, 73, 73, 73, 73, 25, 73, 73, 73, 73, 73, 73, 25, 73, 47};
    g.RowHeights = {30, 40, 25, 60, 25, 80};
    for (auto& row : g.Cells)
        for (TweenGridCell& c : row) c = TweenGridCell{};
    for (int col = 0; col < TweenGridColumns; ++col) {
        g.Cells[0][size_t(col)].Fixed = true;
        g.Cells[0][size_t(col)].Colour = kFixedColour;
    }
    for (int row = 0; row < TweenGridRows; ++row) {
        g.Cells[size_t(row)][0].Fixed = true;
        g.Cells[size_t(row)][0].Colour = kFixedColour;
    }
    g.Cells[0][0].Text = "T/D";
    g.Cells[0][1].Text = "TWEEN DECK PANELS SETTING";
    g.Cells[kUpperRow][0].Text = "Upper";
    g.Cells[kLowerRow][0].Text = "Lower";
    for (int index = 0; index < 14; ++index) {
        const int col = ColumnOfTweenDeckIndex(index);
        g.Cells[1][size_t(col)].Text = kTypeLabels[index];
        for (int row : {kUpperRow, kLowerRow}) {
            const int number = (row == kUpperRow ? 41 : 61) + index;
            TweenGridCell& c = g.Cells[size_t(row)][size_t(col)];
            const PanelPlace* place = layout_.Find(number);
            c.Available = place && place->Available;
            if (PlacedAt(number)) c.Colour = row == kUpperRow ? kUpperColour : kLowerColour;
            else if (!c.Available) c.Colour = kFixedColour;
        }
    }
    for (int col : {AftBulkheadColumn, ForeBulkheadColumn}) {
        const int pair = BulkheadPairOfColumn(col);
        g.Cells[1][size_t(col)].Text = col == AftBulkheadColumn ? "Bulkhead 2" : "Bulkhead 1";
        const PanelPlace* place = layout_.Find(pair);
        const bool set = PlacedAt(pair) || PlacedAt(pair + 1);
        for (int row = 1; row < TweenGridRows; ++row) {
            TweenGridCell& c = g.Cells[size_t(row)][size_t(col)];
            c.Available = place && place->Available;
            c.Colour = set ? kBulkheadColour : c.Available ? 0xFFFFFF : kFixedColour;
        }
    }
    return g;
}

TweenDeckLevels TweenDeckDialog::Ok(KvState& state) const {
    if (!state.LoadData.CompCodes.empty()) state.LoadData.CompCodes[0] = type_;
    state.PanelList = AllPanels();
    state.ConditionModified = true;
    return LevelsFor(type_, state.PanelList);
}

}  // namespace kv
