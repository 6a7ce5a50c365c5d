#pragma once
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/json.h"

namespace ta {

class Engine;

/// Builds the objects of a scene file (its "objects" array) into the engine's scene, which the
/// caller has cleared. Prefab instances, overrides and references are resolved here; every
/// problem throws SceneError naming `label`, the JSON pointer and what is wrong. With `errors`,
/// every problem is added there instead and the build goes on past it, and the objects are left
/// asleep (their components are never created): a check of the file, not a load.
/// True for the keys an object entry may have ("name", "components", "prefab", ...).
bool isObjectKey(const std::string& key);

void buildSceneObjects(Engine& engine, const Json& objects, const std::string& label,
                       std::vector<SceneError>* errors = nullptr);

}  // namespace ta
