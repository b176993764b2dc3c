/*
 * Keeps a row of dots in step with a trackable integer. Enabling collects the dots, asks the kind
 * for its value, subscribes and draws once; later changes arrive through Redraw until disabling
 * resets the subscription.
 */
#include "game/hud/DotView.h"

#include <algorithm>
#include <typeinfo>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/TypeName.h"

namespace game {

void DotView::OnEnable() {
    // Inactive ones too: enabling a row enables its own components before its children come active.
    _dots = GetSceneObject().GetComponentsInChildren<Dot>(true);
    TrackableRef<int> trackable = Trackable();
    TrackableValue<int>* value = trackable.Get();
    if (value == nullptr)
        throw engine::NullReferenceError(engine::ShortTypeName(typeid(*this)) + " on \"" + GetName() +
                                         "\" found no value to show.");
    _changed.Bind(*trackable.holder, value->Changed, this, [this](int count) { Redraw(count); });
    Redraw(value->Value());
}

void DotView::Redraw(int count) {
    for (Dot* dot : _dots) dot->SetIsFilled(false);
    // With 5 dots, a count of 7 fills 5 and a count of -1 fills none.
    const int filled = std::clamp(count, 0, static_cast<int>(_dots.size()));
    for (int i = 0; i < filled; ++i) _dots[i]->SetIsFilled(true);
}

RANKFIRE_ABSTRACT(DotView) {}

}  // namespace game
