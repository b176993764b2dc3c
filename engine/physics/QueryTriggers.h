#pragma once

namespace engine {

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Every layer.
inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

}  // namespace engine
