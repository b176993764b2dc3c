#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture of the framebuffer: 8-bit RGBA, rows from the top, as image files keep them.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The current GL read framebuffer (the frame just drawn, before it is shown).
FrameImage CaptureFrame(int width, int height);
// Fails with the path and the reason when the file cannot be written.
void WritePng(const FrameImage& image, const std::string& path);

}  // namespace engine
