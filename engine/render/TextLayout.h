#pragma once
#include "engine/math/Color.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class FontAtlas;
class TextLabel;

// Adds one Font quad in `color` per visible character of the label's text (UTF-8, '\n' between lines) laid out
// in `rect` at its font size and alignment: each line placed on its own against the left or right edge or
// centred, the block of lines as a whole against the top or bottom or centred, by the line metrics rather than
// the ink, so that labels of one size line up. Text larger than the rect runs past its edges. Nothing for a size
// that is not above 0.
void AddTextQuads(const FontAtlas& font, const TextLabel& label, Color color, const Rect& rect, UiDrawList& list);

}  // namespace engine
