#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned boxes binned in square cells of the ground plane (x, z), to ask whether a box meets any box added
// so far whose tags share a bit with the asked ones. Boxes touching along a face meet. Made for a frame's worth of
// small boxes: allocates nothing once it has held as many as it will.
class BoxGrid {
public:
    explicit BoxGrid(float cellSize = 2.0f);

    void Clear();
    // Room for this many boxes of up to a cell each, so that adding them allocates nothing.
    void Reserve(std::size_t boxes);
    void Add(Vector3 lo, Vector3 hi, uint32_t tags);
    bool Meets(Vector3 lo, Vector3 hi, uint32_t tags) const;
    bool Empty() const { return _boxes.empty(); }

private:
    struct Box {
        Vector3 lo, hi;
        uint32_t tags;
    };
    struct Entry {
        int box;
        int next;  // in the same bucket, or -1
    };
    static constexpr int kBuckets = 1024;     // a power of two
    static constexpr int64_t kMaxCells = 64;  // a box over more cells is checked against every query

    bool CellRange(Vector3 lo, Vector3 hi, int64_t& x0, int64_t& z0, int64_t& x1, int64_t& z1) const;
    static int Bucket(int64_t x, int64_t z);
    static bool Overlap(const Box& a, Vector3 lo, Vector3 hi, uint32_t tags);

    float _inverseCell;
    std::vector<Box> _boxes;
    std::vector<Entry> _entries;
    std::vector<int> _heads;
    std::vector<int> _large;  // boxes kept out of the cells
};

}  // namespace engine
