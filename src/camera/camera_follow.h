#pragma once
#include "platform/core/component.h"
#include "platform/core/layers.h"

namespace ta {

/// Glides after its target at a fixed offset while nobody touches the screen; while the pointer
/// is held, the ground point grabbed at the press is pulled back under the finger instead.
class CameraFollow : public Component {
public:
    static void describe(Describe<CameraFollow>& d);

    Ref<SceneObject> targetObj;
    float smoothMove = 3.0f;
    Vec3 offsetDiff{0, 30, -30};
    float speedPan = 10000.0f;
    Ref<SceneObject> excludeObject;
    int layerMask = kDefaultPointerLayerMask;
    bool canMoveOneFinger = true;
    Vec3 hitDown{0};
    Vec3 hitPos{0};

    /// Runs after every other component's update, so it sees where the target went this frame.
    void onLateUpdate() override;

private:
    static constexpr float kRayLength = 100.0f;
    static constexpr float kDragGain = 2.0f;
};

}  // namespace ta
