/*
 * Finds where a ray first enters a sphere, box or capsule by solving each shape directly in its
 * own frame. RayShape carries the ray into that frame, picks the solver by shape type and rotates
 * the resulting normal back to world space. Directions are never normalised, so t is a fraction of
 * d and means the same in both frames. RayCapsule reuses RaySphere for its two ends. Outputs are
 * meaningful only after a hit.
 */
#include "engine/physics/detail/ShapeRays.h"

#include <algorithm>

namespace engine::detail {

// Solved from the ray's closest approach to the centre: from far away the textbook form loses centimetres to
// cancellation in single precision.
bool RaySphere(const btVector3& p, const btVector3& d, btScalar r, btScalar tMax, btScalar& t) {
    const btScalar a = d.dot(d), closest = -p.dot(d) / a;
    if (closest <= 0) return false;  // heading away (the caller has ruled out starting inside)
    const btScalar miss2 = (p + d * closest).length2();
    if (miss2 > r * r) return false;
    // Steps back from the closest approach by half the chord, in units of d. With p = (-5, 0, 0),
    // d = (10, 0, 0) and r = 1, closest is 0.5 and t is 0.5 - 0.1 = 0.4, which is x = -1.
    t = closest - btSqrt((r * r - miss2) / a);
    // t is already written here even when the answer is false, so callers must test the result
    // first.
    return t < tMax;
}

ShapeRay RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar tMax, btScalar& t, btVector3& n) {
    if (btFabs(p.x()) <= h.x() && btFabs(p.y()) <= h.y() && btFabs(p.z()) <= h.z()) return ShapeRay::Unsupported;
    btScalar enter = 0, exit = tMax;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces never crosses them, and dividing by d[a] would give
        // infinities or NaN.
        if (d[a] == 0) {
            if (btFabs(p[a]) > h[a]) return ShapeRay::Miss;
            continue;
        }
        const btScalar inv = 1 / d[a];
        btScalar nearT = (-h[a] - p[a]) * inv, farT = (h[a] - p[a]) * inv;
        if (nearT > farT) std::swap(nearT, farT);
        // The ray is inside the box only once it has entered all three slabs, so the latest entry
        // counts, and its axis names the face hit.
        if (nearT > enter) enter = nearT, axis = a;
        if (farT < exit) exit = farT;
        if (enter > exit) return ShapeRay::Miss;
    }
    // An axis of -1 must not reach n[axis] below. An entry exactly at tMax passes the loop but
    // lies outside the half-open range.
    if (axis < 0 || enter >= tMax) return ShapeRay::Miss;
    t = enter;
    n.setZero();
    n[axis] = d[axis] > 0 ? -1 : 1;
    return ShapeRay::Hit;
}

// A capsule is a cylinder between two spheres: the first of the three entered is where the ray enters it.
ShapeRay RayCapsule(const btVector3& p, const btVector3& d, btScalar r, btScalar halfHeight, int axis, btScalar tMax,
                    btScalar& t, btVector3& n) {
    btVector3 off = p;
    off[axis] -= btClamped(p[axis], -halfHeight, halfHeight);
    if (off.length2() <= r * r) return ShapeRay::Unsupported;
    bool found = false;
    btScalar best = tMax;
    btVector3 pl = p, dl = d;
    pl[axis] = 0;
    dl[axis] = 0;
    const btScalar a = dl.dot(dl);
    if (a > 1e-12f) {  // not along the axis: the side can be hit; same closest-approach form as for a sphere
        const btScalar closest = -pl.dot(dl) / a, miss2 = (pl + dl * closest).length2();
        if (closest > 0 && miss2 <= r * r) {
            const btScalar side = closest - btSqrt((r * r - miss2) / a);
            // An entry beyond halfHeight is on the endless cylinder, not the capsule; the end
            // spheres decide there.
            if (side >= 0 && side < best && btFabs(p[axis] + side * d[axis]) <= halfHeight) best = side, found = true;
        }
    }
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 c = p;
        c[axis] -= end;
        btScalar cap;
        // Passing best as the limit lets an end replace the hit only when it is nearer.
        if (RaySphere(c, d, r, best, cap)) best = cap, found = true;
    }
    if (!found) return ShapeRay::Miss;
    t = best;
    n = p + d * t;
    // Subtracting the nearest point of the segment serves side and ends alike: with halfHeight 2,
    // a hit at 2.5 along the axis keeps 0.5, one at 1 keeps 0.
    n[axis] -= btClamped(n[axis], -halfHeight, halfHeight);
    n.normalize();
    return ShapeRay::Hit;
}

ShapeRay RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& delta,
                  btScalar tMax, btScalar& t, btVector3& normal) {
    const btVector3 p = pose.invXform(from);
    const btVector3 d = delta * pose.getBasis();  // rotated into the shape's frame
    btVector3 n;
    ShapeRay result = ShapeRay::Unsupported;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            if (p.length2() <= r * r) return ShapeRay::Unsupported;
            if (!RaySphere(p, d, r, tMax, t)) return ShapeRay::Miss;
            n = (p + d * t) / r;
            result = ShapeRay::Hit;
            break;
        }
        case BOX_SHAPE_PROXYTYPE:
            result = RayBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), tMax, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            result = RayCapsule(p, d, c.getRadius(), c.getHalfHeight(), c.getUpAxis(), tMax, t, n);
            break;
        }
        default:
            break;
    }
    if (result == ShapeRay::Hit) normal = pose.getBasis() * n;
    return result;
}

}  // namespace engine::detail
