#pragma once
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/frame/SmartScript.h"
#include "game/rules/InteractionType.h"

namespace game {

// A one-shot touch zone: hands the object of every counted contact to CheckInteraction, whose kinds accept
// one touch at most.
class OnceObjectInteractorBase : public SmartScript {
public:
    bool isObjectInside = false;  // true from the first accepted touch on, never false again

    // Which contacts count.
    virtual game::InteractionType InteractionType() const { return game::InteractionType::Both; }
    virtual void CheckInteraction(engine::SceneObject& other) = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    OnceObjectInteractorBase() = default;
};

}  // namespace game
