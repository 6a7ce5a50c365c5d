/*
 * Vector, rotation and matrix helpers built on glm, all pure functions with no shared state. The
 * rotation code normalizes what it builds, so rounding does not pile up when results are fed back
 * in. Degrees are used at the interface and radians only inside.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ta {

Vec3 normalized(Vec3 v) {
    float length = glm::length(v);
    return length > 0.00001f ? v / length : Vec3(0);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalized(forward);
    if (f == Vec3(0)) return kIdentity;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: any right axis will do, pick one that is stable.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
        // The second cross product leaves the part of the chosen axis at right angles to f: for f
        // = (0, 1, 0) it gives r = (1, 0, 0).
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: local x, y, z in world space
    return glm::normalize(glm::quat_cast(basis));
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence abs; min stops rounding above 1 from making acos
    // return NaN.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle <= 0.0f || angle <= maxDegrees) return to;
    // 90 degrees apart with a limit of 30 gives t = 1/3; a negative limit stays at `from`.
    return glm::normalize(glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle));
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
    Vec3 delta = to - from;
    float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return to;
    return from + delta / distance * maxDistance;
}

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Quat slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f))); }

Quat angleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat fromEuler(Vec3 d) {
    return glm::normalize(angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward));
}

static float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // -0.0001 wraps to about 359.9999 and is reported as 0.
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

Vec3 toEuler(Quat q) {
    // R = Ry * Rx * Rz; read the angles back from the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sinX = -m[2][1];
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis, so z is set to 0 and y carries
        // the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Mat4 placement(Vec3 position, Quat rotation, Vec3 scale) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
}

}  // namespace ta
