#pragma once
// Exact ray tests for the primitive shapes, in the shape's frame, along p + t * d for t in [0, tMax). The general
// convex cast is approximate: it costs about a microsecond a shape and reports hits beside boxes on long oblique rays.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

enum class ShapeRay { Miss, Hit, Unsupported };

// False when the ray heads away or misses; the caller has ruled out starting inside.
bool RaySphere(const btVector3& p, const btVector3& d, btScalar r, btScalar tMax, btScalar& t);
// Unsupported for a ray that starts inside.
ShapeRay RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar tMax, btScalar& t, btVector3& n);
// A capsule along `axis` (0, 1, 2); unsupported for a ray that starts inside.
ShapeRay RayCapsule(const btVector3& p, const btVector3& d, btScalar r, btScalar halfHeight, int axis, btScalar tMax,
                    btScalar& t, btVector3& n);
// A ray from `from` along `delta` against a shape at `pose`; the normal is in world space. Unsupported for other
// shapes and for rays that start inside: those keep the library's answer.
ShapeRay RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& delta,
                  btScalar tMax, btScalar& t, btVector3& normal);

}  // namespace engine::detail
