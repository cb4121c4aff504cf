/*
 * Maps ship coordinates to pixels for the profile, section and plan views and prepares what these
 * views draw. MapShipView picks a scale in centimetres per pixel and a pixel origin; ToPixel and
 * ToShip convert with it both ways. ProfileCm and SectionCm turn ship metres into view centimetres
 * after a trim or heel rotation about the draft at the LCF. This puts the waterline at y 0, which
 * the origin places at WaterlineRow. DrawingOrder, TankFillFraction and FilledShare give the
 * drawing order and the filled part of tank outlines.
 */
#include "app/forms/ShipViewMapping.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "numerics/PolygonTests.h"

namespace kv {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Truncation goes toward zero, so -0.7 and 0.7 both become 0.
int Trunc(double v) { return int(std::trunc(v)); }
int64_t TruncCm(double v) { return int64_t(std::trunc(v)); }

// The larger of the two scale terms whose denominators are positive; 0 when
// neither is.
double LargerScale(double num1, int den1, double num2, int den2) {
    double s = 0;
    if (den1 > 0) s = std::max(s, num1 / den1);
    if (den2 > 0) s = std::max(s, num2 / den2);
    // A non-finite quotient gives 0, which leaves the mapping invalid.
    return std::isfinite(s) ? s : 0;
}

// The outline clipped to x <= cut.
TPolygon2D ClipAftOf(const TPolygon2D& poly, double cut) {
    TPolygon2D out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const TPoint2D& a = poly[i];
        const TPoint2D& b = poly[(i + 1) % n];
        // Each edge keeps its start point when it is aft of the cut, and adds the crossing point
        // when the edge crosses. b.X differs from a.X whenever aIn differs from bIn, so the
        // division is defined.
        const bool aIn = a.X <= cut, bIn = b.X <= cut;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            const double t = (cut - a.X) / (b.X - a.X);
            out.push_back({cut, a.Y + t * (b.Y - a.Y)});
        }
    }
    return out;
}

}  // namespace

PixelPoint ViewMapping::ToPixel(const CmPoint& cm) const {
    // Scale is centimetres per pixel: 2500 cm at scale 25 with OX 40 lands on pixel 140.
    return {Trunc(double(cm.X) / Scale + OX), Trunc(double(cm.Y) / Scale + OY)};
}

CmPoint ViewMapping::ToShip(const PixelPoint& px) const {
    return {TruncCm(Scale * (px.X - OX)), TruncCm(Scale * (px.Y - OY))};
}

ViewMapping MapShipView(ShipView view, const shipinfo_rec& ship, int width, int height) {
    ViewMapping m;
    if (width <= 0 || height <= 0) return m;
    const double W = width, H = height;
    const double length = double(ship.ForeEndX - ship.AftEndX), breadth = double(ship.Breadth),
                 depth = double(ship.Depth);
    // The aft end's share of the length moves the origin, so x 0 sits that share of the width in
    // from the left margin.
    const double aftShare = ship.LOA != 0 ? std::fabs(double(ship.AftEndX)) / double(ship.LOA) : 0.0;
    double s = 0;
    switch (view) {
        case ShipView::Profile: {
            const int mx = Trunc(0.05 * W), my = Trunc(0.05 * H);
            // Taking the larger of the two ratios fits both extents. A 180 m length on an
            // 800-pixel view has 720 pixels after margins of 40, which gives 25 cm per pixel
            // unless twice the depth needs more.
            s = LargerScale(100 * length, width - 2 * mx, 200 * depth, height - 2 * my);
            m.OX = Trunc(aftShare * W) + mx;
            m.OY = Trunc(3 * H / 4);
            break;
        }
        case ShipView::Section: {
            const int mx = Trunc(0.18 * W), my = Trunc(0.18 * H);
            s = LargerScale(100 * breadth, width - 2 * mx, 200 * depth, height - 2 * my);
            m.OX = Trunc(W / 2);
            m.OY = Trunc(3 * H / 4);
            break;
        }
        case ShipView::Plan: {
            const int mx = Trunc(0.05 * W), my = Trunc(0.05 * H);
            s = LargerScale(100 * length, width - 2 * mx, 100 * breadth, height - 2 * my);
            m.OX = Trunc(aftShare * W) + mx;
            m.OY = Trunc(H / 2);
            break;
        }
    }
    // Zero size or zero extents leave the mapping as default-constructed and not valid.
    if (s > 0) {
        m.Scale = s;
        m.Valid = true;
    }
    return m;
}

