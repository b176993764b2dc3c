/*
 * Places the block of lines in the rect by font metrics, then walks the text from the top line
 * down and adds a quad for each glyph whose box has an area. Y runs up, so the baseline drops by
 * one line height per line.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontAtlas.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void AddTextQuads(const FontAtlas& font, const TextLabel& label, Color color, const Rect& rect, UiDrawList& list) {
    const std::string_view text = label.text;
    const float size = label.fontSize;
    // Written as a negation so that a NaN size is turned away too.
    if (text.empty() || !(size > 0.0f)) return;

    const float lineHeight = font.LineHeight(size);
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const float blockHeight = font.Ascent(size) + font.Descent(size) + (lines - 1.0f) * lineHeight;
    const float blockTop = rect.max.y - VerticalFraction(label.alignment) * (rect.height() - blockHeight);
    const float across = HorizontalFraction(label.alignment);

    float baseline = blockTop - font.Ascent(size);
    // The `<=` gives a trailing '\n' its empty last line, as the count above does: "a\n" runs with
    // start 0, then 2, and stops at 3.
    for (std::size_t start = 0; start <= text.size(); baseline -= lineHeight) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const Vector2 origin{rect.min.x + across * (rect.width() - font.LineWidth(line, size)), baseline};
        font.WalkLine(line, size, [&](const Glyph& glyph, float pen, float scale) {
            if (glyph.box.width() <= 0.0f || glyph.box.height() <= 0.0f) return;  // a blank: nothing to draw
            const Vector2 at = origin + Vector2{pen, 0.0f};
            const Rect box{at + glyph.box.min * scale, at + glyph.box.max * scale};
            list.Add({box, glyph.uv, color, UiTexture::Font, 0.0f, nullptr});
        });
        start = end + 1;
    }
}

}  // namespace engine
