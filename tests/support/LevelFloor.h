#pragma once
// Pieces of level scenes written in code for tests that walk units over a baked navigation mesh.
#include <stdexcept>
#include <string>

namespace support {

// A static box floor whose top is at y = 0, centred on the origin, marked walkable for the navigation mesh.
inline std::string WalkableFloorJson(double size = 30) {
    const std::string s = std::to_string(size);
    return R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [)" + s + ", 1, " + s + R"(]}}, {"type": "NavMeshSurface"}]})";
}

// The same object (its JSON, as UnitJson writes it) on another physics layer.
inline std::string OnLayer(const std::string& objectJson, int layer) {
    if (objectJson.empty() || objectJson[0] != '{') throw std::invalid_argument("OnLayer: not an object's JSON");
    return "{\"layer\": " + std::to_string(layer) + ", " + objectJson.substr(1);
}

}  // namespace support
