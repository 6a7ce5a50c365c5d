#pragma once
// World axes: +x right, +y up, +z forward (an object's forward is its local +z).
// Rotations are quaternions; Euler angles are degrees applied z, then x, then y (yaw).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ta {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 point(float distance) const { return origin + direction * distance; }
};

/// Unit vector along v, or the zero vector when |v| <= 0.00001.
Vec3 normalized(Vec3 v);
/// Rotation whose forward is `forward` and whose up leans towards `up`; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// Rotation from `from` towards `to` by at most `maxDegrees` (never overshoots).
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
/// Point moved from `from` towards `to` by at most `maxDistance` (never overshoots).
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance);
/// a + (b - a) * t with t clamped into [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
/// Spherical interpolation with t clamped into [0, 1].
Quat slerp(Quat a, Quat b, float t);
/// Angle between two rotations in degrees.
float angleBetween(Quat a, Quat b);
/// Rotation from Euler degrees (z, then x, then y).
Quat fromEuler(Vec3 degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(Quat q);
/// Rotation of `degrees` about `axis`.
Quat angleAxis(float degrees, Vec3 axis);
/// The matrix that scales, then rotates, then moves.
Mat4 placement(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace ta
