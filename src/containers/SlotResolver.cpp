#include "containers/SlotResolver.h"

#include "containers/LabelText.h"

namespace kv {

namespace {

// Appends the label right-aligned in a field of the width ("%3s").
char* PutRight(char* out, char* end, std::string_view label, size_t width) {
    for (size_t i = label.size(); i < width && out < end; ++i) *out++ = ' ';
    for (char c : label)
        if (out < end) *out++ = c;
    return out;
}

}  // namespace

void SlotResolver::Labels::Add(std::string_view label, int index) {
    std::string_view t = TrimView(label);
    long v = DigitsValue(t);
    if (v >= 0) {
        for (const auto& n : numbers)
            if (n.first == v) return;
        numbers.emplace_back(v, index);
        if (v < 1000) {
            if (byNumber.size() <= size_t(v)) byNumber.resize(size_t(v) + 1, -1);
            byNumber[size_t(v)] = index;
        }
    } else {
        for (const auto& n : texts)
            if (n.first == t) return;
        texts.emplace_back(std::string(t), index);
    }
}

int SlotResolver::Labels::Find(std::string_view part) const {
    std::string_view t = TrimView(part);
    long v = DigitsValue(t);
    if (v >= 0) {
        if (v < 1000) return size_t(v) < byNumber.size() ? byNumber[size_t(v)] : -1;
        for (const auto& n : numbers)
            if (n.first == v) return n.second;
        return -1;
    }
    for (const auto& n : texts)
        if (n.first == t) return n.second;
    return -1;
}

SlotResolver::SlotResolver(const continfo_rec& geo) : geo_(geo) {
    sections_.resize(geo.bays.size() * 2);
    for (size_t b = 0; b < geo.bays.size(); ++b) {
        bays_.Add(geo.bays[b].bay_name.view(), int(b));
        for (size_t s = 0; s < 2; ++s) {
            const cellinfo_rec& sec = geo.bays[b].sections[s];
            Section& x = sections_[b * 2 + s];
            for (size_t i = 0; i < sec.row_names.size(); ++i) x.rows.Add(sec.row_names[i].view(), int(i));
            for (size_t i = 0; i < sec.tier_names.size(); ++i) x.tiers.Add(sec.tier_names[i].view(), int(i));
            for (const auto& row : sec.cells) {
                x.rowBase.push_back(slots_);
                slots_ += row.size();
            }
        }
    }
}

bool SlotResolver::Parse(std::string_view text, SlotRef& slot) const {
    slot = SlotRef{};
    std::string_view t = text;
    while (!t.empty() && (unsigned char)t.back() <= ' ') t.remove_suffix(1);
    if (t.size() > 7) t = TrimView(t);
    size_t rest;
    if (t.size() == 6)
        rest = 2;
    else if (t.size() == 7)
        rest = 3;
    else
        return false;
    slot.bay = bays_.Find(t.substr(0, rest));
    if (slot.bay < 0) return true;
    const std::string_view rowPart = t.substr(rest, 2), tierPart = t.substr(rest + 2, 2);
    for (int s = OnDeck; s <= InHold; ++s) {
        int tier = sections_[size_t(slot.bay) * 2 + size_t(s)].tiers.Find(tierPart);
        if (tier >= 0) {
            slot.section = s;
            slot.tier = tier;
            break;
        }
    }
    if (slot.section < 0) return true;
    slot.row = sections_[size_t(slot.bay) * 2 + size_t(slot.section)].rows.Find(rowPart);
    if (slot.row >= 0) {
        const auto& cells = geo_.bays[size_t(slot.bay)].sections[size_t(slot.section)].cells;
        if (size_t(slot.row) >= cells.size() || size_t(slot.tier) >= cells[size_t(slot.row)].size() ||
            cells[size_t(slot.row)][size_t(slot.tier)].state == 0)
            slot.row = -1;
    }
    return true;
}

std::string SlotResolver::Position(const SlotRef& s) const {
    if (!s.Resolved() || s.bay >= int(geo_.bays.size())) return {};
    const baycell_rec& bay = geo_.bays[size_t(s.bay)];
    const cellinfo_rec& sec = bay.sections[size_t(s.section)];
    char buf[24];  // three labels of at most 5 characters
    char* end = buf + sizeof buf;
    char* p = PutRight(buf, end, bay.bay_name.view(), 3);
    p = PutRight(p, end, sec.row_names[size_t(s.row)].view(), 2);
    p = PutRight(p, end, sec.tier_names[size_t(s.tier)].view(), 2);
    return std::string(buf, size_t(p - buf));
}

size_t SlotResolver::Index(const SlotRef& s) const {
    return sections_[size_t(s.bay) * 2 + size_t(s.section)].rowBase[size_t(s.row)] + size_t(s.tier);
}

}  // namespace kv
