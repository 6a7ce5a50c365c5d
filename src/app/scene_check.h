#pragma once
// The level designer's tools: the schema of the file formats and a check of files without a run.
#include <filesystem>
#include <vector>

#include "app/run_options.h"
#include "platform/core/errors.h"

namespace ta {

/// Every problem of one scene, prefab or data file (told apart by their keys), with the prefabs
/// and data it names, found without running anything; none when it is valid. Assets are looked
/// up as the game does with `--assets assetsDir`.
std::vector<SceneError> checkSceneFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir);

/// Prints the JSON Schema of scene, prefab and data files (`--print-scene-schema`); returns 0.
int printSceneSchema();

/// Checks each of `options.checkFiles` and prints every problem found, one line each naming the
/// file, the JSON pointer and the problem, then a count. Returns 0 when all are valid, 1 otherwise.
int checkSceneFiles(const RunOptions& options);

}  // namespace ta