int WaterlineRow(int height) { return height > 0 ? Trunc(3.0 * height / 4) : 0; }

ViewAttitude AttitudeOf(const shipinfo_rec& ship, const calcdata_rec& c) {
    return {double(c.Trim), double(ship.LBP), double(c.LCF), double(c.DraftAtLCF), double(c.Heel)};
}

CmPoint ProfileCm(const ViewAttitude& a, double x, double z) {
    // Trim over LBP gives the slope. The negated angle rotates about the LCF at the draft there, a
    // point that stays fixed.
    const double angle = a.LBP != 0 ? -std::atan(a.Trim / a.LBP) : 0.0;
    const double dx = x - a.LCF, dz = z - a.DraftAtLCF;
    const double xr = a.LCF + std::cos(angle) * dx - std::sin(angle) * dz;
    const double zr = a.DraftAtLCF + std::sin(angle) * dx + std::cos(angle) * dz;
    // The vertical is negated, so points above the waterline get negative values, which are upward
    // on screen.
    return {TruncCm(100 * xr), TruncCm(-100 * (zr - a.DraftAtLCF))};
}

CmPoint SectionCm(const ViewAttitude& a, double y, double z) {
    // Heel in degrees becomes radians, negated; the rotation is about the centreline at the draft
    // at LCF.
    const double angle = -a.Heel * Pi / 180;
    const double z0 = a.DraftAtLCF;
    const double yr = std::cos(angle) * y - std::sin(angle) * (z - z0);
    const double zr = std::sin(angle) * y + std::cos(angle) * (z - z0) + z0;
    return {TruncCm(-100 * yr), TruncCm(-100 * (zr - z0))};
}

CmPoint PlanCm(double x, double y) { return {TruncCm(100 * x), TruncCm(100 * y)}; }

std::vector<size_t> DrawingOrder(const std::vector<object_rec>& objects) {
    std::vector<size_t> order(objects.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // The stable sort keeps list order among objects with equal ObjOrder.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return objects[a].ObjOrder < objects[b].ObjOrder; });
    return order;
}

double TankFillFraction(Extended percent) {
    const double p = double(percent);
    // Negative, zero and NaN percentages give 0; 50 gives 0.5, and 130 is held at 1.
    if (!(p > 0)) return 0;
    return std::min(p, 100.0) / 100;
}

TPolygon2D FilledShare(const TPolygon2D& outline, double fraction) {
    if (outline.size() < 3 || !(fraction > 0)) return {};
    if (fraction >= 1) return outline;
    const double whole = PolygonArea(outline);
    // An outline with no positive area draws nothing.
    if (!(whole > 0)) return {};
    double lo = outline[0].X, hi = outline[0].X;
    for (const TPoint2D& p : outline) lo = std::min(lo, p.X), hi = std::max(hi, p.X);
    // The area aft of a cut grows with the cut: halve the interval.
    for (int i = 0; i < 60; ++i) {
        // Sixty halvings shrink the interval to a vanishing fraction of the outline's length.
        const double mid = (lo + hi) / 2;
        (PolygonArea(ClipAftOf(outline, mid)) < fraction * whole ? lo : hi) = mid;
    }
    // An outline from x 0 to 10 filled to 0.3 converges on a cut at 3, keeping the aft 30 % of its
    // area.
    return ClipAftOf(outline, (lo + hi) / 2);
}

}  // namespace kv
