// A stowage geometry in memory for the segregation rules: three cargo
// compartments and sixteen bays, numbered from the bow as the ships are.
//
//   compartment C2 (x 60..120): bays 0 "01" (kind 1, x 114), 1 "02" (kind 4,
//     x 111), 2 "03" (kind 2, x 108), then lone 20-ft bays 3 "05" (x 100),
//     4 "07" (94), 5 "09" (88), 6 "11" (82), 7 "13" (76), 8 "15" (70);
//   compartment C1 (x 30..60): 9 "17" (kind 1, x 54), 10 "18" (kind 4, x 51),
//     11 "19" (kind 2, x 48), 12 "21" (x 40);
//   compartment C0 (x 0..30): 13 "23" (x 20), 14 "25" (x 10, deck slots only);
//   15 "27" (x 125): forward of every compartment.
//
// Every bay has the rows "02", "00", "01" (index 0, 1, 2) in both sections,
// deck tiers "84", "82" and hold tiers "04", "02" (index 0 the top).
#pragma once

#include "model/ContInfo.h"
#include "model/TankGroup.h"

namespace kvtest {

struct SegregationShip {
    kv::continfo_rec geo;
    kv::tankgroup_rec tanks;
};

inline SegregationShip MakeSegregationShip() {
    struct BayDef {
        const char* name;
        int kind;
        double x;
        bool hold;
    };
    const BayDef defs[] = {
        {"01", 1, 114, true}, {"02", 4, 111, true}, {"03", 2, 108, true}, {"05", 0, 100, true},
        {"07", 0, 94, true},  {"09", 0, 88, true},  {"11", 0, 82, true},  {"13", 0, 76, true},
        {"15", 0, 70, true},  {"17", 1, 54, true},  {"18", 4, 51, true},  {"19", 2, 48, true},
        {"21", 0, 40, true},  {"23", 0, 20, true},  {"25", 0, 10, false}, {"27", 0, 125, true},
    };
    SegregationShip s;
    kv::continfo_rec& g = s.geo;
    g.row_count = {3, 3};
    g.tier_count = {2, 2};
    for (const BayDef& d : defs) {
        kv::baycell_rec b;
        b.bay_name.set(d.name);
        b.bay_kind = d.kind;
        for (int sec = 0; sec < 2; ++sec) {
            kv::cellinfo_rec& c = b.sections[size_t(sec)];
            c.row_names = {kv::ShortString<5>("02"), kv::ShortString<5>("00"), kv::ShortString<5>("01")};
            c.tier_names = sec == 0 ? std::vector<kv::ShortString<5>>{kv::ShortString<5>("84"), kv::ShortString<5>("82")}
                                    : std::vector<kv::ShortString<5>>{kv::ShortString<5>("04"), kv::ShortString<5>("02")};
            c.row_max_weight.assign(3, 100.f);
            c.row_value.assign(3, 0);
            c.cells.assign(3, std::vector<kv::cell_rec>(2));
            for (size_t r = 0; r < 3; ++r)
                for (size_t t = 0; t < 2; ++t) {
                    kv::cell_rec& cell = c.cells[r][t];
                    cell.state = (sec == 1 && !d.hold) ? 0 : 1;
                    cell.x = d.x;
                    cell.y = 2.5 * (double(r) - 1);
                    cell.z = (sec == 0 ? 16.0 : 2.0) + 2.6 * (1.0 - double(t));
                }
        }
        g.bays.push_back(b);
    }
    g.bay_count = int(g.bays.size());
    for (auto [aft, fore] : {std::pair{0.0, 30.0}, std::pair{30.0, 60.0}, std::pair{60.0, 120.0}}) {
        kv::tank_rec t;
        t.AftEnd = aft;
        t.ForeEnd = fore;
        s.tanks.Groups[0].Tanks.push_back(t);
    }
    s.tanks.Groups[0].TankCount = 3;
    return s;
}

}  // namespace kvtest
