/*
 * Finds overlapping boxes through hashed ground-plane cells, leaving height to the final box test.
 * Add links a box into the bucket of each cell it covers, or into a separate list when CellRange
 * refuses it. Meets scans that list, then the buckets under the query, and confirms each candidate
 * with Overlap, so cells that share a bucket cost time but not correctness.
 */
#include "engine/math/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

BoxGrid::BoxGrid(float cellSize) : _inverseCell(1.0f / cellSize), _heads(kBuckets, -1) {}

void BoxGrid::Clear() {
    // Each Add stores a box, so with none stored the heads are still -1 and need no refill.
    if (_boxes.empty()) return;
    _boxes.clear();
    _entries.clear();
    _large.clear();
    std::fill(_heads.begin(), _heads.end(), -1);
}

// False for a box too wide for the cells, or one that is not a number.
bool BoxGrid::CellRange(Vector3 lo, Vector3 hi, int64_t& x0, int64_t& z0, int64_t& x1, int64_t& z1) const {
    constexpr float kFar = 1e9f;  // cells beyond this would overflow the index
    const float cells[4] = {lo.x * _inverseCell, lo.z * _inverseCell, hi.x * _inverseCell, hi.z * _inverseCell};
    // Negated so that NaN fails too. It must precede the casts, as converting a float out of range
    // is undefined.
    for (float c : cells)
        if (!(std::abs(c) < kFar)) return false;
    // Floor, not truncation: with cells of 2, x from -1 to 1 covers cells -1 and 0, where
    // truncation would give only 0.
    x0 = static_cast<int64_t>(std::floor(cells[0]));
    z0 = static_cast<int64_t>(std::floor(cells[1]));
    x1 = static_cast<int64_t>(std::floor(cells[2]));
    z1 = static_cast<int64_t>(std::floor(cells[3]));
    return (x1 - x0 + 1) * (z1 - z0 + 1) <= kMaxCells;
}

int BoxGrid::Bucket(int64_t x, int64_t z) {
    // Negative cells wrap to large unsigned values, and the mask keeps the result within 0 to
    // kBuckets - 1.
    const auto h = static_cast<uint64_t>(x) * 73856093u ^ static_cast<uint64_t>(z) * 19349663u;
    return static_cast<int>(h & (kBuckets - 1));
}

bool BoxGrid::Overlap(const Box& a, Vector3 lo, Vector3 hi, uint32_t tags) {
    return (a.tags & tags) != 0 && a.lo.x <= hi.x && lo.x <= a.hi.x && a.lo.y <= hi.y && lo.y <= a.hi.y &&
           a.lo.z <= hi.z && lo.z <= a.hi.z;
}

void BoxGrid::Reserve(std::size_t boxes) {
    _boxes.reserve(boxes);
    _entries.reserve(boxes * 4);  // a box no wider than a cell covers at most four
}

void BoxGrid::Add(Vector3 lo, Vector3 hi, uint32_t tags) {
    const int index = static_cast<int>(_boxes.size());
    _boxes.push_back({lo, hi, tags});
    int64_t x0, z0, x1, z1;
    if (!CellRange(lo, hi, x0, z0, x1, z1)) {
        _large.push_back(index);
        return;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t z = z0; z <= z1; ++z) {
            // The new entry goes to the front of its bucket's list. The reference stays valid
            // because only _entries grows here.
            int& head = _heads[static_cast<std::size_t>(Bucket(x, z))];
            _entries.push_back({index, head});
            head = static_cast<int>(_entries.size()) - 1;
        }
}

bool BoxGrid::Meets(Vector3 lo, Vector3 hi, uint32_t tags) const {
    for (int index : _large)
        if (Overlap(_boxes[static_cast<std::size_t>(index)], lo, hi, tags)) return true;
    int64_t x0, z0, x1, z1;
    if (!CellRange(lo, hi, x0, z0, x1, z1)) {
        // A query over many cells: cheaper, and as right, to try every box.
        for (const Box& box : _boxes)
            if (Overlap(box, lo, hi, tags)) return true;
        return false;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t z = z0; z <= z1; ++z)
            for (int e = _heads[static_cast<std::size_t>(Bucket(x, z))]; e >= 0;
                 e = _entries[static_cast<std::size_t>(e)].next)
                if (Overlap(_boxes[static_cast<std::size_t>(_entries[static_cast<std::size_t>(e)].box)], lo, hi, tags))
                    return true;
    return false;
}

}  // namespace engine
