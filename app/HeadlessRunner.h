#pragma once
#include "app/CommandLine.h"

namespace app {

// Steps the world at a fixed 1/60 s as fast as the CPU allows; returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app
