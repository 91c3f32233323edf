/*
 * Composes and inverts affine maps in double precision and boxes mapped rectangles; coordinates
 * narrow to float when a map is applied to a point.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

Affine Affine::rotation(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(r);
    const double sn = std::sin(r);
    return {cs, sn, -sn, cs, 0.0, 0.0};
}

// The other map's offset passes through this linear part before this offset is added:
// translation(10, 0) * scaling(2, 2) sends x = 3 to 16, the reverse order sends it to 26.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    const double det = a * d - b * c;
    if (det == 0.0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const double inv = 1.0 / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect boundsOf(const Affine& map, Rect r) {
    // All four corners are needed, since a rotation can make any of them the extreme: a 2 by 1
    // rectangle at the origin turned by 90 degrees spans x from -1 to 0.
    const Point corners[4] = {map.apply({r.minX(), r.minY()}), map.apply({r.maxX(), r.minY()}),
                              map.apply({r.minX(), r.maxY()}), map.apply({r.maxX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace engine
