#pragma once
// The game's font baked once for every test that lays out text: baking takes a moment under the sanitizers.
#include "engine/render/FontAtlas.h"

namespace rendertest {

inline const engine::FontAtlas& TestFont() {
    static const engine::FontAtlas font;
    return font;
}

}  // namespace rendertest
