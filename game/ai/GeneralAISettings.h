#pragma once
#include "engine/content/Template.h"
#include "engine/math/Vector2.h"
#include "game/frame/SingletonData.h"

namespace game {

// The tuning values shared by every enemy's behaviour.
class GeneralAISettings : public SingletonData<GeneralAISettings> {
public:
    struct Animator {
        float wanderAnimatorMovementFactor = 0.0f;  // the animator's "Movement" while wandering
        float huntAnimatorMovementFactor = 0.0f;    // and while hunting
    };

    bool isAIEnabled = true;     // false: no behaviour ticks its machine
    bool fsmDebugEnabled = false;  // a label with the current state above every behaviour
    engine::content::TemplateRef debugCanvasPrefab;  // the label's template: holds a text label
    Animator animator;
    float onTouchWallHuntDisabilityDuration = 5.0f;  // seconds without hunting after touching an obstacle
    float damageAgroDuration = 5.0f;                 // seconds of aggression after taking damage
    float enemyVisionRange = 0.0f;
    float angleVisionDifference = 0.0f;              // degrees
    engine::Vector2 wanderSpeed{0.0f, 0.0f};         // (min, max)
    engine::Vector2 wanderAngularSpeed{0.0f, 0.0f};  // (min, max), degrees per second
    engine::Vector2 enemyWanderDestinationDuration{0.0f, 0.0f};  // (min, max) seconds
    engine::Vector2 huntSpeed{0.0f, 0.0f};           // (min, max)
    engine::Vector2 huntLookAtSpeed{0.0f, 0.0f};     // (min, max)
    float stuckSpeed = 0.5f;  // a wandering agent this slow or slower picks a new destination
};

}  // namespace game
