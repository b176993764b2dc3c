#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/frame/SmartScript.h"
#include "game/frame/TarnInterfaces.h"

namespace game {

// Base of every per-frame system: the active flag the dispatcher tests, and the engine id, scene object and
// transform kept after their first lookup.
class TarnCache : public SmartScript, public virtual ITarnCached {
public:
    int32_t GetID() {
        if (!_cachedInstanceId) _cachedInstanceId = GetInstanceID();
        return *_cachedInstanceId;
    }
    engine::SceneObject& CachedSceneObject() {
        if (_cachedSceneObject == nullptr) _cachedSceneObject = &GetSceneObject();
        return *_cachedSceneObject;
    }
    engine::Transform& CachedTransform() {
        if (_cachedTransform == nullptr) _cachedTransform = &GetTransform();
        return *_cachedTransform;
    }

    bool IsActive() const final { return _systemIsActiveInScene; }
    void SetTarnCacheSystemActive(bool status) final { _systemIsActiveInScene = status; }

    // A system destroyed on its own, while its install machine lives on, must not stay listed.
    void ReleaseEngineLinks() override;

private:
    // The dispatcher reads the flag in place of calling IsActive().
    friend class TarnCacheCore;

    std::optional<int32_t> _cachedInstanceId;
    // The object and transform outlive no component of theirs, so plain pointers are safe here.
    engine::SceneObject* _cachedSceneObject = nullptr;
    engine::Transform* _cachedTransform = nullptr;
    bool _systemIsActiveInScene = false;
};

}  // namespace game
