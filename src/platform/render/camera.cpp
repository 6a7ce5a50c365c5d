/*
 * Builds view and projection matrices from a camera's pose and lens, and maps points between
 * screen and world through them. Both mappings use the same matrices and screen size, so they
 * invert each other. Matrices are rebuilt on each call, so a moved object needs no refresh.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/view/screen.h"

namespace ta {

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.findObjectsOfType<Camera>()) {
        if (c->object().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Mat4 eyeViewMatrix(Vec3 position, Quat rotation) {
    // Unit scale keeps the object's own scale out of the view. A point 5 ahead has z = 5 after the
    // inverse and -5 after the mirror.
    Mat4 eyeToWorld = placement(position, rotation, Vec3(1));
    // The mirror turns the engine's left-handed axes into the renderer's right-handed ones.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(eyeToWorld);
}

Vec2 Camera::screenSize() const {
    if (auto* screen = engine().service<Screen>()) return screen->size();
    return Vec2(1280, 720);
}

Mat4 Camera::viewMatrix() const {
    return eyeViewMatrix(object().position(), object().rotation());
}

Mat4 Camera::projectionMatrix() const {
    Vec2 size = screenSize();
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec2 size = screenSize();
    Vec2 ndc = screen / size * 2.0f - 1.0f;
    Mat4 clipToWorld = glm::inverse(projectionMatrix() * viewMatrix());
    // Depths -1 and 1 are the near and far planes.
    Vec4 nearPoint = clipToWorld * Vec4(ndc, -1, 1);
    Vec4 farPoint = clipToWorld * Vec4(ndc, 1, 1);
    Vec3 from = Vec3(nearPoint) / nearPoint.w;
    Vec3 to = Vec3(farPoint) / farPoint.w;
    return Ray{from, glm::normalize(to - from)};
}

std::optional<Vec2> Camera::worldToScreenPoint(Vec3 world) const {
    Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1);
    // w is the distance ahead of the eye; dividing by a negative one would mirror points behind
    // onto the screen.
    if (clip.w <= 0) return std::nullopt;
    Vec2 ndc = Vec2(clip) / clip.w;
    // Points off screen still get a result: an x of 1.5 across 1280 pixels gives 1600.
    return (ndc + 1.0f) * 0.5f * screenSize();
}

}  // namespace ta
