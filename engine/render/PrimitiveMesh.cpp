#include "engine/render/PrimitiveMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Around the Y axis: enough for round shapes to read as round on a phone's screen.
constexpr int kSegments = 20;
// From pole to pole; even, so a capsule splits at the equator.
constexpr int kRings = 12;

struct Ring {
    float y;
    float radius;
    float capsuleEnd;
};

Vector3 OnRing(const Ring& ring, int segment) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(segment) / kSegments;
    return {std::cos(angle) * ring.radius, ring.y, std::sin(angle) * ring.radius};
}

void Triangle(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Bands between consecutive rings; a ring of radius 0 makes a pole.
void Stitch(std::vector<MeshVertex>& out, const std::vector<Ring>& rings) {
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const MeshVertex a{OnRing(rings[r], s), rings[r].capsuleEnd};
            const MeshVertex b{OnRing(rings[r], s + 1), rings[r].capsuleEnd};
            const MeshVertex c{OnRing(rings[r + 1], s), rings[r + 1].capsuleEnd};
            const MeshVertex d{OnRing(rings[r + 1], s + 1), rings[r + 1].capsuleEnd};
            if (rings[r].radius > 0.0f) Triangle(out, a, b, c);
            if (rings[r + 1].radius > 0.0f) Triangle(out, b, d, c);
        }
}

// A flat disc at the ring's height.
void Cap(std::vector<MeshVertex>& out, const Ring& ring) {
    const MeshVertex centre{{0.0f, ring.y, 0.0f}, 0.0f};
    for (int s = 0; s < kSegments; ++s) Triangle(out, centre, {OnRing(ring, s)}, {OnRing(ring, s + 1)});
}

// Pole to pole; a capsule's top half is marked as its top end and the bottom half as its bottom end, the
// equator ring twice, so the body between the halves stretches.
std::vector<Ring> SphereRings(bool capsule) {
    std::vector<Ring> rings;
    for (int r = 0; r <= kRings; ++r) {
        const float theta = Mathf::PI * static_cast<float>(r) / kRings;
        const float y = 0.5f * std::cos(theta), radius = 0.5f * std::sin(theta);
        if (!capsule) {
            rings.push_back({y, radius, 0.0f});
            continue;
        }
        if (r <= kRings / 2) rings.push_back({y, radius, 0.5f});
        if (r >= kRings / 2) rings.push_back({y, radius, -0.5f});
    }
    return rings;
}

void Box(std::vector<MeshVertex>& out) {
    // Each face as two triangles, from its four corners in order around it.
    const float h = 0.5f;
    const Vector3 faces[6][4] = {
        {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},      {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},
        {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}},      {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},
        {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}},      {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}},
    };
    for (const auto& f : faces) {
        Triangle(out, {f[0]}, {f[1]}, {f[2]});
        Triangle(out, {f[0]}, {f[2]}, {f[3]});
    }
}

}  // namespace

std::vector<MeshVertex> BuildPrimitiveMesh(MeshShape shape) {
    std::vector<MeshVertex> out;
    switch (shape) {
        case MeshShape::Box: Box(out); break;
        case MeshShape::Sphere: Stitch(out, SphereRings(false)); break;
        case MeshShape::Capsule: Stitch(out, SphereRings(true)); break;
        case MeshShape::Cylinder: {
            const Ring top{0.5f, 0.5f, 0.0f}, bottom{-0.5f, 0.5f, 0.0f};
            Stitch(out, {top, bottom});
            Cap(out, top);
            Cap(out, bottom);
            break;
        }
        case MeshShape::Cone: {
            const Ring apex{0.5f, 0.0f, 0.0f}, base{-0.5f, 0.5f, 0.0f};
            Stitch(out, {apex, base});
            Cap(out, base);
            break;
        }
        case MeshShape::Plane: {
            const float h = 0.5f;
            Triangle(out, {{-h, 0, -h}}, {{-h, 0, h}}, {{h, 0, h}});
            Triangle(out, {{-h, 0, -h}}, {{h, 0, h}}, {{h, 0, -h}});
            break;
        }
    }
    return out;
}

}  // namespace engine
