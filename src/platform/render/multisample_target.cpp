/*
 * Keeps one multisampled framebuffer that takes the window's place while a frame is drawn. bind()
 * makes or reuses it and leaves it bound; once the frame is drawn, resolveToWindow() copies its
 * colour across and leaves the window bound. A framebuffer name of 0 stands for no target, and
 * resolving or releasing then does nothing. A failed first copy sets a flag that is not cleared
 * again, so later binds go straight to the window.
 */
#include "platform/render/multisample_target.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"

namespace ta {

namespace {

/// The colour format of the window's picture: a resolve copies only between equal formats.
GLenum windowColorFormat() {
    // This changes the binding, so bind() calls it before binding its own framebuffer to attach
    // the buffers.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

void MultisampleTarget::bind(Vec2 size, int samples) {
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Cut before the comparison below: a request for 16 samples where the limit is 8 compares as 8
    // and does not rebuild the target at every call.
    samples = std::min(samples, static_cast<int>(most));
    if (samples <= 0 || width <= 0 || height <= 0 || unsupported_) {
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (framebuffer_ == 0 || width != width_ || height != height_ || samples != samples_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, windowColorFormat(), width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Frees the names and sets them to 0, so that a later bind() starts afresh instead of
            // reusing an incomplete target.
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            throw std::runtime_error("the multisampled framebuffer is incomplete");
        }
        width_ = width;
        height_ = height;
        resolveChecked_ = false;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MultisampleTarget::resolveToWindow() {
    if (framebuffer_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Clears errors left by earlier calls, so that the check after the copy sees only the copy's
    // own.
    if (!resolveChecked_)
        while (glGetError() != GL_NO_ERROR) {
        }
    // Both rectangles are the same size, as a multisampled copy requires; depth stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (!resolveChecked_) {
        // Checked once per target: some drivers refuse the copy when the formats differ at all.
        resolveChecked_ = true;
        if (glGetError() != GL_NO_ERROR) {
            Log::error("the driver cannot copy a multisampled picture into the window; edges are not smoothed");
            unsupported_ = true;
        }
    }
    // Nothing of the target is needed after the copy; telling the driver spares it keeping them.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, attachments);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleTarget::release() {
    // With a target alive, the deletes below need the GL context current, also when the destructor
    // calls this.
    if (framebuffer_ == 0) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

}  // namespace ta
