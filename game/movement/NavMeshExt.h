#pragma once

namespace engine {
class NavMeshAgent;
}

namespace game {

// Start and stop of a navigation agent; a stopped agent keeps its destination and brakes to a halt.
class NavMeshExt {
public:
    NavMeshExt() = delete;

    static void SetStopped(engine::NavMeshAgent& agent);
    static void SetStarted(engine::NavMeshAgent& agent);
};

}  // namespace game
