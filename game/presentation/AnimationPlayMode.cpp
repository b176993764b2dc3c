/*
 * Gives each play mode the text name it goes by in content, so the strings must match stored data.
 */
#include "game/presentation/AnimationPlayMode.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ENUM(AnimationPlayMode, {{AnimationPlayMode::PlayOnStart, "PlayOnStart"},
                                  {AnimationPlayMode::PlayOnVisible, "PlayOnVisible"},
                                  {AnimationPlayMode::PlayByScript, "PlayByScript"}});

}  // namespace game
