/*
 * Draws antialiased pictures from distance functions. A Shape returns roughly how far a point lies
 * from its edge in pixels, negative inside; Union, Stroke and Grown wrap shapes into new ones that
 * hold their parts. Cover samples a shape at every pixel centre, and Fill and Erase blend by that
 * coverage into premultiplied floats, later calls over earlier ones. Image converts the result to
 * 8-bit RGBA with the alpha divided out.
 */
#include "tools/sprites/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace sprites {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Rgb Darker(Rgb colour) { return {colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f}; }

Shape Disc(Point centre, float radius) {
    return [=](Point p) { return Length(p.x - centre.x, p.y - centre.y) - radius; };
}

Shape RoundedBox(Point min, Point max, float radius) {
    const Point centre{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const Point half{(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f};
    // A radius beyond half a side is cut down: a box 10 wide with radius 8 gets at most 5.
    const float r = std::min({radius, half.x, half.y});
    return [=](Point p) {
        const float qx = std::abs(p.x - centre.x) - half.x + r;
        const float qy = std::abs(p.y - centre.y) - half.y + r;
        // The first term counts outside the corner centres, the second inside. For a 20 by 10 box
        // with radius 2, a point 5 past the right edge at mid-height has qx = 7 and qy = -3,
        // giving 7 + 0 - 2 = 5.
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Triangle(Point a, Point b, Point c) {
    // Each edge's line with its normal turned away from the third corner: the distance is the farthest of the
    // three, close enough to the true one for a one-pixel ramp.
    struct Edge {
        Point from;
        float nx, ny;
    };
    auto edge = [](Point from, Point to, Point other) {
        float nx = to.y - from.y, ny = from.x - to.x;
        const float length = Length(nx, ny);
        nx /= length;
        ny /= length;
        // The flip makes the order of the corners irrelevant.
        if ((other.x - from.x) * nx + (other.y - from.y) * ny > 0.0f) nx = -nx, ny = -ny;
        return Edge{from, nx, ny};
    };
    const Edge edges[] = {edge(a, b, c), edge(b, c, a), edge(c, a, b)};
    return [=](Point p) {
        float d = -1e9f;
        for (const Edge& e : edges) d = std::max(d, (p.x - e.from.x) * e.nx + (p.y - e.from.y) * e.ny);
        return d;
    };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Point p) {
        // An empty list keeps this value and so covers nothing.
        float d = 1e9f;
        for (const Shape& s : shapes) d = std::min(d, s(p));
        return d;
    };
}

Shape Stroke(Shape shape, float width) {
    return [shape = std::move(shape), width](Point p) { return std::abs(shape(p)) - width * 0.5f; };
}

Shape Grown(Shape shape, float by) {
    return [shape = std::move(shape), by](Point p) { return shape(p) - by; };
}

Picture::Picture(int side) : _side(side), _premultiplied(static_cast<std::size_t>(side) * side * 4, 0.0f) {}

template <typename Paint>
void Picture::Cover(const Shape& shape, Paint&& paint) {
    for (int y = 0; y < _side; ++y)
        for (int x = 0; x < _side; ++x) {
            // An edge through the pixel's centre gives 0.5; an edge half a pixel away gives 0 or
            // 1.
            const float coverage =
                std::clamp(0.5f - shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
            if (coverage > 0.0f) paint(&_premultiplied[(static_cast<std::size_t>(y) * _side + x) * 4], coverage);
        }
}

void Picture::Fill(const Shape& shape, Rgb colour) {
    Cover(shape, [&](float* px, float coverage) {
        const float keep = 1.0f - coverage;
        px[0] = colour.r * coverage + px[0] * keep;
        px[1] = colour.g * coverage + px[1] * keep;
        px[2] = colour.b * coverage + px[2] * keep;
        px[3] = coverage + px[3] * keep;
    });
}

void Picture::FillOutlined(const Shape& shape, Rgb colour, float outline) {
    // The larger, darker shape goes first, so the fill's soft edge blends into the outline and not
    // into the background.
    Fill(Grown(shape, outline), Darker(colour));
    Fill(shape, colour);
}

void Picture::Erase(const Shape& shape) {
    Cover(shape, [](float* px, float coverage) {
        // Colour is scaled along with alpha, as premultiplied values need.
        for (int c = 0; c < 4; ++c) px[c] *= 1.0f - coverage;
    });
}

engine::FrameImage Picture::Image() const {
    engine::FrameImage image{_side, _side, std::vector<std::uint8_t>(_premultiplied.size(), 0)};
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < _premultiplied.size(); i += 4) {
        const float alpha = _premultiplied[i + 3];
        const std::uint8_t a = byte(alpha);
        // Alpha that rounds to 0 leaves the pixel all zero, which also avoids dividing by 0 below.
        if (a == 0) continue;
        for (std::size_t c = 0; c < 3; ++c) image.rgba[i + c] = byte(_premultiplied[i + c] / alpha);
        image.rgba[i + 3] = a;
    }
    return image;
}

}  // namespace sprites
