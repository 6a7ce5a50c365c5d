#pragma once
#include <string>

#include "platform/core/json.h"

namespace ta {

class Engine;

/// Builds the objects of a scene file (its "objects" array) into the engine's scene, which the
/// caller has cleared. Prefab instances, overrides and references are resolved here; every
/// problem throws SceneError naming `label`, the JSON pointer and what is wrong.
void buildSceneObjects(Engine& engine, const Json& objects, const std::string& label);

}  // namespace ta
