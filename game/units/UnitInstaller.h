#pragma once

namespace game {

class Unit;

// The three steps of a unit's installation, in the order that keeps them safe: references, then parameters
// (so the starting health never announces a death), then each component's own wiring.
class UnitInstaller {
public:
    UnitInstaller() = delete;

    static void Install(Unit& unit);
    // Fails naming the unit and the slot when the manual setup or one of its references is missing.
    static void InstallComponents(Unit& unit);
    static void SetupParameters(Unit& unit);
    static void SetupComponents(Unit& unit);
};

}  // namespace game
