/*
 * Builds a small in-memory ship for the condition tests and reads names back from it.
 * MakeShipState fills the nine load groups with named tanks, sets LBP and sign conventions, and
 * lays out a two-bay container geometry with one missing slot. It then sets the sea density and
 * passes the finished state to NewCondition before returning it. ConstantNames returns the names
 * of the group 8 tanks, so tests can match the rows a dialog lists against the fixture.
 */
#include "ConditionFixture.h"

#include "app/ConditionFile.h"

namespace kvtest {

using namespace kv;

kv::KvState MakeShipState() {
    KvState s;
    // ShipInfo.GroupCount, TankCount and the size of Tanks all take the same count, so the three
    // agree for each group.
    const int counts[9] = {2, 2, 1, 1, 1, 1, 1, 1, 3};
    for (int g = 0; g < 9; ++g) {
        s.ShipInfo.GroupCount[size_t(g)] = counts[g];
        auto& grp = s.TankGroup.Groups[size_t(g)];
        grp.TankCount = counts[g];
        grp.Tanks.resize(size_t(counts[g]));
        for (int i = 0; i < counts[g]; ++i) {
            // Names follow "G<group>T<number from 1>"; for example, the first group 8 tank is
            // "G8T1".
            grp.Tanks[size_t(i)].TankName.set("G" + std::to_string(g) + "T" + std::to_string(i + 1));
            // Gives each tank a distinct default SG; for example, group 2, tank index 1 gives 1 +
            // 0.2 + 0.01 = 1.21.
            grp.Tanks[size_t(i)].DefaultSG = 1.0L + g / 10.0L + i / 100.0L;
            grp.Tanks[size_t(i)].MaxVolume = 1000;
        }
    }
    s.ShipInfo.LBP = 100;
    s.ShipInfo.TrimSign = 1;
    s.ShipInfo.HeelSign = 1;
    s.ShipInfo.LongSign = 1;
    s.ShipInfo.TransSign = 1;

    continfo_rec& geo = s.ContInfo;
    geo.bay_count = 2;
    geo.row_count = {2, 2};
    geo.tier_count = {2, 2};
    const char* bayNames[2] = {"01", "02"};
    const int kinds[2] = {0, 3};
    const char* tierNames[2][2] = {{"84", "82"}, {"04", "02"}};
    for (int b = 0; b < 2; ++b) {
        baycell_rec bay;
        bay.bay_name.set(bayNames[b]);
        bay.bay_kind = kinds[b];
        for (int sec = 0; sec < 2; ++sec) {
            cellinfo_rec& ci = bay.sections[size_t(sec)];
            ci.row_names = {ShortString<5>("01"), ShortString<5>("02")};
            ci.tier_names = {ShortString<5>(tierNames[sec][0]), ShortString<5>(tierNames[sec][1])};
            ci.row_max_weight = {100, 100};
            ci.row_value = {0, 0};
            ci.cells.assign(2, std::vector<cell_rec>(2));
            for (int r = 0; r < 2; ++r)
                for (int t = 0; t < 2; ++t) {
                    cell_rec& c = ci.cells[size_t(r)][size_t(t)];
                    int level = 1 - t;  // tier index 0 is the top
                    c.state = 1;
                    c.x = 20.0 * (b + 1);
                    c.y = r == 0 ? 2.5 : -2.5;
                    // For example, an in-hold cell (sec 1) with tier index 0 has level 1, so z = 2
                    // + 2.6 = 4.6.
                    c.z = (sec == 0 ? 20.0 : 2.0) + 2.6 * level;
                }
        }
        geo.bays.push_back(bay);
    }
    // Section 0 is on deck and tier index 0 is "84", so this clears row 02, tier 84 of the second
    // bay.
    geo.bays[1].sections[0].cells[1][0].state = 0;  // bay 02, row 02, tier 84: no slot

    s.Config.SeaDensity = 1.025L;
    NewCondition(s);
    return s;
}

std::vector<std::string> ConstantNames(const kv::KvState& s) {
    std::vector<std::string> names;
    for (const auto& t : s.TankGroup.Groups[8].Tanks) names.push_back(t.TankName.str());
    return names;
}

}  // namespace kvtest
