/*
 * Ties OnClick to the button's Clicked event while the component is enabled, looking the button up
 * anew each time.
 */
#include "game/ui/ButtonListener.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace game {

void ButtonListener::OnEnable() {
    _button = GetComponent<QButton>();
    if (!_button)
        throw engine::NullReferenceError(engine::ShortTypeName(typeid(*this)) + " on \"" + GetName() +
                                         "\" needs a QButton on the same object.");
    _clicked.Bind(*_button, _button->Clicked, this, [this] { OnClick(); });
}

// Ends what OnEnable bound, so a disabled listener no longer reacts to clicks.
void ButtonListener::OnDisable() { _clicked.Reset(); }

RANKFIRE_ABSTRACT(ButtonListener) {}

}  // namespace game
