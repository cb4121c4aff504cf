// Containment and overlap of closed outlines and axis-parallel boxes, for
// the picks and placement checks of the plan (all in one unit, e.g. cm).
#pragma once

#include "numerics/GeoTypes.h"

namespace kv {

// Area enclosed by a closed outline (absolute value).
double PolygonArea(const TPolygon2D& Poly);

// An axis-parallel box; Min and Max are its corners with Min <= Max.
struct TBox2D {
    TPoint2D Min;
    TPoint2D Max;
};

// The box spanned by two opposite corners given in any order.
TBox2D BoxOf(const TPoint2D& a, const TPoint2D& b);

// Inside the outline, or within Tol of one of its edges.
bool PointInOrOnPolygon(const TPoint2D& P, const TPolygon2D& Poly, double Tol);

// True when some part of the segment S-E lies strictly inside the box shrunk
// by Tol on every side.
bool SegmentMeetsOpenBox(const TPoint2D& S, const TPoint2D& E, const TBox2D& Box, double Tol);

// The whole box lies in the outline (its edges may lie on the outline's,
// within Tol): every corner inside or on it and no edge of the outline
// passing through the box. Works for outlines that are not convex.
bool PolygonContainsBox(const TPolygon2D& Poly, const TBox2D& Box, double Tol);

// The outline and the box share area (touching along an edge is not enough).
bool PolygonMeetsBox(const TPolygon2D& Poly, const TBox2D& Box);

}  // namespace kv
