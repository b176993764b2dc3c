#include "game/hud/RandomPhraseLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/persistence/QMath.h"

namespace game {

void RandomPhraseLabel::Start() {
    // One text type serves the canvas and the world here: every text on the object gets its own phrase.
    const std::vector<engine::TextLabel*> texts = GetSceneObject().GetComponents<engine::TextLabel>();
    if (texts.empty()) throw engine::NullReferenceError("text wanted to have default font");
    for (engine::TextLabel* text : texts) text->SetText(RandomPhrase());
}

// Rounding a continuous draw: the first and the last phrase come half as often as the others.
const std::string& RandomPhraseLabel::RandomPhrase() const {
    if (_phrases.empty()) throw engine::Failure("You trying to get random element from null or empty array!");
    return _phrases[static_cast<std::size_t>(QMath::RandomInt(0, static_cast<int>(_phrases.size()) - 1))];
}

RANKFIRE_COMPONENT(RandomPhraseLabel) { t.Field("_phrases", &RandomPhraseLabel::_phrases); }

}  // namespace game
