#pragma once
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::content {

// An object template loaded from content/templates: a dormant prototype tree that instantiation copies.
class Template : public Asset {
public:
    // The prototype lives in the world's prototype scene and never runs; nullptr once that world is gone.
    SceneObject* Prototype() const { return prototype.Get(); }

    Ref<SceneObject> prototype;
    // Whether copies start active (the prototype itself is held inactive).
    bool rootActive = true;
};

// A designer-set reference to a template, written {"template": "Name"}.
struct TemplateRef {
    Ref<Template> ref;
    std::string name;

    Template* Get() const;
    explicit operator bool() const { return !name.empty(); }
    // The prototype to copy, for callers that cannot go on without one: a Failure "the <role> template "<name>"
    // is missing" otherwise.
    SceneObject& RequirePrototype(std::string_view role) const;
};

}  // namespace engine::content
