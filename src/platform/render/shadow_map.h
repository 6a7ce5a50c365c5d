#pragma once
// The depth picture of the scene seen from the light, and where it lies in the world.
#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/gl.h"

namespace ta {

/// World to the light's clip space for a square of `halfSize` around `focus`, looking along
/// `direction`. The square moves in whole texels of a `resolution`-wide map, so shadow edges
/// stand still while the camera glides.
Mat4 lightViewProjection(Vec3 direction, Vec3 focus, float halfSize, int resolution);

class ShadowMap {
public:
    /// Makes the depth texture and its framebuffer; needs a current GL context.
    explicit ShadowMap(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Binds the map as the target of a depth-only pass and clears it.
    void beginPass();
    GLuint depthTexture() const { return depth_; }
    int resolution() const { return resolution_; }

private:
    int resolution_;
    GLuint depth_ = 0, framebuffer_ = 0;
};

/// Two shadow maps drawn in turn. Each frame draws one while the main pass samples the one drawn
/// the frame before, with the light matrix it was drawn with: the main pass then never waits for
/// the depth picture of its own frame to be finished (a software rasteriser would otherwise hold
/// the program until it is). Shadows follow moving things one frame late.
class ShadowMapPair {
public:
    /// Both maps are `resolution` texels wide from now on; a change of size drops the maps made
    /// so far (new maps hold nothing).
    void resize(int resolution);
    /// Binds this frame's map as the depth target, cleared (made first if it is new);
    /// `lightMatrix` is where it lies.
    void beginPass(const Mat4& lightMatrix);
    /// The map the main pass samples: last frame's, or this frame's when last frame drew none.
    const ShadowMap& sampled() const { return *maps_[sampled_]; }
    const Mat4& sampledMatrix() const { return matrices_[sampled_]; }
    int resolution() const { return resolution_; }
    /// Nothing drawn so far counts (a new scene, a frame without shadows).
    void forget() { drawn_ = {false, false}; }

private:
    int resolution_ = 0;
    std::array<std::unique_ptr<ShadowMap>, 2> maps_;
    std::array<Mat4, 2> matrices_{Mat4(1), Mat4(1)};
    std::array<bool, 2> drawn_{false, false};
    int next_ = 0, sampled_ = 0;
};

}  // namespace ta
