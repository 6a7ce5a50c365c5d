#include "platform/render/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "platform/render/camera.h"

namespace ta {

Mat4 lightViewProjection(Vec3 direction, Vec3 focus, float halfSize, int resolution) {
    Mat4 view = eyeViewMatrix(Vec3(0), lookRotation(direction));
    Vec3 centre = Vec3(view * Vec4(focus, 1));
    const float texel = 2 * halfSize / static_cast<float>(resolution);
    centre.x = std::round(centre.x / texel) * texel;
    centre.y = std::round(centre.y / texel) * texel;
    // Depth runs along -z in eye space; leave room for tall things between the light and the focus.
    float depth = -centre.z;
    Mat4 projection = glm::ortho(centre.x - halfSize, centre.x + halfSize, centre.y - halfSize, centre.y + halfSize,
                                 depth - 3 * halfSize, depth + 3 * halfSize);
    return projection * view;
}

ShadowMap::ShadowMap(int resolution) : resolution_(resolution) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Compare mode lets the shader's sampler2DShadow filter four depth tests at once.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the shadow map's framebuffer is incomplete");
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

void ShadowMap::beginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMapPair::resize(int resolution) {
    if (resolution_ == resolution) return;
    resolution_ = resolution;
    for (auto& map : maps_) map.reset();
    forget();
}

void ShadowMapPair::beginPass(const Mat4& lightMatrix) {
    const int target = next_, other = 1 - next_;
    // Each map is made when first drawn into: the first frame, which samples its own map, does
    // not wait for the second one's memory.
    if (!maps_[target]) maps_[target] = std::make_unique<ShadowMap>(resolution_);
    maps_[target]->beginPass();
    matrices_[target] = lightMatrix;
    drawn_[target] = true;
    sampled_ = drawn_[other] ? other : target;
    next_ = other;
}

}  // namespace ta
