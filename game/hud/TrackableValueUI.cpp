#include "game/hud/TrackableValueUI.h"

#include "engine/content/TypeRegistry.h"

namespace game {

// The game's labels show floats (money, rewards, multipliers): their kinds register with this as their base.
template class TrackableValueUI<float>;

RANKFIRE_ABSTRACT(TrackableValueUI<float>) {
    t.Field("_label", &TrackableValueUI<float>::_label)
        .Field("_icon", &TrackableValueUI<float>::_icon)
        .Field("_punchMode", &TrackableValueUI<float>::_punchMode)
        .Field("_numericAnimationDuration", &TrackableValueUI<float>::_numericAnimationDuration)
        .Field("_numericAnimationDelay", &TrackableValueUI<float>::_numericAnimationDelay);
}

}  // namespace game
