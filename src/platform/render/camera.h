#pragma once
#include <optional>

#include "platform/core/component.h"

namespace ta {

/// A perspective camera looking along its object's forward (+z).
class Camera : public Component {
public:
    static void describe(Describe<Camera>& d);

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vec4 backgroundColor{0.45f, 0.65f, 0.9f, 1};

    /// The camera that draws the screen and answers pointer rays: the first active camera whose
    /// object is tagged "MainCamera", else the first active camera; nullptr when there is none.
    static Camera* main(Scene& scene);
    /// The ray from the camera through a screen point (pixels from the bottom-left corner).
    Ray screenPointToRay(Vec2 screen) const;
    /// Where a world point appears on the screen, or nothing when it is behind the camera.
    std::optional<Vec2> worldToScreenPoint(Vec3 world) const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
};

}  // namespace ta
