// Point additions to the shear force: triangles over a few frames, the two
// of every sea-going condition among them.
#pragma once

#include <vector>

#include "model/ShipInfo.h"

namespace kv {

// A triangular point addition to the shear force: Value rising from 0 at
// frame Start to Value at Peak and back to 0 at End.
struct ShearTriangle {
    Extended Value = 0;
    Extended Start = 0, Peak = 0, End = 0;
};
Extended TriangleAddition(const shipinfo_rec& ship, const ShearTriangle& t, Extended frame);
// The same with the positions (m) of the frame and of the triangle's start,
// peak and end already known.
Extended TriangleAdditionAt(const ShearTriangle& t, Extended frame, Extended xFrame, Extended xStart, Extended xPeak,
                            Extended xEnd);
// The two sea-going additions: -20 t over frames 12/39/69 and +50 t over 204/234/250.
Extended SeaShearAddition(const shipinfo_rec& ship, Extended frame);

// The two triangles of SeaShearAddition, as a run's Additions.
const std::vector<ShearTriangle>& SeaShearTriangles();

}  // namespace kv
