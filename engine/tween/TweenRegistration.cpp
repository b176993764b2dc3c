// The tween library's types that designers set on components and assets, as content files name them.
#include "engine/content/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// Ties the text names found in content files to the C++ values and members they stand for, so an
// easing or a curve key can be set from data. The enum table pairs each listed Ease value with a
// string, and the record below pairs strings with Keyframe members. The strings are the contract
// with content: an enumerator can be renamed in C++ while its string stays, but changing a string
// breaks content that already uses it.
RANKFIRE_ENUM(Ease, {{Ease::Linear, "Linear"},
                     {Ease::InSine, "InSine"},
                     {Ease::OutSine, "OutSine"},
                     {Ease::InOutSine, "InOutSine"},
                     {Ease::InQuad, "InQuad"},
                     {Ease::OutQuad, "OutQuad"},
                     {Ease::InOutQuad, "InOutQuad"},
                     {Ease::InCubic, "InCubic"},
                     {Ease::OutCubic, "OutCubic"},
                     {Ease::InOutCubic, "InOutCubic"},
                     {Ease::InQuart, "InQuart"},
                     {Ease::OutQuart, "OutQuart"},
                     {Ease::InOutQuart, "InOutQuart"},
                     {Ease::InQuint, "InQuint"},
                     {Ease::OutQuint, "OutQuint"},
                     {Ease::InOutQuint, "InOutQuint"},
                     {Ease::InExpo, "InExpo"},
                     {Ease::OutExpo, "OutExpo"},
                     {Ease::InOutExpo, "InOutExpo"},
                     {Ease::InCirc, "InCirc"},
                     {Ease::OutCirc, "OutCirc"},
                     {Ease::InOutCirc, "InOutCirc"},
                     {Ease::InBack, "InBack"},
                     {Ease::OutBack, "OutBack"},
                     {Ease::InOutBack, "InOutBack"},
                     {Ease::InElastic, "InElastic"},
                     {Ease::OutElastic, "OutElastic"},
                     {Ease::InOutElastic, "InOutElastic"},
                     {Ease::InBounce, "InBounce"},
                     {Ease::OutBounce, "OutBounce"},
                     {Ease::InOutBounce, "InOutBounce"},
                     {Ease::Custom, "Custom"}});

RANKFIRE_RECORD(Keyframe) {
    // Each entry binds a name to a pointer to member, so reordering the members of Keyframe does
    // not disturb this mapping. The two tangents are separate entries, so content can give a key
    // different values for them.
    t.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

}  // namespace engine
