#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerColliderHit.h"

#include <vector>

namespace engine {

// An upright capsule moved by Move with collide-and-slide, not by the simulation. Queries see the capsule
// as a collider of its object's layer; it ignores the transform's rotation and scale, and the colliders on its
// object's children (they move with it).
class CharacterController : public Collider {
public:
    CharacterController() { center = Vector3::zero(); }

    float radius = 0.5f;             // metres
    float height = 2.0f;             // end to end, metres
    float stepOffset = 0.3f;         // highest ledge climbed without jumping, metres
    float slopeLimit = 45.0f;        // steepest walkable slope, degrees 0..90
    float skinWidth = 0.08f;         // gap kept to surfaces, metres
    float minMoveDistance = 0.001f;  // shorter moves are skipped, metres

    // Moves by a world-space offset (metres), sliding along what it hits. Returns the sides touched.
    CollisionFlags Move(Vector3 motion);

    // Move in two halves, for the moves of many controllers planned at once on several threads. PlanMove only
    // reads the physics world, which must be in step with the transforms already, and writes only this
    // controller's plan: plans of different controllers may run at the same time. ApplyMove, on the frame's
    // thread, finishes the move as Move does: with the plan when it was made for this motion from where the
    // controller stands, else by moving now. A plan never applied changes nothing.
    void PlanMove(Vector3 motion);
    CollisionFlags ApplyMove(Vector3 motion);

    bool isGrounded = false;            // after the last Move: standing on a walkable surface
    Vector3 velocity = Vector3::zero();  // last Move's displacement over the frame time, m/s
    CollisionFlags collisionFlags = CollisionFlags::None;

    ShapeDesc Describe() const override;

private:
    enum class Mode { Up, Horizontal, Down };
    bool TryMove(Vector3& position, Vector3 motion, bool allowStep, bool wasGrounded);
    void Slide(Vector3& position, Vector3 delta, Mode mode);
    bool SweepTo(Vector3 from, Vector3 to, float& fraction, Vector3& point, Vector3& normal, Collider*& hit);
    void Record(Collider* collider, Vector3 point, Vector3 normal, Vector3 direction, float length);
    void Classify(Vector3 normal);
    CollisionFlags Commit();

    static constexpr int kMaxHits = 16;  // distinct colliders reported per Move
    ControllerColliderHit _hits[kMaxHits];
    Ref<Collider> _hitRefs[kMaxHits];
    int _hitCount = 0;
    float _stepTopY = 0.0f;  // world height above which a contact cannot be stepped onto in this Move
    // The plan of the move under way: sides touched, where it starts and ends (the capsule's centre), grounded.
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _planMotion = Vector3::zero(), _planFrom = Vector3::zero(), _planTo = Vector3::zero();
    bool _planGrounded = false;
    bool _planned = false;
    int _planFrame = 0;
    std::vector<Ref<Component>> _componentWalk;
};

}  // namespace engine
