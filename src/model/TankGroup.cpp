/*
 * Finds a tank of a load group by name, comparing both names with blanks and control characters
 * cut from their ends.
 */
#include "model/TankGroup.h"

namespace kv {

std::string TrimBlanks(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

int FindTankByName(const tankgroup_rec& tg, int group, const std::string& name) {
    // Group 0 of the nine is never searched.
    if (group < 1 || group > 8) return -1;
    const std::string wanted = TrimBlanks(name);
    const std::vector<tank_rec>& tanks = tg.Groups[size_t(group)].Tanks;
    for (size_t i = 0; i < tanks.size(); ++i)
        if (TrimBlanks(tanks[i].TankName.str()) == wanted) return int(i);
    return -1;
}

}  // namespace kv
