/*
 * Serves as the audio system's output while a world is stepped, moving the mix on by the seconds
 * it is given, not by how fast the steps really run.
 */
#include "app/MixRecording.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace app {

namespace {

constexpr int kSampleRate = 44100;

}  // namespace

MixRecording::MixRecording(const std::string& path) {
    std::string error;
    _mix = engine::OpenAlAudioOutput::OpenLoopback(kSampleRate, {}, error);
    // The null check comes first, as StartRecording needs a mix; the message then carries the
    // `error` of the call that failed.
    if (_mix == nullptr || !_mix->StartRecording(path, error))
        throw std::runtime_error("cannot record the sound: " + error);
    engine::AudioSystem::Get().SetOutput(_mix.get());
}

// The body runs before the `_mix` member is destroyed; without a world the audio system is not
// touched.
MixRecording::~MixRecording() {
    // The output goes first, so that the world's audio never points at it.
    if (engine::World::Exists()) engine::AudioSystem::Get().SetOutput(nullptr);
}

void MixRecording::BeforeStep(float realSeconds) { _mix->Advance(realSeconds); }

void MixRecording::AfterStep(engine::World& world) {
    const engine::Camera* camera = world.FindObjectOfType<engine::Camera>();
    // A scene without a camera passes a null listener transform.
    _mix->Update(world, camera != nullptr ? &camera->GetTransform() : nullptr);
}

bool MixRecording::Finish(std::string& error) { return _mix->StopRecording(error); }

}  // namespace app
