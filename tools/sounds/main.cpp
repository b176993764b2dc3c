// Makes the game's sounds: rankfire_sounds DIR writes every one as a 16-bit mono WAV file into DIR, the same
// bytes on every run, and says what it made. A sound that would clip, click or not be written fails the run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSamples.h"
#include "engine/audio/WavWriter.h"
#include "tools/sounds/Checks.h"
#include "tools/sounds/Effects.h"
#include "tools/sounds/Music.h"

namespace {

// One row per output file: `name` plus .wav is the file name, and `make` is called once per run.
struct Sound {
    const char* name;
    sounds::Samples (*make)();
    float peak;  // of full scale: how loud it is against the others
    // Loops skip the closing fade in Quantized, and the flag is passed on to Problems.
    bool loop;
};

const Sound kSounds[] = {
    {"PistolShot", sounds::PistolShot, 0.80f, false},
    {"SubmachineGunShot", sounds::SubmachineGunShot, 0.70f, false},
    {"AssaultRifleShot", sounds::AssaultRifleShot, 0.85f, false},
    {"ShotgunShot", sounds::ShotgunShot, 0.90f, false},
    {"SniperRifleShot", sounds::SniperRifleShot, 0.90f, false},
    {"KnifeSwish", sounds::KnifeSwish, 0.60f, false},
    {"FlamethrowerLoop", sounds::FlamethrowerLoop, 0.55f, true},
    {"RocketLaunch", sounds::RocketLaunch, 0.75f, false},
    {"RocketExplosion", sounds::RocketExplosion, 0.95f, false},
    {"UnitHit", sounds::UnitHit, 0.70f, false},
    {"EnemyDeath", sounds::EnemyDeath, 0.65f, false},
    {"PlayerHurt", sounds::PlayerHurt, 0.75f, false},
    {"UnitSpawn", sounds::UnitSpawn, 0.50f, false},
    {"WeaponEvolve", sounds::WeaponEvolve, 0.60f, false},
    {"WinStinger", sounds::WinStinger, 0.70f, false},
    {"LoseStinger", sounds::LoseStinger, 0.65f, false},
    {"UiClick", sounds::UiClick, 0.45f, false},
    {"LevelMusic", sounds::LevelMusic, 0.60f, true},
};

// Works on its own copy, because fading and scaling change it. The fade comes before Normalize so
// that the loudest remaining sample ends at `peak`; the other way round, a peak within the last 5
// ms would come out lower. A peak of 0.80 becomes 26214, and `peak` must not exceed 1 for the
// product to fit 16 bits.
engine::AudioSamples Quantized(sounds::Samples made, const Sound& sound) {
    // A loop must not fall to silence at its end, or each round would have a gap there.
    if (!sound.loop) sounds::FadeOut(made, 0.005);
    sounds::Normalize(made, sound.peak);
    engine::AudioSamples out;
    out.sampleRate = sounds::kRate;
    out.channels = 1;
    out.samples.reserve(made.size());
    for (const float v : made) out.samples.push_back(static_cast<int16_t>(std::lround(v * 32767.0f)));
    return out;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the folder or at least one sound failed, and 0 when
// every file was written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rankfire_sounds DIR\nwrites the game's sounds into DIR as WAV files\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code made;
    // A folder that is already there is no error, so the tool can run again into the same one.
    std::filesystem::create_directories(dir, made);
    if (made) {
        std::fprintf(stderr, "rankfire_sounds: cannot make the folder %s: %s\n", dir.c_str(), made.message().c_str());
        return 1;
    }
    int failures = 0;
    std::uintmax_t total = 0;
    for (const Sound& sound : kSounds) {
        const engine::AudioSamples samples = Quantized(sound.make(), sound);
        const std::string file = (dir / (std::string(sound.name) + ".wav")).string();
        // Checks the quantized samples, the same ones that would be written. A failing sound is
        // not written, but the loop goes on so that one run reports all of them.
        if (const std::string problems = sounds::Problems(samples.samples, sound.loop); !problems.empty()) {
            std::fprintf(stderr, "rankfire_sounds: %s: %s\n", sound.name, problems.c_str());
            ++failures;
            continue;
        }
        std::string error;
        if (!engine::WriteWavFile(file, samples, error)) {
            std::fprintf(stderr, "rankfire_sounds: %s\n", error.c_str());
            ++failures;
            continue;
        }
        const sounds::Measure m = sounds::Measured(samples.samples);
        const std::uintmax_t bytes = std::filesystem::file_size(file);
        total += bytes;
        // Full scale is 0 dB, so a peak of 0.5 prints as -6.0.
        std::printf("%-22s %6.2f s %8ju bytes  peak %5.1f dBFS", (std::string(sound.name) + ".wav").c_str(),
                    samples.Seconds(), bytes, 20.0 * std::log10(m.peak));
        if (sound.loop) std::printf("  wrap step %.4f (typical %.4f)", m.wrapStep, m.typicalStep);
        std::printf("\n");
    }
    std::printf("%zu sounds, %ju bytes\n", std::size(kSounds), total);
    return failures == 0 ? 0 : 1;
}
