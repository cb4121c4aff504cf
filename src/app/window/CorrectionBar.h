// The trim/heel correction bar of the main window ("Trim", "Heel"): the
// trim and heel at which soundings are read (the condition's TrimCorr in
// metres, HeelCorr in degrees).
#pragma once

#include <string>
#include <string_view>

#include "app/EditCycle.h"

namespace kv {

struct CorrectionTexts {
    std::string Trim;  // "0.000"
    std::string Heel;  // "0.000"
};

// What the two edits show for the condition.
CorrectionTexts CorrectionBarTexts(const KvState& state);

// Leaving either edit or pressing Enter in it: both values are stored, every
// tank and hold keeps its sounding (its volume is read again at its level
// for the new trim and heel), the condition is marked modified and the cycle
// runs. A text that is not a number stores nothing and returns false (the
// edits then show the stored values again); so does a text that leaves both
// values as they are, which changes nothing.
bool ApplyCorrectionBar(EditCycle& cycle, std::string_view trimText, std::string_view heelText,
                        const CycleRequest& request = {});

}  // namespace kv
