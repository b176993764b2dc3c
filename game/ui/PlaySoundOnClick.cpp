#include "game/ui/PlaySoundOnClick.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

namespace {
// Past the clip's end, so that the voice has finished when its object goes.
constexpr float kRemoveAfterEnd = 0.1f;
}  // namespace

void PlaySoundOnClick::OnClick() {
    engine::AudioClip* sound = clip.Get();
    if (sound == nullptr) return;
    engine::World& world = engine::World::Current();
    engine::SceneObject& carrier = engine::SceneObject::CreateIn("Click Sound", world.PersistentScene());
    auto& source = carrier.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 0.0f;  // a click is heard at the listener, wherever the button's scene is
    source.volume = volume;
    source.PlayOneShot(sound);
    world.Destroy(&carrier, sound->Length() + kRemoveAfterEnd);
}

RANKFIRE_COMPONENT(PlaySoundOnClick) {
    t.Base<ButtonListener>().Field("clip", &PlaySoundOnClick::clip).Field("volume", &PlaySoundOnClick::volume);
}

}  // namespace game
