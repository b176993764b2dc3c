#pragma once
#include "app/CommandLine.h"

namespace app {

// --autoplay: the scripted player plays from the boot scene through the real scene flow, one line per level
// that ends. With --levels N it stops once the level after the N-th has started (so its number is saved and a
// later run continues there); --frames caps the run; --progress N adds a line of memory and speed every N
// levels. A scene that does not load ends the run with its errors.
int RunAutoplay(const Options& options);

}  // namespace app
