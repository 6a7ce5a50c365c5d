#pragma once
// The game's packaged resources: the assets folders of the program, reachable from code that
// runs without an engine at hand (process-wide data such as the labels asset).
#include <filesystem>
#include <vector>

namespace ta {

/// The folders searched for a packaged resource, in order; every new engine sets them to its
/// asset folders.
const std::vector<std::filesystem::path>& packagedResourceRoots();
void setPackagedResourceRoots(std::vector<std::filesystem::path> roots);

}  // namespace ta
