/*
 * Collects a scene's particles, sprites and texts as quads in world space and hands them to `out`
 * from far to near. All three kinds pass through one pending list, because blending needs a single
 * order across them. Depth is taken once for each particle, sprite or whole text, at its position,
 * so a tilted quad is sorted as if all of it lay at that distance.
 */
#include "platform/render/world_quads.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_mesh.h"

namespace ta {

namespace {

// One quad waiting for the sort. `picture` is a borrowed pointer, set just for sprites that have a
// texture.
struct Pending {
    float depth;
    std::array<Vec3, 4> corners;
    std::array<Vec2, 4> uvs;
    Vec4 color;
    QuadMode mode;
    const Texture* picture;
    Vec4 shape{0};
};

// Runs in the same order as the corners from planeCorners, since corners and uvs are paired by
// index.
const std::array<Vec2, 4> kFullUv = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};

/// A rectangle of an object's x-y plane, in world space.
std::array<Vec3, 4> planeCorners(const Mat4& toWorld, Vec2 min, Vec2 max) {
    auto at = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0, 1)); };
    return {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
}

}  // namespace

void gatherWorldQuads(Scene& scene, const Camera& camera, Font* font, QuadList& out) {
    const Mat4 view = camera.viewMatrix();
    // View space looks along -z, so the sign is turned: a point at z = -5 has depth 5, and one
    // behind the camera has a negative depth.
    auto depthOf = [&](Vec3 p) { return -(view * Vec4(p, 1)).z; };
    const Vec3 right = camera.object().right();
    const Vec3 up = camera.object().up();
    std::vector<Pending> pending;

    for (ParticleEffect* effect : scene.findObjectsOfType<ParticleEffect>()) {
        QuadMode mode = effect->additive ? QuadMode::GlowDot : QuadMode::Dot;
        for (const Particle& p : effect->particles()) {
            float half = effect->sizeOf(p) / 2;
            // Offsets along the camera's own axes turn each dot to face the view; a size of 2 puts
            // its edges 1 away from the particle's position.
            Vec3 r = right * half, u = up * half;
            pending.push_back({depthOf(p.position),
                               {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                               kFullUv,
                               effect->colorOf(p),
                               mode,
                               nullptr});
        }
    }

    for (SpriteRenderer* sprite : scene.findObjectsOfType<SpriteRenderer>()) {
        Mat4 toWorld = sprite->object().localToWorld();
        Vec2 half = sprite->size / 2.0f;
        Pending quad{depthOf(sprite->object().position()),
                     planeCorners(toWorld, -half, half),
                     kFullUv,
                     sprite->color,
                     QuadMode::Picture,
                     sprite->sprite.get()};
        if (!sprite->sprite) {
            // A plain sprite is a solid rectangle: every point lies deep inside its shape.
            quad.mode = QuadMode::Solid;
            quad.uvs.fill(Vec2(0));
            quad.shape = Vec4(1, 1, 0, 0);
        }
        pending.push_back(quad);
    }

    // Without a font the texts are left out, while particles and sprites are still drawn.
    if (font) {
        for (TextMesh* text : scene.findObjectsOfType<TextMesh>()) {
            if (text->text.empty()) continue;
            Mat4 toWorld = text->object().localToWorld();
            float depth = depthOf(text->object().position());
            // No width is given, so lines break just at the text's own line feeds.
            TextLayout layout = layoutText(*font, text->text, text->alignment);
            for (const GlyphQuad& g : layout.quads)
                pending.push_back({depth,
                                   planeCorners(toWorld, g.min * text->characterSize, g.max * text->characterSize),
                                   {Vec2(g.uvMin.x, g.uvMin.y), Vec2(g.uvMax.x, g.uvMin.y), Vec2(g.uvMax.x, g.uvMax.y),
                                    Vec2(g.uvMin.x, g.uvMax.y)},
                                   text->color,
                                   QuadMode::Letter,
                                   nullptr});
        }
    }

    // Depths 3, 8, 3 come out as 8, 3, 3. The stable sort leaves equal depths in the order they
    // were added, so the letters of one text stay together, and at a tie particles come before
    // sprites and sprites before text.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    for (const Pending& p : pending) out.add(p.corners, p.uvs, p.color, p.mode, p.shape, p.picture);
}

}  // namespace ta
