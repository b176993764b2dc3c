#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A data asset: presets, settings and other designer-set values shared by many objects.
class Asset : public Object {
public:
    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

}  // namespace engine
