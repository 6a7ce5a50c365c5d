#pragma once
// The JSON Schema of scene, prefab and data files, made from the describe-registry: every
// registered component and data type with the fields a file may set, their value types, their
// defaults and the references they take.
#include <map>
#include <string>

#include "platform/core/json.h"

namespace ta {

/// The schema of all three kinds of file; `sections` are the scene's top-level keys that the
/// engine's services read besides "objects", with their schemas. Call after every type is
/// registered.
Json sceneFileSchema(const std::map<std::string, Json>& sections);

}  // namespace ta
