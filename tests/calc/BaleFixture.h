// A small ship for the bale cargo placement tests: the 100 m box barge with
// two holds, two bale cargo compartments, deck areas on the plan and three
// cargo codes.
//
//   holds (group 1)         NO.1 HOLD x 20..40, NO.2 HOLD x 50..80;
//                           deck 10 m, inner bottom 1 m (NO.2: 1.5 m)
//   compartments (group 0)  x 20..30 and x 50..80
//   deck areas (plan, 0)    A x 20..40 and B x 40..60, y -8..8; U x 62..90
//                           with a notch x 72..80, y 0..8
//   codes                   BOX 4 x 2 x 3 m, WIDE 20 x 2 x 2 m, TALL 4 x 2 x 6 m
#pragma once

#include <string>

#include "CycleFixture.h"
#include "calc/BalePlacement.h"

namespace kvtest {

struct BaleShip : CycleShip {
    BaleShip() {
        kv::KvState& s = State;
        auto tank = [](const char* name, double aft, double fore, double top, double bottom) {
            kv::tank_rec t;
            t.TankName.set(name);
            t.AftEnd = aft;
            t.ForeEnd = fore;
            t.TopZ = top;
            t.BottomZ = bottom;
            return t;
        };
        s.TankGroup.Groups[1].Tanks = {tank("NO.1 HOLD", 20, 40, 10, 1), tank("NO.2 HOLD", 50, 80, 10, 1.5)};
        s.TankGroup.Groups[0].Tanks = {tank("NO.1 COMP", 20, 30, 10, 1), tank("NO.2 COMP", 50, 80, 10, 1.5)};
        s.ShipInfo.GroupCount[0] = 2;
        // The holds' tank contents as the last cycle left them: empty.
        s.CalcData.Summaries[2].Items.resize(2);
        auto area = [](const char* name, kv::TPolygon2D outline) {
            kv::object_rec o;
            o.ObjName.set(name);
            o.ObjGroup = 0;
            o.ObjClosed = 1;
            o.Outline = std::move(outline);
            return o;
        };
        s.ShipInfo.PlanObjects = {
            area("A", {{20, -8}, {40, -8}, {40, 8}, {20, 8}}),
            area("B", {{40, -8}, {60, -8}, {60, 8}, {40, 8}}),
            area("U", {{62, -8}, {90, -8}, {90, 8}, {80, 8}, {80, 0}, {72, 0}, {72, 8}, {62, 8}}),
        };
        auto code = [](const char* name, double l, double w, double h) {
            kv::cargocode_rec c;
            c.Code.set(name);
            c.Length = l;
            c.Width = w;
            c.Height = h;
            c.CodeLCG = l / 2;
            c.CodeVCG = h / 2;
            return c;
        };
        s.CargoCodeList = {code("BOX", 4, 2, 3), code("WIDE", 20, 2, 2), code("TALL", 4, 2, 6)};
    }

    // An item of the code at (x, y) on its level's base height, appended.
    kv::balecargo_rec& Add(const char* codeName, int where, double x, double y, double weight = 10) {
        kv::balecargo_rec b;
        b.CargoCode.set(codeName);
        b.Where = where;
        b.Weight = weight;
        b.PosX = x;
        b.PosY = y;
        const kv::cargocode_rec* c = kv::BaleCargoCode(State, b);
        b.BaseZ = kv::BaleBaseHeight(State, where, x + (c ? double(c->CodeLCG) : 0.0));
        if (c) kv::SetBaleGeometry(b, *c);
        State.LoadData.BaleList.push_back(b);
        return State.LoadData.BaleList.back();
    }
};

}  // namespace kvtest
