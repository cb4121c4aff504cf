// Position identifiers resolved in bulk: the labels of the stowage geometry
// are indexed once, and each position text then resolves exactly as
// ParsePosition resolves it, without scanning and re-reading every label.
// For the thousands of positions of an EDI message or a whole condition.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/ContainerPositions.h"

namespace kv {

class SlotResolver {
public:
    explicit SlotResolver(const continfo_rec& geo);

    // As ParsePosition: false when the text has neither 6 nor 7 characters,
    // otherwise true with the parts that did not resolve at -1.
    bool Parse(std::string_view text, SlotRef& slot) const;
    bool Resolve(std::string_view text, SlotRef& slot) const { return Parse(text, slot) && slot.Resolved(); }

    // The position text of a resolved slot, as SlotPosition gives it.
    std::string Position(const SlotRef& slot) const;

    // A number for every slot of the geometry, from 0 to SlotCount() - 1.
    size_t Index(const SlotRef& slot) const;
    size_t SlotCount() const { return slots_; }

private:
    // Labels by their numeric value (texts of 1 to 9 digits) or, for the
    // others, by their trimmed text; the first label of a key wins.
    struct Labels {
        std::vector<int> byNumber;  // label index by value, for values below 1000
        std::vector<std::pair<long, int>> numbers;
        std::vector<std::pair<std::string, int>> texts;
        void Add(std::string_view label, int index);
        int Find(std::string_view part) const;
    };
    struct Section {
        Labels rows, tiers;
        std::vector<size_t> rowBase;  // Index of the first slot of each row
    };

    const continfo_rec& geo_;
    Labels bays_;
    std::vector<Section> sections_;  // [bay * 2 + section]
    size_t slots_ = 0;
};

}  // namespace kv
