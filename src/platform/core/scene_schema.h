#pragma once
// The JSON Schema of scene, prefab and data files, made from the describe-registry: every
// registered component and data type with the fields a file may set, their value types, their
// defaults and the references they take.
#include <string>
#include <vector>

#include "platform/core/json.h"

namespace ta {

/// The schema of all three kinds of file; `sections` are the scene's top-level keys that the
/// engine's services read besides "objects" (their contents are the services' own). Call after
/// every type is registered.
Json sceneFileSchema(const std::vector<std::string>& sections);

}  // namespace ta
