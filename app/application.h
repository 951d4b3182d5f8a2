#pragma once

#include <chrono>

#include "app/app_options.h"

namespace app {

// Runs the game (or the demo) as the options say: a window, or headless with a fixed frame
// step, a script, a dump and a recording. `started` is when the process began, for the
// "ready in N ms" line. Returns the process exit code: 0, 1 (start-up failed, or a scripted
// check failed) or 2 (bad script: unknown command, button, component or operation).
int runApplication(const Options& options, std::chrono::steady_clock::time_point started =
                                               std::chrono::steady_clock::now());

}  // namespace app
