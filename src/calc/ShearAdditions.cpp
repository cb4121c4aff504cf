/*
 * Evaluates triangular shear force additions at a frame: frames become positions through
 * FrameToPosition divided by 1000, and each triangle rises and falls linearly in position.
 */
#include "calc/ShearAdditions.h"

#include "model/ShipConventions.h"

namespace kv {

Extended TriangleAddition(const shipinfo_rec& ship, const ShearTriangle& t, Extended frame) {
    if (frame < t.Start || frame > t.End) return 0;
    auto X = [&](Extended f) { return FrameToPosition(ship, f) / 1000; };
    return TriangleAdditionAt(t, frame, X(frame), X(t.Start), X(t.Peak), X(t.End));
}

Extended TriangleAdditionAt(const ShearTriangle& t, Extended frame, Extended xf, Extended xs, Extended xp, Extended xe) {
    if (frame < t.Start || frame > t.End) return 0;
    // A rising side of no length gives the full Value; for {-20, 12, 39, 69}, a frame midway in
    // position from 12 to 39 gives -10.
    if (xf < xp) return xp != xs ? t.Value * (xf - xs) / (xp - xs) : t.Value;
    return xe != xp ? t.Value - t.Value * (xf - xp) / (xe - xp) : t.Value;
}

Extended SeaShearAddition(const shipinfo_rec& ship, Extended frame) {
    Extended a = 0;
    for (const ShearTriangle& t : SeaShearTriangles()) a += TriangleAddition(ship, t, frame);
    return a;
}

const std::vector<ShearTriangle>& SeaShearTriangles() {
    static const std::vector<ShearTriangle> triangles{{-20, 12, 39, 69}, {50, 204, 234, 250}};
    return triangles;
}

}  // namespace kv
