#include "platform/render/primitive_mesh.h"

#include <cmath>
#include <numbers>

namespace ta {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kFullSegments = 24;  // around the axis of round shapes, at full detail

/// A point of a profile that turns about the y axis: distance from the axis, height and the
/// outward normal within the profile's plane.
struct ProfilePoint {
    float radius, y;
    float normalOut, normalUp;
};

/// Adds a triangle turned so that it faces along its corners' normals.
void addTriangle(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c) {
    const auto& v = mesh.vertices;
    Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

/// Turns one profile about the y axis into a band of quads.
void addLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    auto first = static_cast<uint16_t>(mesh.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int i = 0; i <= segments; ++i) {
        float angle = 2 * kPi * i / segments;
        float c = std::cos(angle), s = std::sin(angle);
        for (int j = 0; j < rows; ++j) {
            const ProfilePoint& p = profile[j];
            mesh.vertices.push_back({Vec3(p.radius * c, p.y, p.radius * s),
                                     glm::normalize(Vec3(p.normalOut * c, p.normalUp, p.normalOut * s)),
                                     Vec2(static_cast<float>(i) / segments, static_cast<float>(j) / (rows - 1))});
        }
    }
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j + 1 < rows; ++j) {
            auto at = [&](int a, int b) { return static_cast<uint16_t>(first + a * rows + b); };
            // Skip the triangles that collapse onto the axis at a pole or a cone's tip.
            if (profile[j].radius > 0) addTriangle(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            if (profile[j + 1].radius > 0) addTriangle(mesh, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

/// A flat disc at height y facing up or down.
std::vector<ProfilePoint> cap(float y, float radius, float facing) {
    return {{0, y, 0, facing}, {radius, y, 0, facing}};
}

/// Part of a sphere's profile from latitude `from` to `to` (radians), raised by `lift`.
std::vector<ProfilePoint> arc(float from, float to, int steps, float radius, float lift) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= steps; ++i) {
        float phi = from + (to - from) * i / steps;
        points.push_back({radius * std::cos(phi), lift + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // Exact zeros at the poles keep the collapsed triangles out.
    if (std::abs(std::cos(from)) < 1e-4f) points.front().radius = 0;
    if (std::abs(std::cos(to)) < 1e-4f) points.back().radius = 0;
    return points;
}

/// A face seen from outside with `right` to the right and `up` upwards. The engine's axes are
/// left-handed, so the face's outward normal is up x right.
void addQuad(MeshData& mesh, Vec3 centre, Vec3 right, Vec3 up) {
    Vec3 normal = glm::normalize(glm::cross(up, right));
    auto first = static_cast<uint16_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - right - up, normal, Vec2(0, 0)});
    mesh.vertices.push_back({centre + right - up, normal, Vec2(1, 0)});
    mesh.vertices.push_back({centre + right + up, normal, Vec2(1, 1)});
    mesh.vertices.push_back({centre - right + up, normal, Vec2(0, 1)});
    addTriangle(mesh, first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2));
    addTriangle(mesh, first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3));
}

MeshData box() {
    MeshData mesh;
    const float h = 0.5f;
    addQuad(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0});
    addQuad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0});
    addQuad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0});
    addQuad(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});
    addQuad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h});
    addQuad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});
    return mesh;
}

}  // namespace

MeshData buildPrimitive(MeshKind kind, MeshDetail detail) {
    MeshData mesh;
    const float r = 0.5f;
    // Steps around the axis and along a half circle's profile.
    const int divide = detail == MeshDetail::Full ? 1 : 2;
    const int n = kFullSegments / divide, steps = 16 / divide;
    auto lathe = [&](const std::vector<ProfilePoint>& profile) { addLathe(mesh, profile, n); };
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Plane:
            addQuad(mesh, {0, 0, 0}, {r, 0, 0}, {0, 0, r});
            break;
        case MeshKind::Sphere:
            lathe(arc(-kPi / 2, kPi / 2, steps, r, 0));
            break;
        case MeshKind::Capsule: {
            auto profile = arc(-kPi / 2, 0, steps / 2, r, -0.5f);
            auto top = arc(0, kPi / 2, steps / 2, r, 0.5f);
            profile.insert(profile.end(), top.begin(), top.end());
            lathe(profile);
            break;
        }
        case MeshKind::Cylinder:
            lathe({{r, -r, 1, 0}, {r, r, 1, 0}});
            lathe(cap(r, r, 1));
            lathe(cap(-r, r, -1));
            break;
        case MeshKind::Cone:
            // The side's normal leans up by the slope of a cone as tall as it is wide.
            lathe({{r, -r, 1, r}, {0, r, 1, r}});
            lathe(cap(-r, r, -1));
            break;
        case MeshKind::Torus: {
            const float ring = 0.35f, tube = 0.15f;
            std::vector<ProfilePoint> circle;
            for (int i = 0; i <= steps; ++i) {
                float a = 2 * kPi * i / steps;
                circle.push_back({ring + tube * std::cos(a), tube * std::sin(a), std::cos(a), std::sin(a)});
            }
            lathe(circle);
            break;
        }
    }
    return mesh;
}

}  // namespace ta
