#pragma once
// The state dump and trace of scripted runs (docs/headless.md).
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

/// One object as dumped: name, tag, layer, active, position, rotation, scale, parent, components.
Json dumpObject(const SceneObject& object);
/// The whole dump: scene, frame, time, time scale, objects, log lines, preferences. `objects`
/// limits the objects to those names (all when empty); `withPrefs` adds the preferences.
Json dumpState(Engine& engine, long frames, const std::vector<LogLine>& log, const std::vector<std::string>& objects,
               bool withPrefs);
/// Rounds every float of `j` to 6 significant digits, so that dumps read well and compare easily.
void roundFloats(Json& j);

}  // namespace ta
