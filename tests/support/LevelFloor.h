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

// What a running level with the game's player needs around it: the stick (first, so that it has taken its
// direction before the player's systems run), the start-up with a running state machine, the camera and zoom.
// Objects' JSON followed by a comma.
inline std::string PlayerLevelServicesJson() {
    return R"(        {"name": "Joystick", "components": [{"type": "Joystick"}]},
        {"name": "Boot", "components": [
            {"type": "GameStartup", "fields": {"gameSetup": {"applyFrameRate": false}, "joystick": {"object": "Joystick"},
                "virtualCamera": {"object": "Virtual Camera"}, "weaponPrefabContainer": {"asset": "WeaponPrefabContainer"}}},
            {"type": "TarnCacheEntry"}, {"type": "GameStateMachine", "fields": {"_startState": "Running"}}]},
        {"name": "Virtual Camera", "components": [{"type": "VirtualCamera"}, {"type": "CameraShaker"}, {"type": "TarnCacheInstallMachine"}]},
        {"name": "Zoom", "components": [{"type": "CameraZoom"}, {"type": "TarnCacheInstallMachine"}]},
)";
}

// The same object (its JSON, as UnitJson writes it) on another physics layer.
inline std::string OnLayer(const std::string& objectJson, int layer) {
    if (objectJson.empty() || objectJson[0] != '{') throw std::invalid_argument("OnLayer: not an object's JSON");
    return "{\"layer\": " + std::to_string(layer) + ", " + objectJson.substr(1);
}

}  // namespace support
