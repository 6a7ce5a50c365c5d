#pragma once
#include "platform/core/component.h"

namespace ta {

/// A plain follow camera: every frame it moves a share of the way to its target plus offset.
class CameraOld : public Component {
public:
    static void describe(Describe<CameraOld>& d);

    Ref<SceneObject> target;
    float smooth = 5.0f;
    Vec3 offset{0, 30, -30};

    void onLateUpdate() override;
};

}  // namespace ta
