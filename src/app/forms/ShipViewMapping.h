// Where the profile, section and plan drawings put the ship: the scale and
// origin of each drawing, the turn of the profile by the trim and of the
// section by the heel about the waterline at the centre of flotation, the
// order in which outlines are drawn, and the share of a tank outline filled.
// The drawings only paint what these give; the mouse maps back through the
// same mapping, so outlines, footprints and clicks always agree.
#pragma once

#include <cstdint>
#include <vector>

#include "model/CalcData.h"
#include "model/ShipInfo.h"
#include "numerics/GeoTypes.h"

namespace kv {

enum class ShipView { Profile, Section, Plan };

struct PixelPoint {
    int X = 0, Y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A point of a drawing in whole centimetres.
struct CmPoint {
    int64_t X = 0, Y = 0;
    bool operator==(const CmPoint&) const = default;
};

// Scale (centimetres per pixel) and origin (pixels) of one repaint. Not
// Valid when the drawing or the ship has no extent: nothing is drawn and no
// pixel maps to the ship (the scale is then 1, so no caller divides by 0).
struct ViewMapping {
    double Scale = 1;
    double OX = 0, OY = 0;
    bool Valid = false;

    // (trunc(cx / s + ox), trunc(cy / s + oy)).
    PixelPoint ToPixel(const CmPoint& cm) const;
    // (trunc(s (px - ox)), trunc(s (py - oy))) centimetres.
    CmPoint ToShip(const PixelPoint& px) const;
};

// Margins: 5 % of the size for the profile and plan, 18 % for the section.
// Profile: s = max(100 (ForeEndX - AftEndX) / (W - 2 mx), 200 Depth / (H - 2 my)),
// ox = trunc(|AftEndX| / LOA W) + mx, oy = trunc(3 H / 4). Section: s from
// Breadth and 2 Depth, ox = trunc(W / 2), oy = trunc(3 H / 4). Plan: s from
// the length and Breadth, ox as the profile, oy = trunc(H / 2).
ViewMapping MapShipView(ShipView view, const shipinfo_rec& ship, int width, int height);

// The row of the waterline (and the top of the sea) in a drawing of this
// height: trunc(3 H / 4).
int WaterlineRow(int height);

// The floating position the profile and section are turned by.
struct ViewAttitude {
    double Trim = 0;        // m, positive by the head
    double LBP = 0;         // m
    double LCF = 0;         // m
    double DraftAtLCF = 0;  // m
    double Heel = 0;        // degrees, positive to starboard
};
ViewAttitude AttitudeOf(const shipinfo_rec& ship, const calcdata_rec& results);

// Ship points in drawing centimetres. The profile turns (x, z) about (LCF,
// DraftAtLCF) by -atan(Trim / LBP); the section turns (y, z) about
// (0, DraftAtLCF) by -Heel; the plan takes (x, y) as they are. In the profile
// and section the waterline at the centre of flotation is the line cy = 0.
CmPoint ProfileCm(const ViewAttitude& a, double x, double z);
CmPoint SectionCm(const ViewAttitude& a, double y, double z);
CmPoint PlanCm(double x, double y);

// Indexes of the outlines in drawing order: ascending ObjOrder, list order
// among equal values (the greatest ends on top).
std::vector<size_t> DrawingOrder(const std::vector<object_rec>& objects);

// The filled share of a tank from its Percent: 0 to 1 (0 for a value that
// is no number).
double TankFillFraction(Extended percent);

// The part of a closed outline filled to the fraction of its area, growing
// from its aft end (least x): the outline cut at the x where the area aft of
// the cut is that fraction of the whole.
TPolygon2D FilledShare(const TPolygon2D& outline, double fraction);

}  // namespace kv
