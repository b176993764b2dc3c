#pragma once
// Exact sweeps of an upright capsule (a character controller) against the primitive shapes. The general convex
// cast costs a conservative-advancement loop of GJK steps a candidate, and a penetration solve for one already
// touched; a crowd of controllers pressed together makes thousands of them a frame. Against an upright capsule or
// a sphere, the capsule's sweep is a ray against the two shapes' sum, which the exact ray tests answer; a box with
// an axis upright is answered only when it is clearly missed.
#include "engine/physics/detail/ShapeRays.h"

namespace engine::detail {

struct UprightCapsule {
    btScalar radius = 0;
    btScalar halfHeight = 0;  // of the segment between the two cap centres
};

// The capsule's centre moves from `from` along `delta`; t is the fraction of delta at first contact (below
// tMax; 0 when they already touch), normal the world normal of the other shape there, point the world contact
// point on it. Unsupported where the library's answer stands: other shapes, shapes not upright, a box not clearly
// missed, a capsule on the other's own axis.
ShapeRay SweepUprightCapsule(const UprightCapsule& capsule, const btVector3& from, const btVector3& delta,
                             const btCollisionShape& other, const btTransform& pose, btScalar tMax, btScalar& t,
                             btVector3& normal, btVector3& point);

}  // namespace engine::detail
