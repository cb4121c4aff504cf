#include "model/TankGroup.h"

#include "base/Text.h"

namespace kv {

int FindTankByName(const tankgroup_rec& tg, int group, const std::string& name) {
    if (group < 1 || group > 8) return -1;
    const std::string wanted = Trimmed(name);
    const std::vector<tank_rec>& tanks = tg.Groups[size_t(group)].Tanks;
    for (size_t i = 0; i < tanks.size(); ++i)
        if (Trimmed(tanks[i].TankName.str()) == wanted) return int(i);
    return -1;
}

}  // namespace kv
