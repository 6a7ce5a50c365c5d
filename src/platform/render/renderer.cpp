/*
 * Draws a frame on the GPU in a fixed order of passes. attach creates the Gpu, which owns the
 * programs, buffers, textures and quad lists; render then goes through shadows, sky, meshes, world
 * quads, debug lines, interface and debug overlay, and resolves the result to the window. The
 * passes share GL's global state and mostly leave their changes in place, so moving one means
 * checking what its neighbours set. One DrawCounter travels through the passes and becomes
 * drawCalls_.
 */
#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/debug_line_drawer.h"
#include "platform/render/debug_overlay_quads.h"
#include "platform/render/font.h"
#include "platform/render/gl.h"
#include "platform/render/graphics_settings.h"
#include "platform/render/interface_quads.h"
#include "platform/render/light.h"
#include "platform/render/mesh_drawer.h"
#include "platform/render/multisample_target.h"
#include "platform/render/quad_drawer.h"
#include "platform/render/render_settings.h"
#include "platform/view/screen.h"
#include "platform/render/shaders.h"
#include "platform/render/shadow_map.h"
#include "platform/render/texture_cache.h"
#include "platform/render/window.h"
#include "platform/render/world_quads.h"
#include "platform/input/input.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"

namespace ta {

namespace {

/// A program and the places of its uniforms, looked up once.
class Program {
public:
    Program(const ProgramCache& programs, const std::string& name, const char* vertex, const char* fragment)
        : id_(programs.build(name, vertex, fragment)) {}
    ~Program() { glDeleteProgram(id_); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const { glUseProgram(id_); }
    // Asks GL by name on each call. A name that the linked program does not use gives -1, which
    // glUniform calls ignore.
    GLint at(const char* name) const { return glGetUniformLocation(id_, name); }
    // The set overloads write to the program in use, so use() has to come first.
    void set(const char* name, const Mat4& m) const { glUniformMatrix4fv(at(name), 1, GL_FALSE, glm::value_ptr(m)); }
    void set(const char* name, Vec3 v) const { glUniform3fv(at(name), 1, glm::value_ptr(v)); }
    void set(const char* name, float f) const { glUniform1f(at(name), f); }
    void set(const char* name, int i) const { glUniform1i(at(name), i); }

private:
    GLuint id_;
};

/// Where the camera looks on the ground (height 0), or a point ahead of it when it looks above
/// the horizon: the middle of the square that gets shadows.
Vec3 viewFocus(const Camera& camera, float reach) {
    // From height 10 with direction.y at -0.5 the ground is 10 / 0.5 = 20 along the ray. Rays
    // flatter than -0.05, a camera below the ground, or ground at four times reach or farther fall
    // back to the point at reach, which keeps the shadow square near the viewer.
    Ray ray = camera.screenPointToRay(camera.screenSize() / 2.0f);
    if (ray.direction.y < -0.05f) {
        float distance = -ray.origin.y / ray.direction.y;
        if (distance > 0 && distance < reach * 4) return ray.point(distance);
    }
    return ray.point(reach);
}

}  // namespace

// Gathers what needs a GL context, so that attach creates it and detach destroys it as a whole.
// The context must be current both times.
struct Renderer::Gpu {
    Program mesh, shadow, sky;
    MeshDrawer meshes;
    QuadDrawer quads;
    TextureCache textures;
    ShadowMapPair shadowMaps;
    MultisampleTarget multisample;
    // Has no attributes: the sky shader computes its corners from gl_VertexID, but core-profile GL
    // still wants a vertex array bound to draw.
    GLuint emptyVertexArray = 0;
    // Not owned; null when the standard font could not be loaded.
    Font* font = nullptr;
    QuadList worldQuads, interfaceQuads, debugQuads;
    std::unique_ptr<DebugLineDrawer> debugLines;  // made the first time the debug view is on

    explicit Gpu(const ProgramCache& programs)
        : mesh(programs, "mesh", shaders::kMeshVertex, shaders::kMeshFragment),
          shadow(programs, "shadow", shaders::kShadowVertex, shaders::kShadowFragment),
          sky(programs, "sky", shaders::kSkyVertex, shaders::kSkyFragment),
          quads(programs) {
        glGenVertexArrays(1, &emptyVertexArray);
    }
    ~Gpu() { glDeleteVertexArrays(1, &emptyVertexArray); }

