#pragma once
// Draws the scene into the window each frame. The program adds it only when it has a window;
// game code never includes this header.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/service.h"
#include "platform/render/program_cache.h"

namespace ta {

class Engine;
class Window;

/// The pixels of a frame: RGBA, rows from the top.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer : public Service {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    /// Starts drawing into the window, whose GL context must be current; throws
    /// std::runtime_error when the GPU side cannot be set up. Frames before it draw nothing.
    void attach(Window& window);
    /// Where `attach` finds and keeps the linked programs (none by default: compiled each time).
    void useProgramCache(ProgramCache programs) { programs_ = std::move(programs); }
    /// Frees the GPU side while the window's context is still current; frames after it draw nothing.
    void detach();
    /// Draws the frame: shadow map, sky, meshes, particles, 3D text, sprites, then the interface.
    void render() override;
    void sceneLoaded() override;
    /// Draw calls of the last frame drawn.
    int drawCalls() const { return drawCalls_; }
    /// The frame last drawn, read before the window shows it.
    FramePixels readFrame() const;

private:
    struct Gpu;
    Engine& engine_;
    Window* window_ = nullptr;
    std::unique_ptr<Gpu> gpu_;
    ProgramCache programs_;
    int drawCalls_ = 0;
};

}  // namespace ta
