// The sample ship R549 with an empty condition, as the program holds it
// after start-up (voyage port codes and settings included), and helpers to
// name its slots.
#pragma once

#include <string>
#include <vector>

#include "SampleShip.h"
#include "containers/ContainerPositions.h"
#include "model/kvGlobal.h"

namespace kvtest {

kv::KvState EmptySample();

// The position text of a slot of the sample ship by its labels.
std::string Slot(const std::string& bay, const std::string& row, const std::string& tier);

// The resolved slot of a position (fails the test when it does not resolve).
kv::SlotRef Resolve(const kv::KvState& s, const std::string& position);

// The state of a slot (0 no slot, 1 free, 2 occupied).
int SlotState(const kv::KvState& s, const std::string& position);

// Every container of the condition.
size_t ContainerCount(const kv::KvState& s);

}  // namespace kvtest
