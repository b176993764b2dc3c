/*
 * Decodes PNG data into sprite pixels with stb_image; the file version reads everything into
 * memory and passes it to the same decoder.
 */
#include "engine/ui/PngReader.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

// The program's one definition of the PNG decoder: sprites load through it, and the window tests read their
// screenshots back with it.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

bool DecodePng(std::span<const std::uint8_t> bytes, SpritePixels& out, std::string& error) {
    // The decoder takes its length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not a PNG file: too large to decode";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA output; `channels` receives the file's own count, which is not
    // needed.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = std::string("not a PNG file it can read: ") + stbi_failure_reason();
        return false;
    }
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, too much for a 32-bit int.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return true;
}

bool ReadPngFile(const std::string& path, SpritePixels& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file " + path;
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!DecodePng(bytes, out, error)) {
        // DecodePng knows no path, so it is put in front here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
