#pragma once
#include "app/CommandLine.h"

namespace app {

// The content folder to use: --content, else the one this build was made from.
std::string ContentRoot(const Options& options);

// --check-content: every error on stderr and exit 1, or a one-line summary and exit 0.
int CheckContent(const Options& options);
// --dump-scene NAME: the scene as JSON on stdout (exit 0), or its errors (exit 1).
int DumpScene(const Options& options);

}  // namespace app
