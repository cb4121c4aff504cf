/*
 * Planar tests on polygons given as vertex lists, the last vertex joined back to the first. The
 * box tests rest on two primitives: PointInOrOnPolygon for corners and the box centre, and
 * SegmentMeetsOpenBox for whether an edge enters the box's open interior.
 */
#include "numerics/PolygonTests.h"

#include <algorithm>
#include <cmath>

#include "numerics/GeoSpline.h"

namespace kv {

// Shoelace sum in absolute value, so either winding gives the same area: the unit square sums 2
// and gives 1. Fewer than three points give 0.
double PolygonArea(const TPolygon2D& Poly) {
    double a = 0;
    for (size_t i = 0; i < Poly.size(); ++i) {
        const TPoint2D& p = Poly[i];
        const TPoint2D& q = Poly[(i + 1) % Poly.size()];
        a += p.X * q.Y - q.X * p.Y;
    }
    return std::fabs(a) / 2;
}

TBox2D BoxOf(const TPoint2D& a, const TPoint2D& b) {
    return {{std::min(a.X, b.X), std::min(a.Y, b.Y)}, {std::max(a.X, b.X), std::max(a.Y, b.Y)}};
}

bool PointInOrOnPolygon(const TPoint2D& P, const TPolygon2D& Poly, double Tol) {
    if (Poly.size() < 3) return false;
    if (PointInPolygon(P, Poly)) return true;
    for (size_t i = 0; i < Poly.size(); ++i) {
        const TPoint2D& a = Poly[i];
        const TPoint2D& b = Poly[(i + 1) % Poly.size()];
        if (PointSegmentDistance(P, MakeSegment(a, b)) <= Tol) return true;
    }
    return false;
}

bool SegmentMeetsOpenBox(const TPoint2D& S, const TPoint2D& E, const TBox2D& Box, double Tol) {
    // The box is shrunk by Tol on every side, so an edge along a side or within Tol of it does not
    // count; a box no wider than 2*Tol meets nothing.
    const double x0 = Box.Min.X + Tol, x1 = Box.Max.X - Tol;
    const double y0 = Box.Min.Y + Tol, y1 = Box.Max.Y - Tol;
    if (!(x0 < x1) || !(y0 < y1)) return false;
    // Clip the segment's parameter range to the open slab of each axis.
    double t0 = 0, t1 = 1;
    auto clip = [&](double p, double d, double lo, double hi) {
        // A segment parallel to an axis must lie strictly between that axis's bounds.
        if (d == 0) return lo < p && p < hi;
        double a = (lo - p) / d, b = (hi - p) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 < t1;
    };
    if (!clip(S.X, E.X - S.X, x0, x1)) return false;
    if (!clip(S.Y, E.Y - S.Y, y0, y1)) return false;
    return t0 < t1 || (S.X == E.X && S.Y == E.Y);
}

// A concave polygon can hold all four corners yet cut into the box, so each edge is tested too.
bool PolygonContainsBox(const TPolygon2D& Poly, const TBox2D& Box, double Tol) {
    if (Poly.size() < 3) return false;
    const TPoint2D corners[4] = {Box.Min, {Box.Max.X, Box.Min.Y}, Box.Max, {Box.Min.X, Box.Max.Y}};
    for (const TPoint2D& c : corners)
        if (!PointInOrOnPolygon(c, Poly, Tol)) return false;
    for (size_t i = 0; i < Poly.size(); ++i)
        if (SegmentMeetsOpenBox(Poly[i], Poly[(i + 1) % Poly.size()], Box, Tol)) return false;
    return true;
}

bool PolygonMeetsBox(const TPolygon2D& Poly, const TBox2D& Box) {
    if (Poly.size() < 3 || !(Box.Min.X < Box.Max.X) || !(Box.Min.Y < Box.Max.Y)) return false;
    const TPoint2D centre{(Box.Min.X + Box.Max.X) / 2, (Box.Min.Y + Box.Max.Y) / 2};
    // A box inside the polygon is caught by its centre, a crossing by an edge entering the open
    // box; touching the boundary does not count.
    if (PointInPolygon(centre, Poly)) return true;
    for (size_t i = 0; i < Poly.size(); ++i)
        if (SegmentMeetsOpenBox(Poly[i], Poly[(i + 1) % Poly.size()], Box, 0)) return true;
    return false;
}

}  // namespace kv
