/*
 * Collects the debug view's lines and labels for one frame. Every shape is broken down into calls
 * of line(), so lines_ is all that a drawer has to read. The drawing methods append without
 * looking at enabled_, and beginFrame() empties both lists but leaves the notes alone.
 */
#include "platform/render/debug_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ta {

namespace {
constexpr int kCircleSegments = 32;
constexpr float kFullTurn = 6.28318531f;

/// A circle through the two perpendicular directions `u` and `v` (of length 1).
void circle(DebugDraw& draw, Vec3 centre, Vec3 u, Vec3 v, float radius, Vec4 color) {
    // Starts at `u` and joins 32 chords, each beginning where the last ended; the final angle is a
    // full turn, which closes the circle.
    Vec3 last = centre + u * radius;
    for (int i = 1; i <= kCircleSegments; ++i) {
        float angle = kFullTurn * static_cast<float>(i) / kCircleSegments;
        Vec3 next = centre + (u * std::cos(angle) + v * std::sin(angle)) * radius;
        draw.line(last, next, color);
        last = next;
    }
}
}  // namespace

void DebugDraw::setEnabled(bool on) {
    enabled_ = on;
    // Drops what this frame has gathered so far, so that nothing stays in the lists after the view
    // goes off.
    if (!on) beginFrame();
}

void DebugDraw::beginFrame() {
    lines_.clear();
    labels_.clear();
}

void DebugDraw::line(Vec3 from, Vec3 to, Vec4 color) {
    lines_.push_back({from, to, color});
}

void DebugDraw::ring(Vec3 centre, float radius, Vec4 color) {
    circle(*this, centre, Vec3(1, 0, 0), Vec3(0, 0, 1), radius, color);
}

void DebugDraw::box(Vec3 centre, Quat rotation, Vec3 halfSize, Vec4 color) {
    std::array<Vec3, 8> corner;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 (binary 101) is (+,
        // -, +). The loop below draws an edge only from the corner whose bit is clear, which gives
        // 12 edges without doubles.
        Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corner[i] = centre + rotation * (sign * halfSize);
    }
    // Corners that differ in one bit share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) line(corner[i], corner[i | bit], color);
}

void DebugDraw::sphere(Vec3 centre, float radius, Vec4 color) {
    circle(*this, centre, Vec3(1, 0, 0), Vec3(0, 0, 1), radius, color);
    circle(*this, centre, Vec3(1, 0, 0), Vec3(0, 1, 0), radius, color);
    circle(*this, centre, Vec3(0, 1, 0), Vec3(0, 0, 1), radius, color);
}

void DebugDraw::capsule(Vec3 centre, Quat rotation, float radius, float height, Vec4 color) {
    Vec3 up = rotation * Vec3(0, 1, 0), right = rotation * Vec3(1, 0, 0), forward = rotation * Vec3(0, 0, 1);
    // Distance from the centre to each ring: height 2 and radius 0.5 give 0.5. A height below
    // twice the radius gives 0, and the capsule becomes a ball.
    float half = std::max(0.0f, height / 2 - radius);
    Vec3 top = centre + up * half, bottom = centre - up * half;
    circle(*this, top, right, forward, radius, color);
    circle(*this, bottom, right, forward, radius, color);
    for (Vec3 side : {right, -right, forward, -forward}) line(bottom + side * radius, top + side * radius, color);
    // This circle touches both tips: with the numbers above its radius is 1, half the height.
    circle(*this, centre, up, right, half + radius, color);
}

void DebugDraw::cross(Vec3 at, float size, Vec4 color) {
    float h = size / 2;
    line(at - Vec3(h, 0, 0), at + Vec3(h, 0, 0), color);
    line(at - Vec3(0, h, 0), at + Vec3(0, h, 0), color);
    line(at - Vec3(0, 0, h), at + Vec3(0, 0, h), color);
}

void DebugDraw::label(Vec3 at, std::string text, Vec4 color) {
    labels_.push_back({at, std::move(text), color});
}

}  // namespace ta
