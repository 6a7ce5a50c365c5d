#pragma once
// Ctrl+C (or SIGTERM) ends a headless run between two frames, so that it still writes its dump.

namespace ta {

/// From now on an interrupt asks the run to stop instead of ending the process.
void stopOnInterrupt();
/// True once an interrupt came.
bool interrupted();

}  // namespace ta
