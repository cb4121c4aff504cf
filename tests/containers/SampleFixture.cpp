#include "SampleFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "startup/Initialize.h"

namespace kvtest {

const std::string& SampleDataDir() {
    static const std::string dir = KORVANEL_R549_DATA;
    return dir;
}

void CopySampleData(const std::string& to) {
    std::filesystem::copy(SampleDataDir(), to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

kv::KvState EmptySample() {
    kv::KvState s;
    const kv::InitReport r = kv::InitShipData(s, SampleDataDir());
    if (!r.MissingFiles.empty())
        throw std::runtime_error("the sample data set is incomplete: " + SampleDataDir() + "/" + r.MissingFiles[0]);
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
