/*
 * Adds the clip, the controller asset and the controller component to the shared type registry, so
 * that data can name them by these strings.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_controller_asset.h"

namespace ta {

void registerAnimTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<AnimationClip>("AnimationClip");
    registry.add<AnimationControllerAsset>("AnimationControllerAsset");
    registry.add<AnimationController>("AnimationController");
}

}  // namespace ta
