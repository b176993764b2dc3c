/*
 * Converts colours to and from hex text. Parsing fills a local array and writes the caller's
 * colour last, which FromHex relies on for its fallback; formatting turns each channel into a byte
 * and then two digits.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendByte(char* out, float channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Clamping keeps the value in 0 to 255, so both digit lookups stay in the table. A channel of
    // 0.5 gives 127.5, which rounds to the even 128 and prints as "80".
    const int value = Mathf::RoundToEvenInt(Mathf::Clamp01(channel) * 255.0f);
    out[0] = kDigits[value >> 4];
    out[1] = kDigits[value & 15];
}

}  // namespace

bool Color::TryParseHex(std::string_view text, Color& color) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Color Color::FromHex(std::string_view text) {
    Color color = magenta();
    TryParseHex(text, color);
    return color;
}

// Six or eight characters fit in std::string's inline buffer, so neither allocates.
std::string Color::ToHex() const {
    char text[6];
    AppendByte(text, r);
    AppendByte(text + 2, g);
    AppendByte(text + 4, b);
    // The length is passed because the buffer has no terminator.
    return std::string(text, sizeof text);
}

std::string Color::ToHexRGBA() const {
    char text[8];
    AppendByte(text, r);
    AppendByte(text + 2, g);
    AppendByte(text + 4, b);
    AppendByte(text + 6, a);
    return std::string(text, sizeof text);
}

}  // namespace engine
