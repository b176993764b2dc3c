#include "engine/physics/detail/ShapeSweeps.h"

#include <algorithm>

namespace engine::detail {

namespace {

constexpr btScalar kUpright = btScalar(1) - btScalar(1e-6);

// The axis of the pose that points along world up, or -1 when none does.
int UprightAxis(const btMatrix3x3& basis) {
    for (int a = 0; a < 3; ++a)
        if (btFabs(basis[1][a]) >= kUpright) return a;
    return -1;
}

// A box of half extents h rounded by r is the union of the three boxes grown by r along one axis each and the
// capsules of radius r round its twelve edges: the first of them entered is where the ray enters it.
ShapeRay RayRoundedBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar r, btScalar tMax,
                       btScalar& t, btVector3& n) {
    const btVector3 nearest(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()),
                            btClamped(p.z(), -h.z(), h.z()));
    if ((p - nearest).length2() <= r * r) return ShapeRay::Unsupported;
    bool found = false;
    btScalar best = tMax, at = 0;
    btVector3 normal;
    for (int a = 0; a < 3; ++a) {
        btVector3 grown = h;
        grown[a] += r;
        if (RayBox(p, d, grown, best, at, normal) == ShapeRay::Hit) best = at, n = normal, found = true;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (const btScalar su : {btScalar(-1), btScalar(1)})
            for (const btScalar sv : {btScalar(-1), btScalar(1)}) {
                btVector3 edge(0, 0, 0);
                edge[u] = su * h[u];
                edge[v] = sv * h[v];
                if (RayCapsule(p - edge, d, r, h[axis], axis, best, at, normal) == ShapeRay::Hit)
                    best = at, n = normal, found = true;
            }
    }
    if (!found) return ShapeRay::Miss;
    t = best;
    return ShapeRay::Hit;
}

// The other shape as a box of half extents `half` (flat or a point for a capsule's segment or a sphere's centre)
// rounded by `radius`, in its own frame. The library rounds a box by its margin inside the box's extents and
// answers for it a little differently from the exact box: there only a clear miss is answered here, so that what
// a controller does against boxes (floors, walls, steps) stays as the library has it.
struct Core {
    btVector3 half{0, 0, 0};
    btScalar radius = 0;
    bool missesOnly = false;
};

constexpr btScalar kBoxClearance = 0.01f;  // metres: a box not passed within this is clearly missed

bool CoreOf(const btCollisionShape& other, int upAxis, Core& core) {
    switch (other.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            core.radius = static_cast<const btSphereShape&>(other).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(other);
            if (c.getUpAxis() != upAxis) return false;
            core.half[upAxis] = c.getHalfHeight();
            core.radius = c.getRadius();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE:
            core.half = static_cast<const btBoxShape&>(other).getHalfExtentsWithMargin();
            core.radius = kBoxClearance;
            core.missesOnly = true;
            return true;
        default:
            return false;
    }
}

// The closest points of the capsule's segment (centre p, along upAxis) and the core box: s on the segment, q in the
// box. Where the two overlap along the axis, the middle of the overlap stands for the line of closest points.
void ClosestPoints(const btVector3& p, btScalar halfHeight, int upAxis, const btVector3& half, btVector3& s,
                   btVector3& q) {
    for (int a = 0; a < 3; ++a) {
        if (a != upAxis) {
            s[a] = p[a];
            q[a] = btClamped(p[a], -half[a], half[a]);
            continue;
        }
        const btScalar lo = std::max(p[a] - halfHeight, -half[a]), hi = std::min(p[a] + halfHeight, half[a]);
        if (lo <= hi) {
            s[a] = q[a] = (lo + hi) / 2;
        } else if (p[a] - halfHeight > half[a]) {
            s[a] = p[a] - halfHeight;
            q[a] = half[a];
        } else {
            s[a] = p[a] + halfHeight;
            q[a] = -half[a];
        }
    }
}

// The shapes' sum, with the capsule's centre as the ray.
ShapeRay RaySum(const UprightCapsule& capsule, const btVector3& p, const btVector3& d, const Core& core, int upAxis,
                btScalar tMax, btScalar& t, btVector3& n) {
    const btScalar radius = capsule.radius + core.radius;
    if (core.half.x() == 0 && core.half.z() == 0 && core.half.y() == 0)  // a sphere
        return RayCapsule(p, d, radius, capsule.halfHeight, upAxis, tMax, t, n);
    btVector3 otherAxes = core.half;
    otherAxes[upAxis] = 0;
    if (otherAxes.isZero())  // a capsule
        return RayCapsule(p, d, radius, capsule.halfHeight + core.half[upAxis], upAxis, tMax, t, n);
    btVector3 h = core.half;
    h[upAxis] += capsule.halfHeight;
    return RayRoundedBox(p, d, h, radius, tMax, t, n);
}

}  // namespace

ShapeRay SweepUprightCapsule(const UprightCapsule& capsule, const btVector3& from, const btVector3& delta,
                             const btCollisionShape& other, const btTransform& pose, btScalar tMax, btScalar& t,
                             btVector3& normal, btVector3& point) {
    // A sphere is the same in every orientation: its frame is taken unrotated.
    const btMatrix3x3 basis =
        other.getShapeType() == SPHERE_SHAPE_PROXYTYPE ? btMatrix3x3::getIdentity() : pose.getBasis();
    const int upAxis = UprightAxis(basis);
    Core core;
    if (upAxis < 0 || !CoreOf(other, upAxis, core)) return ShapeRay::Unsupported;
    const btVector3 p = (from - pose.getOrigin()) * basis;  // into the other shape's frame
    const btVector3 d = delta * basis;
    btVector3 s, q;
    ClosestPoints(p, capsule.halfHeight, upAxis, core.half, s, q);
    const btScalar reach = capsule.radius + core.radius;
    btVector3 n;
    if (core.missesOnly) {
        if ((s - q).length2() <= reach * reach) return ShapeRay::Unsupported;
        const ShapeRay result = RaySum(capsule, p, d, core, upAxis, tMax, t, n);
        return result == ShapeRay::Miss ? ShapeRay::Miss : ShapeRay::Unsupported;
    }
    if ((s - q).length2() <= reach * reach) {
        // Already touching: met at once, pushed apart along the shortest way out, as the library's cast answers.
        // A segment on the other's own axis has no way out shorter than another.
        if ((s - q).length2() < btScalar(1e-12)) return ShapeRay::Unsupported;
        t = 0;
        n = (s - q).normalized();
    } else {
        const ShapeRay result = RaySum(capsule, p, d, core, upAxis, tMax, t, n);
        if (result != ShapeRay::Hit) return result;
        ClosestPoints(p + d * t, capsule.halfHeight, upAxis, core.half, s, q);
    }
    normal = (basis * n).normalized();
    point = pose.getOrigin() + basis * (q + n * core.radius);
    return ShapeRay::Hit;
}

}  // namespace engine::detail
