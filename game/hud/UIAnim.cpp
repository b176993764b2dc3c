/*
 * Ties one of two button event pairs to the Positive and Negative hooks while the component is
 * enabled, and lets go of both on disable.
 */
#include "game/hud/UIAnim.h"

#include <typeinfo>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/TypeName.h"
#include "game/ui/QButton.h"

namespace game {

void UIAnim::OnEnable() {
    QButton* button = GetSceneObject().GetComponent<QButton>();
    if (button == nullptr)
        throw engine::Failure(engine::ShortTypeName(typeid(*this)) + " on \"" + GetName() +
                              "\" needs a QButton on the same object.");
    // Read once per enable, so a later change of eventType takes effect only after the component
    // is disabled and enabled again.
    const bool click = eventType == UIEvent::Click;
    _positive.Bind(*button, click ? button->PointerDown : button->MouseEnter, this, [this] { Positive(); });
    _negative.Bind(*button, click ? button->PointerUp : button->MouseExit, this, [this] { Negative(); });
}

void UIAnim::OnDisable() {
    _positive.Reset();
    _negative.Reset();
}

RANKFIRE_ABSTRACT(UIAnim) { t.Field("eventType", &UIAnim::eventType).Field("duration", &UIAnim::duration); }

}  // namespace game
