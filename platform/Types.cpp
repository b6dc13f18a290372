/*
 * Composes and inverts affine transforms and boxes transformed rectangles.
 */
#include "platform/Types.h"

#include <algorithm>
#include <cmath>

namespace pf {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Transform Transform::operator*(const Transform& o) const
{
    // The translation of o passes through this matrix first: scale 2 with tx 1, after a shift of
    // 3, gives tx 7.
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform Transform::inverse() const
{
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A squashed node has no inverse; every point maps far away so nothing hits it.
        return {0, 0, 0, 0, -1e30f, -1e30f};
    }
    const float id = 1.0f / det;
    // Scale 2 with tx 6 inverts to scale 0.5 with tx -3.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect Transform::applyToRect(const Rect& r) const
{
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    // Rotation can make any corner the extreme, so all four are compared.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace pf
