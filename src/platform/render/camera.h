#pragma once
#include <optional>

#include "platform/core/component.h"

namespace ta {

/// A perspective camera looking along its object's forward (+z). Its projection uses the size of
/// the `Screen` service, so rays and screen points are the same with and without a window.
class Camera : public Component {
public:
    static void describe(Describe<Camera>& d);

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Fills the screen behind everything when the scene has no sky.
    Vec4 backgroundColor{0.45f, 0.65f, 0.9f, 1};

    /// The camera that draws the screen and answers pointer rays: the first active camera whose
    /// object is tagged "MainCamera", else the first active camera; nullptr when there is none.
    static Camera* main(Scene& scene);
    /// The ray from the camera through a screen point (pixels from the bottom-left corner); it
    /// starts on the near plane.
    Ray screenPointToRay(Vec2 screen) const;
    /// Where a world point appears on the screen, or nothing when it is behind the camera.
    std::optional<Vec2> worldToScreenPoint(Vec3 world) const;
    /// World to eye space, in the renderer's convention (the eye looks along -z).
    Mat4 viewMatrix() const;
    /// Eye space to clip space for the screen's aspect.
    Mat4 projectionMatrix() const;
    /// The screen size the projection is made for (1280x720 when there is no `Screen`).
    Vec2 screenSize() const;
};

/// World to eye space for an eye at `position` turned by `rotation`: the engine's +z forward becomes
/// the renderer's -z, and the eye's right stays +x.
Mat4 eyeViewMatrix(Vec3 position, Quat rotation);

}  // namespace ta
