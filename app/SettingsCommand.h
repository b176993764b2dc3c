#pragma once
#include <cstdio>

#include "app/CommandLine.h"

namespace app {

// `rankfire --settings`: the player's stored settings, one "name value" a line on `out`, from the save folder
// the options name. 0.
int PrintSettings(const Options& options, std::FILE* out = stdout);

}  // namespace app
