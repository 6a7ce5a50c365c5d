/*
 * Passes the configured scene name to the engine's loader when the "open" message arrives.
 */
#include "level_flow/scene_link.h"

#include "platform/core/engine.h"

namespace ta {

void SceneLink::describe(Describe<SceneLink>& d) {
    d.field("sceneName", &SceneLink::sceneName).message("open", &SceneLink::open);
}

void SceneLink::open() {
    engine().loadScene(sceneName);
}

}  // namespace ta
