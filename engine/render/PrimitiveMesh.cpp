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

void Triangle(PrimitiveMesh& mesh, std::size_t a, std::size_t b, std::size_t c) {
    for (const std::size_t i : {a, b, c}) mesh.indices.push_back(static_cast<std::uint16_t>(i));
}

// The ring's corners, kSegments of them from the first returned index.
std::size_t AddRing(PrimitiveMesh& mesh, const Ring& ring) {
    const std::size_t first = mesh.vertices.size();
    for (int s = 0; s < kSegments; ++s) {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
        mesh.vertices.push_back({{std::cos(angle) * ring.radius, ring.y, std::sin(angle) * ring.radius}, ring.capsuleEnd});
    }
    return first;
}

// Bands between consecutive rings; a ring of radius 0 makes a pole. Returns the first corner of each ring.
std::vector<std::size_t> Stitch(PrimitiveMesh& mesh, const std::vector<Ring>& rings) {
    std::vector<std::size_t> firsts;
    for (const Ring& ring : rings) firsts.push_back(AddRing(mesh, ring));
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const std::size_t next = static_cast<std::size_t>((s + 1) % kSegments);
            const std::size_t a = firsts[r] + s, b = firsts[r] + next;
            const std::size_t c = firsts[r + 1] + s, d = firsts[r + 1] + next;
            if (rings[r].radius > 0.0f) Triangle(mesh, a, b, c);
            if (rings[r + 1].radius > 0.0f) Triangle(mesh, b, d, c);
        }
    return firsts;
}

// A flat disc over a ring's corners.
void Cap(PrimitiveMesh& mesh, std::size_t ringFirst, float y) {
    const std::size_t centre = mesh.vertices.size();
    mesh.vertices.push_back({{0.0f, y, 0.0f}, 0.0f});
    for (int s = 0; s < kSegments; ++s)
        Triangle(mesh, centre, ringFirst + s, ringFirst + static_cast<std::size_t>((s + 1) % kSegments));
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

void Box(PrimitiveMesh& mesh) {
    // Corner i has x, y, z at +0.5 where bits 0, 1, 2 of i are set.
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back({{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f}, 0.0f});
    // Each face from its four corners in order around it.
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) {
        Triangle(mesh, f[0], f[1], f[2]);
        Triangle(mesh, f[0], f[2], f[3]);
    }
}

}  // namespace

PrimitiveMesh BuildPrimitiveMesh(MeshShape shape) {
    PrimitiveMesh mesh;
    switch (shape) {
        case MeshShape::Box: Box(mesh); break;
        case MeshShape::Sphere: Stitch(mesh, SphereRings(false)); break;
        case MeshShape::Capsule: Stitch(mesh, SphereRings(true)); break;
        case MeshShape::Cylinder: {
            const auto firsts = Stitch(mesh, {{0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
            Cap(mesh, firsts[0], 0.5f);
            Cap(mesh, firsts[1], -0.5f);
            break;
        }
        case MeshShape::Cone: {
            const auto firsts = Stitch(mesh, {{0.5f, 0.0f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
            Cap(mesh, firsts[1], -0.5f);
            break;
        }
        case MeshShape::Plane:
            for (const float x : {-0.5f, 0.5f})
                for (const float z : {-0.5f, 0.5f}) mesh.vertices.push_back({{x, 0.0f, z}, 0.0f});
            Triangle(mesh, 0, 1, 3);
            Triangle(mesh, 0, 3, 2);
            break;
    }
    return mesh;
}

}  // namespace engine
