/*
 * Reads the framebuffer back into memory as top-down RGBA rows and writes such an image out as a
 * PNG. CaptureFrame needs a current GL context; WritePng works on the image alone.
 */
#include "engine/render/FrameCapture.h"

#include <algorithm>
#include <stdexcept>

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

FrameImage CaptureFrame(int width, int height) {
    FrameImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Rows are packed without padding, whatever alignment was set before, to match the size of the
    // vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Stops at the middle: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return image;
}

void WritePng(const FrameImage& image, const std::string& path) {
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        throw std::runtime_error("cannot write the screenshot " + path);
}

}  // namespace engine
