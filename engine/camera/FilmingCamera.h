#pragma once
#include <vector>

namespace engine {

class Camera;
class World;

// The first enabled Camera on an active object of `world`, or none: the one the frame is filmed through, heard
// from and the world's UI is projected by. `scratch` is the caller's list, kept between calls so that a call
// allocates nothing once it has grown.
const Camera* FilmingCameraOf(const World& world, std::vector<Camera*>& scratch);

}  // namespace engine
