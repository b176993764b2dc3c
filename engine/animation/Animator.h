#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The animation state of a model, kept as named parameters the game writes and observers read. Nothing is
// drawn from it headless; disabling the component freezes it (writes still land, nothing plays).
class Animator : public Component {
public:
    // The id of a parameter or state name: the same name always gives the same id, in every run.
    static int32_t StringToHash(std::string_view name);

    void SetBool(int32_t id, bool value) { Write(id, Kind::Bool, value ? 1.0f : 0.0f); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int32_t id) const { return Read(id, Kind::Bool) != 0.0f; }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void SetFloat(int32_t id, float value) { Write(id, Kind::Float, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int32_t id) const { return Read(id, Kind::Float); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetInteger(int32_t id, int32_t value) { Write(id, Kind::Integer, static_cast<float>(value)); }
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    int32_t GetInteger(int32_t id) const { return static_cast<int32_t>(Read(id, Kind::Integer)); }
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

private:
    enum class Kind : uint8_t { Bool, Float, Integer };
    struct Parameter {
        int32_t id;
        Kind kind;
        float value;
    };

    // A parameter is created on its first write; later writes reuse its slot, so steady frames allocate nothing.
    void Write(int32_t id, Kind kind, float value);
    // An unknown parameter, or one of another kind, reads as zero.
    float Read(int32_t id, Kind kind) const;

    std::vector<Parameter> _parameters;
};

}  // namespace engine
