// The container summary of the calculation results: container counts and
// weights per bay by length class, section and category, and the bay's item
// of the weight summary.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/BinaryStream.h"

namespace kv {

// Container summary: per bay, three length classes (20, other, 40), two
// sections (ON DECK, IN HOLD), eight categories (0 all, 3 reefer, 4 high;
// the others are kept zero).
enum ContLengthClass { Class20 = 0, ClassOther = 1, Class40 = 2 };
enum ContCategory { CatAll = 0, CatReefer = 3, CatHigh = 4 };

struct contcount_rec {
    int32_t count = 0;
    Extended weight = 0;
};
using contbaysum_rec = std::array<std::array<std::array<contcount_rec, 8>, 2>, 3>;

struct contsummary_rec {
    std::vector<contbaysum_rec> Bays;  // one per bay
    contbaysum_rec Total{};            // filled by the calculation cycle
};

// The bay's item of the container weight summary.
struct contweight_rec {
    Extended Weight = 0;
    Extended LMom = 0, TMom = 0, VMom = 0;
    Extended LCG = 0, TCG = 0, VCG = 0;
    Extended FSM = 0;  // always 0 for containers
};

}  // namespace kv
