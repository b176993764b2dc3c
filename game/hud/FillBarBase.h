#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// A fill bar that shows a fraction its kind computes, every frame.
class FillBarBase : public engine::Component {
public:
    engine::Ref<engine::Image> _image;

    void Update() override { _image->SetFillAmount(Calculate()); }

    // 0..1; the image keeps what it is given within that range.
    virtual float Calculate() = 0;

protected:
    FillBarBase() = default;
};

}  // namespace game
