// The one way every JSON output writes a number: a value that is not a
// finite number is null.
#pragma once

#include <nlohmann/json.hpp>

#include "numerics/FiniteNumber.h"

namespace kvcli {

inline nlohmann::ordered_json JsonNumber(kv::Extended v) {
    return kv::IsFiniteNumber(v) ? nlohmann::ordered_json(double(v)) : nlohmann::ordered_json(nullptr);
}

}  // namespace kvcli
