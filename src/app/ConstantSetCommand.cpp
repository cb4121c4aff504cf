/*
 * Lists the deadweight constant sets as captions and, on a click, loads one set into group 8 and
 * runs the editing cycle for that group.
 */
#include "app/ConstantSetCommand.h"

#include "calc/TankContents.h"
#include "model/CodeFiles.h"

namespace kv {

std::vector<std::string> ConstantSetItems(const KvState& state) {
    std::vector<std::string> items;
    items.reserve(state.DwcList.size());
    for (const dwcinfo_rec& set : state.DwcList) items.push_back(set.DwcName.str());
    return items;
}

bool LoadConstantSetItem(EditCycle& cycle, int index, const CycleRequest& request) {
    KvState& s = cycle.State();
    bool modified = false;
    // When LoadConstantSet refuses the index, return before the cycle, so nothing is marked
    // modified or recalculated.
    if (!LoadConstantSet(s.DwcList, index, s.LoadData.Loads[8].Items, modified)) return false;
    // Each constant's contents follow its new load before the cycle sums them.
    for (size_t i = 0; i < s.LoadData.Loads[8].Items.size(); ++i) UpdateTankItem(s, 8, int(i));
    cycle.GroupsEdited(8, 8, request);
    return true;
}

}  // namespace kv