    // Fills the shadow map from the light's point of view. The pass begins before the test for
    // casters, so beginPass gets this frame's matrix even when nothing casts a shadow.
    void drawShadows(Scene& scene, const Mat4& lightMatrix, DrawCounter& counter) {
        MeshBatches casters = gatherMeshes(scene, true, lightMatrix);
        shadowMaps.beginPass(lightMatrix);
        if (casters.batches.empty()) return;
        meshes.upload(MeshDrawer::Shadow, casters.instances);
        shadow.use();
        shadow.set("uLightViewProjection", lightMatrix);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more on steep surfaces, so that lit
        // surfaces do not shade themselves; it adds to the bias in the mesh shader.
        glPolygonOffset(1.5f, 3.0f);
        for (const MeshBatch& batch : casters.batches) meshes.draw(MeshDrawer::Shadow, batch, counter);
        // Left on, the offset would also shift the meshes of the main pass.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void drawSky(const Sky& look, const Camera& camera, Vec3 sunDirection, Vec3 sunColor, DrawCounter& counter) {
        sky.use();
        sky.set("uClipToWorld", glm::inverse(camera.projectionMatrix() * camera.viewMatrix()));
        sky.set("uCameraPosition", camera.object().position());
        sky.set("uTop", Vec3(look.top));
        sky.set("uHorizon", Vec3(look.horizon));
        sky.set("uBottom", Vec3(look.bottom));
        sky.set("uSunDirection", sunDirection);
        sky.set("uSunColor", sunColor);
        // The sky must not hide anything, so it leaves no depth. Both settings stay off
        // afterwards; the mesh and world quad passes set their own.
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(emptyVertexArray);
        counter.arrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
};

Renderer::Renderer(Engine& engine) : engine_(engine) {}
Renderer::~Renderer() = default;

void Renderer::attach(Window& window) {
    window_ = &window;
    // A throw here leaves gpu_ as it was, and render does nothing while it is null. The program
    // cache is read now, so useProgramCache has to be called earlier to matter.
    gpu_ = std::make_unique<Gpu>(programs_);
    if (auto* settings = engine_.service<GraphicsSettings>())
        settings->setRendererName(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // A missing font is not fatal: the pointer stays null, and the quad passes bind the texture
    // for nullptr as the atlas.
    try {
        gpu_->font = &Font::standard();
    } catch (const FieldError& e) {
        Log::error(std::string(e.what()) + "; texts are not drawn");
    }
}

void Renderer::sceneLoaded() {
    // Last frame's shadows belong to the scene that is gone.
    if (gpu_) gpu_->shadowMaps.forget();
}

void Renderer::detach() {
    gpu_.reset();
    window_ = nullptr;
}

void Renderer::render() {
    if (!gpu_) return;
    Gpu& g = *gpu_;
    DrawCounter counter;
    Scene& scene = engine_.scene();
    const Vec2 drawable = window_->drawableSize();
    auto* screen = engine_.service<Screen>();
    const Vec2 screenSize = screen ? screen->size() : drawable;
    static const RenderEnvironment kDefaults;
    auto* settings = engine_.service<RenderSettings>();
    const RenderEnvironment& look = settings ? settings->environment : kDefaults;
    Camera* camera = Camera::main(scene);
    Light* light = Light::main(scene);
    auto* debug = engine_.service<DebugDraw>();

    const Vec3 sunDirection = light ? light->direction() : normalized(Vec3(0.3f, -1, 0.4f));
    const Vec3 sunColor = light ? Vec3(light->color) * light->intensity : Vec3(0);
    auto* graphics = engine_.service<GraphicsSettings>();
    const QualityLevels quality = levelsOf(graphics ? graphics->quality() : GraphicsQuality::High);
    // The code below uses camera and light unchecked whenever this is true.
    const bool shadows = quality.shadows && camera && light && light->shadows && light->shadowStrength > 0;
    Mat4 lightMatrix(1);
    if (shadows) {
        g.shadowMaps.resize(quality.shadowSize);
        const Mat4 thisFrame = lightViewProjection(sunDirection, viewFocus(*camera, light->shadowDistance),
                                                   light->shadowDistance, g.shadowMaps.resolution());
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        g.drawShadows(scene, thisFrame, counter);
        // The map that is sampled and its matrix must belong together, so the pair is asked
        // instead of taking thisFrame.
        lightMatrix = g.shadowMaps.sampledMatrix();
    } else {
        g.shadowMaps.forget();
    }

    g.multisample.bind(drawable, quality.msaaSamples);
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    Vec4 clear = camera ? camera->backgroundColor : Vec4(0.1f, 0.1f, 0.12f, 1);
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask: with writes off the old depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        // Drawn first since it ignores depth; any later and it would paint over the meshes.
        if (look.sky.enabled) g.drawSky(look.sky, *camera, sunDirection, sunColor, counter);
        const Mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();

        MeshBatches batches = gatherMeshes(scene, false, viewProjection);
        if (!batches.batches.empty()) {
            g.meshes.upload(MeshDrawer::Main, batches.instances);
            Program& p = g.mesh;
            p.use();
            p.set("uViewProjection", viewProjection);
            p.set("uLightViewProjection", lightMatrix);
            p.set("uCameraPosition", camera->object().position());
            p.set("uLightDirection", sunDirection);
            p.set("uLightColor", sunColor);
            // Zero makes the shader return full light before it looks at the map, so no map has to
            // be bound then.
            p.set("uShadowStrength", shadows ? light->shadowStrength : 0.0f);
            p.set("uShadowTexel", shadows ? 1.0f / static_cast<float>(g.shadowMaps.resolution()) : 0.0f);
            p.set("uShadowTaps", quality.shadowTaps);
            p.set("uAmbient", Vec3(look.ambient));
            p.set("uFogColor", Vec3(look.fog.color));
            p.set("uFog", Vec3(look.fog.start, look.fog.end, look.fog.enabled ? 1.0f : 0.0f));
            p.set("uTexture", 0);
            p.set("uShadowMap", 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadows ? g.shadowMaps.sampled().depthTexture() : 0);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            // The mirror from the engine's axes to GL's turns front faces clockwise on screen.
            glFrontFace(GL_CW);
            glDisable(GL_BLEND);
            for (const MeshBatch& batch : batches.batches) {
                // Nothing switches back to opaque inside the loop, so opaque batches have to come
                // before see-through ones. See-through surfaces test depth without writing it, or
                // they would hide what is drawn behind them later.
                if (batch.seeThrough) {
                    glEnable(GL_BLEND);
                    // The shaders output colour already multiplied by alpha, hence GL_ONE for the
                    // source: at alpha 0.25 the pixel becomes that colour plus 0.75 of what was
                    // there.
                    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                }
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, g.textures.get(batch.texture));
                g.meshes.draw(MeshDrawer::Main, batch, counter);
            }
            glDisable(GL_CULL_FACE);
        }

        g.worldQuads.clear();
        gatherWorldQuads(scene, *camera, g.font, g.worldQuads);
        if (g.worldQuads.quadCount() > 0) {
            glEnable(GL_DEPTH_TEST);
            // Meshes still hide these quads, but soft edges must not block the quads that come
            // after.
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            GLuint atlas = g.font ? g.textures.fontAtlas(*g.font) : g.textures.get(nullptr);
            g.quads.draw(g.worldQuads, viewProjection, atlas, g.textures, counter);
        }
        if (debug && debug->enabled() && !debug->lines().empty()) {
            if (!g.debugLines) g.debugLines = std::make_unique<DebugLineDrawer>();
            g.debugLines->draw(debug->lines(), viewProjection, counter);
        }
    }

