#include "engine/ui/TextLabel.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

RANKFIRE_COMPONENT(TextLabel) { t.Field("text", &TextLabel::text); }

}  // namespace engine
