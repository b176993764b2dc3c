#include "engine/ui/TextLabel.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

RANKFIRE_COMPONENT(TextLabel) { t.Base<Graphic>().Field("text", &TextLabel::text); }

}  // namespace engine
