// The input grids of the main window on the sample ship, without the window:
// an opened sample condition, calculated, with a display that records what
// it is told and a message sink that records and answers.
#pragma once

#include <string>
#include <vector>

#include "app/EditCycle.h"
#include "app/window/LoadGridEditor.h"
#include "base/Messages.h"
#include "containers/SampleFixture.h"
#include "model/kvGlobal.h"

namespace kvtest {

struct GridWindow : kv::ConditionDisplay {
    kv::KvState s;
    kv::RecordingSink sink;
    std::vector<std::string> calls;  // "row G I" and "display", in order
    kv::EditCycle cycle{s, this};
    kv::LoadGridEditor editor{cycle, this};

    explicit GridWindow(const std::string& condition) : s(OpenSampleCondition(condition)) {
        s.SetMessages(&sink);
        cycle.Recalculate();
        s.ConditionModified = false;
        calls.clear();
    }
    void RefreshRow(int group, int item) override {
        calls.push_back("row " + std::to_string(group) + " " + std::to_string(item));
    }
    void RefreshDisplay() override { calls.push_back("display"); }

    kv::loadinfo_rec& Load(int group, int item) { return s.LoadData.Loads[size_t(group)].Items[size_t(item)]; }
    const kv::TankResult& Result(int group, int item) const {
        return s.CalcData.Summaries[size_t(group) + 1].Items[size_t(item)];
    }
    const kv::tank_rec& Tank(int group, int item) const { return s.TankGroup.Groups[size_t(group)].Tanks[size_t(item)]; }
    // The index of the item of a group with that name (-1 without one).
    int Item(int group, const std::string& name) const {
        const auto& tanks = s.TankGroup.Groups[size_t(group)].Tanks;
        for (size_t i = 0; i < tanks.size(); ++i)
            if (tanks[i].TankName.str() == name) return int(i);
        return -1;
    }
};

}  // namespace kvtest
