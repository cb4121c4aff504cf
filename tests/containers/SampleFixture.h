// The sample ship R549 as the program starts on it: the data set compiled
// at build time, read by the start-up loader (a new, empty condition, the
// voyage port codes and the settings), and helpers to name its slots.
#pragma once

#include <string>
#include <vector>

#include "containers/ContainerPositions.h"
#include "model/kvGlobal.h"

namespace kvtest {

// The folder of the compiled sample data set (Project/, Save/ ...). Tests
// read it; a test that writes copies it first.
const std::string& SampleDataDir();
// Copies the whole data set into the folder `to`.
void CopySampleData(const std::string& to);

// The state after start-up on the sample data set.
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