    g.interfaceQuads.clear();
    if (auto* ui = engine_.service<UiSystem>()) {
        // The focus shows while the keys or a pad are in hand; a mouse or a finger points for itself.
        const Widget* focused = nullptr;
        auto* input = engine_.service<Input>();
        if (auto* focus = engine_.service<FocusNavigator>(); focus && input && input->lastDevice() != Input::Device::Pointer)
            focused = focus->focusedWidget();
        gatherInterfaceQuads(ui->drawOrder(), g.font, g.interfaceQuads, focused);
        if (auto* focus = engine_.service<FocusNavigator>())
            for (const FocusNavigator::Prompt& p : focus->prompts()) gatherPromptQuad(*p.widget, p.key, g.font, g.interfaceQuads);
    }
    if (g.interfaceQuads.quadCount() > 0) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        GLuint atlas = g.font ? g.textures.fontAtlas(*g.font) : g.textures.get(nullptr);
        // Maps screen units to clip space with the origin at the bottom left: on a screen 800
        // wide, x = 600 lands at 600 / 800 * 2 - 1 = 0.5.
        g.quads.draw(g.interfaceQuads, glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f), atlas,
                     g.textures, counter);
    }
    g.debugQuads.clear();
    // Quads arise here only with a font, which is why the draw below can dereference it.
    if (debug && g.font) gatherDebugOverlayQuads(*debug, camera, *g.font, screenSize, g.debugQuads);
    if (g.debugQuads.quadCount() > 0) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        g.quads.draw(g.debugQuads, glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f),
                     g.textures.fontAtlas(*g.font), g.textures, counter);
    }
    glDepthMask(GL_TRUE);
    // Comes after the last draw, since readFrame reads the window's framebuffer.
    g.multisample.resolveToWindow();
    drawCalls_ = counter.calls;
}

FramePixels Renderer::readFrame() const {
    FramePixels frame;
    if (!window_) return frame;
    Vec2 size = window_->drawableSize();
    frame.width = static_cast<int>(size.x);
    frame.height = static_cast<int>(size.y);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(frame.width) * frame.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(frame.width) * 4;
    // GL gives the bottom row first: at height 3, row 0 goes to row 2.
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(&bottomUp[y * row], row, &frame.rgba[(frame.height - 1 - y) * row]);
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;  // a screen has no see-through pixels
    return frame;
}

}  // namespace ta
