/*
 * Finds the first reason a condition's results cannot carry a verdict, or empty when they can,
 * checking in order: positive displacement, the named values, each summary's totals, then the tank
 * fills of groups 2 to 7 against capacity.
 */
#include "base/Text.h"
#include "calc/Judgeable.h"

#include "numerics/FiniteNumber.h"
#include "numerics/TableLookup.h"

namespace kv {

std::string WhyNotJudgeable(const KvState& state, const calcdata_rec& c) {
    // The negated comparison also rejects zero and negative values.
    if (!IsFiniteNumber(c.Displacement) || !(c.Displacement > 0)) return "the displacement is not a positive number";
    const std::pair<const char*, Extended> values[] = {
        {"DisplacementSW", c.DisplacementSW}, {"Deadweight", c.Deadweight}, {"TotalFSM", c.TotalFSM},
        {"LCG", c.LCG},         {"TCG", c.TCG},           {"VCG", c.VCG},
        {"Trim", c.Trim},       {"Heel", c.Heel},         {"DraftAP", c.DraftAP},
        {"DraftMean", c.DraftMean}, {"DraftFP", c.DraftFP}, {"DraftPort", c.DraftPort},
        {"DraftStbd", c.DraftStbd}, {"DraftAtLCF", c.DraftAtLCF}, {"KMT", c.KMT},
        {"LCB", c.LCB},         {"VCB", c.VCB},           {"LCF", c.LCF},
        {"TPC", c.TPC},         {"MTC", c.MTC},           {"GMSolid", c.Stab.GMSolid},
        {"FSC", c.Stab.FSC},    {"GoM", c.Stab.GoM}};
    for (const auto& [name, v] : values)
        if (!IsFiniteNumber(v)) return std::string(name) + " is not a finite number";
    for (size_t k = 0; k < c.Summaries.size(); ++k) {
        const tanksummary_rec& s = c.Summaries[k];
        // The reason names the summary by its index, not which of its five totals failed.
        for (Extended v : {s.Weight, s.LCG, s.TCG, s.VCG, s.FSM})
            if (!IsFiniteNumber(v)) return "a total of summary " + std::to_string(k) + " is not a finite number";
    }
    for (int g = 2; g <= 7; ++g) {
        const auto& tanks = state.TankGroup.Groups[size_t(g)].Tanks;
        // The items of group g sit in summary g + 1; tanks and items pair by position, only as far
        // as the shorter list runs.
        const auto& items = c.Summaries[size_t(g) + 1].Items;
        for (size_t i = 0; i < tanks.size() && i < items.size(); ++i)
            if (CompareValues(">", items[i].Volume, tanks[i].MaxVolume))
                return "tank \"" + Trimmed(tanks[i].TankName.str()) + "\" holds more than its capacity";
    }
    return {};
}

}  // namespace kv
