#include "engine/ui/Image.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {
// NaN (a fraction of 0 by 0) draws nothing rather than something undefined.
float ClampFill(float amount) { return amount >= 0.0f ? Mathf::Clamp01(amount) : 0.0f; }
}  // namespace

float Image::FillAmount() const { return ClampFill(fillAmount); }
void Image::SetFillAmount(float amount) { fillAmount = ClampFill(amount); }

RANKFIRE_COMPONENT(Image) {
    t.Base<Graphic>()
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("fillAmount", &Image::fillAmount)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("sprite", &Image::sprite);
}

}  // namespace engine
