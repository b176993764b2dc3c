#pragma once
#include "app/CommandLine.h"

namespace app {

// The game in a window until it is closed (or --frames have run, with --screenshot taken of the last one).
// Raises WindowUnavailable when no window can be opened, before anything is loaded or saved.
int RunWindowed(const Options& options);

}  // namespace app
