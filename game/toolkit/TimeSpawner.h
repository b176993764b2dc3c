#pragma once
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

// Places a copy of a template at its own position and rotation, at the scene root, in its first frame and then
// after a random delay each time.
class TimeSpawner : public engine::Component {
public:
    void Update() override;

    engine::content::TemplateRef template_;                         // "template" in content
    engine::Vector2 _delayBetweenSpawns = engine::Vector2::zero();  // seconds of game time: min, max

private:
    float _timeOfNextSpawn = 0.0f;  // game time
};

}  // namespace game
