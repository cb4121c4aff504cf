#include "SampleFixture.h"

#include <gtest/gtest.h>

#include "shipgen/ConditionCompiler.h"

namespace kvtest {

kv::KvState EmptySample() {
    const kv::shipgen::ShipDataSet& data = R549Data();
    kv::KvState s = kv::shipgen::ConditionState(data);
    s.ContCodeList = data.portCodes;
    s.Config = data.settings;
    return s;
}

std::string Slot(const std::string& bay, const std::string& row, const std::string& tier) {
    return kv::FormatPosition(bay, row, tier);
}

kv::SlotRef Resolve(const kv::KvState& s, const std::string& position) {
    kv::SlotRef r;
    EXPECT_TRUE(kv::ParsePosition(s.ContInfo, position, r) && r.Resolved()) << "[" << position << "]";
    return r;
}

int SlotState(const kv::KvState& s, const std::string& position) {
    kv::SlotRef r;
    if (!kv::ParsePosition(s.ContInfo, position, r) || !r.Resolved()) return 0;
    return kv::SlotCell(s.ContInfo, r)->state;
}

size_t ContainerCount(const kv::KvState& s) {
    size_t n = 0;
    for (const auto& list : s.LoadData.BayLists) n += list.size();
    return n;
}

}  // namespace kvtest
