#pragma once
#include "app/run_options.h"

namespace ta {

/// Runs frames in a window at the real frame duration until the game quits, the window closes or
/// the frame limit is reached; returns the exit code.
int runWindowed(Engine& engine, RunSession& session, const RunOptions& options);

}  // namespace ta
