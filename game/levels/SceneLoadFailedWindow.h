#pragma once
#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

// Tells the player that a scene did not load, with every error, instead of leaving them on a scene that no
// longer answers. The window (inactive in the content until a load fails) carries the way back itself: a button
// that loads the level again.
class SceneLoadFailedWindow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> window;
    // May be absent: the window then shows only what the content wrote on it.
    engine::Ref<engine::TextLabel> messageLabel;

    void OnEnable() override;
    void OnDisable() override;

    void Show(const std::string& sceneName, const engine::content::ErrorSink& errors);

private:
    engine::EventToken _loadFailed = 0;
};

}  // namespace game
