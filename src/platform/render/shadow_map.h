#pragma once
// The depth picture of the scene seen from the light, and where it lies in the world.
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

}  // namespace ta
