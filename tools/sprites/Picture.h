#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/FrameCapture.h"

namespace sprites {

// A point of a picture in pixels, from its top-left corner, Y down.
struct Point {
    float x, y;
};

struct Rgb {
    float r, g, b;
};
constexpr Rgb Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}
// The same hue in shade, for outlines.
Rgb Darker(Rgb colour);

// A shape as its signed distance in pixels at a point: negative inside, 0 on its edge. Only + - * / and square
// roots go into one, so that every build computes the same bytes.
using Shape = std::function<float(Point)>;

Shape Disc(Point centre, float radius);
Shape RoundedBox(Point min, Point max, float radius);
// A convex triangle, its corners in either order.
Shape Triangle(Point a, Point b, Point c);
Shape Union(std::vector<Shape> shapes);
// The shape's outline as a stroke `width` wide, centred on its edge.
Shape Stroke(Shape shape, float width);
Shape Grown(Shape shape, float by);

// A square picture on a transparent background, painted shape over shape; each pixel is covered by the part of
// a one-pixel ramp across the shape's edge, which smooths it.
class Picture {
public:
    explicit Picture(int side);

    void Fill(const Shape& shape, Rgb colour);
    // The shape in its colour with a darker rim around it.
    void FillOutlined(const Shape& shape, Rgb colour, float outline = 3.0f);
    // Makes the shape transparent again (a keyhole).
    void Erase(const Shape& shape);

    // 8-bit RGBA, straight alpha; fully transparent pixels are black.
    engine::FrameImage Image() const;

private:
    template <typename Paint>
    void Cover(const Shape& shape, Paint&& paint);

    int _side;
    std::vector<float> _premultiplied;  // r, g, b, a per pixel, rows from the top
};

}  // namespace sprites
