// A busy arena in a window: 500 meshes, 200 particles and a full interface, drawn each frame.
// Run it under a virtual display with Mesa's software rasteriser:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/render_bench
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/interface_quads.h"
#include "platform/render/mesh_batches.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"
#include "platform/render/renderer.h"
#include "platform/view/screen.h"
#include "platform/render/window.h"
#include "platform/render/world_quads.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace ta {
namespace {

// One point serves as both anchors and the pivot, so a caller names a corner or the centre once
// and gives an offset from it. Health passes {0, 1} with (24, -24), and Pause passes {1, 1} with
// (-24, -20) for the other side.
Json widget(Vec2 anchor, Vec2 position, Vec2 size) {
    return {{"type", "Widget"},
            {"anchorMin", {anchor.x, anchor.y}},
            {"anchorMax", {anchor.x, anchor.y}},
            {"pivot", {anchor.x, anchor.y}},
            {"anchoredPosition", {position.x, position.y}},
            {"sizeDelta", {size.x, size.y}}};
}

Json text(const std::string& words, float size) {
    return {{"type", "Text"}, {"text", words}, {"fontSize", size}, {"color", {1, 1, 1}}};
}

// Components and children are arrays even when they hold a single entry, hence the extra pair of
// braces at the calls; children defaults to an empty array.
Json uiObject(const std::string& name, Json components, Json children = Json::array()) {
    return {{"name", name}, {"layer", 5}, {"components", std::move(components)}, {"children", std::move(children)}};
}

/// The level's interface at its fullest: health bar, hearts, title, pause, the skills panel with
/// its buttons and levels, a sound toggle and a status line.
Json fullInterface() {
    Json children = Json::array();
    Json health =
        uiObject("Health", {widget({0, 1}, {24, -24}, {300, 28}),
                            {{"type", "Image"}, {"color", {0, 0, 0, 0.45}}},
                            {{"type", "Slider"}, {"maxValue", 100}, {"value", 70}, {"fillColor", {0.9, 0.2, 0.25}}}});
    children.push_back(health);
    // A step of 36 with a width of 30 leaves gaps of 6: the hearts are placed at x = 24, 60, 96,
    // 132 and 168.
    for (int i = 0; i < 5; ++i)
        children.push_back(uiObject("Heart" + std::to_string(i), {widget({0, 1}, {24.0f + 36 * i, -60}, {30, 30}),
                                                                  {{"type", "Image"}, {"color", {0.95, 0.2, 0.3}}}}));
    children.push_back(
        uiObject("Title", {widget({0.5, 1}, {0, -18}, {600, 50}), text("Деңгей 1 · Уровень 1 · Level 1", 32)}));
    children.push_back(uiObject(
        "Pause", {widget({1, 1}, {-24, -20}, {64, 64}), {{"type", "Image"}}, {{"type", "Button"}}},
        {uiObject("PauseText",
                  {widget({0.5, 0.5}, {0, 0}, {64, 64}), {{"type", "Text"}, {"text", "II"}, {"fontSize", 30}}})}));
    Json panel = Json::array();
    // These labels, like the title and the status line, use Cyrillic with Kazakh letters, so the
    // text quads need glyphs well beyond ASCII.
    const char* skills[] = {"Денсаулық", "Атыс", "Жылдамдық"};
    for (int i = 0; i < 3; ++i) {
        // Rows sit at y = 60, 0 and -60. The sliders show 3, 4 and 5 out of 10, and the middle
        // button is not interactable, so both button states are in the scene.
        float y = 60.0f - 60 * i;
        panel.push_back(
            uiObject("Skill" + std::to_string(i), {widget({0.5, 0.5}, {-60, y}, {220, 48}), text(skills[i], 26)}));
        panel.push_back(uiObject(
            "Level" + std::to_string(i),
            {widget({0.5, 0.5}, {90, y}, {120, 20}), {{"type", "Slider"}, {"maxValue", 10}, {"value", 3 + i}}}));
        panel.push_back(
            uiObject("Raise" + std::to_string(i),
                     {widget({0.5, 0.5}, {190, y}, {48, 48}),
                      {{"type", "Image"}, {"color", {0.3, 0.75, 0.35}}},
                      {{"type", "Button"}, {"interactable", i != 1}}},
                     {uiObject("Plus" + std::to_string(i), {widget({0.5, 0.5}, {0, 0}, {48, 48}), text("+", 30)})}));
    }
    children.push_back(uiObject(
        "Skills", {widget({0.5, 0.5}, {0, 0}, {520, 240}), {{"type", "Image"}, {"color", {0.1, 0.12, 0.18, 0.75}}}},
        panel));
    children.push_back(uiObject("Sound", {widget({0, 0}, {24, 24}, {160, 40}), {{"type", "Toggle"}}},
                                {uiObject("SoundText", {widget({0, 0.5}, {50, 0}, {110, 40}), text("Звук", 24)})}));
    children.push_back(
        uiObject("Status", {widget({1, 0}, {-24, 24}, {400, 40}), text("Жауларды жойыңыз: 12 / 20", 24)}));
    // The tree carries 25 Widget components: 13 outside the rows of the skills panel and 4 in each
    // of its 3 rows. The Canvas root has none.
    return uiObject("Canvas", {{{"type", "Canvas"}}}, children);
}

// Holds the camera, light, ground, particle effects and interface as scene data; the 500 meshes
// are not here but are created in code by arenaEngine.
Json arena() {
    Json objects = Json::array();
    objects.push_back({{"name", "Eye"},
                       {"tag", "MainCamera"},
                       {"position", {0, 26, -26}},
                       {"rotation", {45, 0, 0}},
                       {"components", {{{"type", "Camera"}, {"fieldOfView", 50}}}}});
    objects.push_back({{"name", "Sun"}, {"rotation", {50, -30, 0}}, {"components", {{{"type", "Light"}}}}});
    objects.push_back({{"name", "Ground"},
                       {"scale", {80, 1, 80}},
                       {"components", {{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"color", {0.74, 0.64, 0.45}}}}}});
    // Four effects of 50 give the 200 particles, at x = -9, -3, 3 and 9. The long lifetime is
    // there to outlast the run, the equal start and end sizes keep the quads from growing or
    // shrinking, and two of the four are additive.
    for (int i = 0; i < 4; ++i)
        objects.push_back({{"name", "Blast" + std::to_string(i)},
                           {"position", {-9 + 6 * i, 1, 0}},
                           {"components",
                            {{{"type", "ParticleEffect"},
                              {"count", 50},
                              {"lifetime", 1000},
                              {"speed", 0.3},
                              {"startSize", 0.6},
                              {"endSize", 0.6},
                              {"additive", i % 2 == 0},
                              {"playOnAwake", true}}}}});
    objects.push_back(fullInterface());
    return {{"render", {{"sky", Json::object()}, {"fog", {{"start", 30}, {"end", 90}}}}}, {"objects", objects}};
}

/// An engine with the arena loaded and the services of a windowed run but the renderer.
std::unique_ptr<Engine> arenaEngine() {
    registerRenderTypes();
    registerUiTypes();
    auto engine = std::make_unique<Engine>(EngineConfig{});
    engine->addService(std::make_unique<Screen>(1280, 720));
    engine->addService(std::make_unique<RenderSettings>());
    engine->addService(std::make_unique<UiSystem>(*engine));
    engine->loadSceneFromJson(arena(), "Arena", "arena");
    // 500 meshes of every kind, in rows across the arena.
    for (int i = 0; i < 500; ++i) {
        SceneObject& o = engine->scene().create("Thing" + std::to_string(i));
        // Twenty rows of 25: the remainder picks the column and the whole division the row.
        // Thing30 is column 5, row 1, at x = -13 and z = -8.4; the last one lands at x = 21.2 and
        // z = 20.4.
        o.setLocalPosition(Vec3(-22 + (i % 25) * 1.8f, 0.5f, -10 + (i / 25) * 1.6f));
        o.setLocalRotation(fromEuler(Vec3(0, i * 37.0f, 0)));
        auto& r = o.add<MeshRenderer>();
        r.mesh = static_cast<MeshKind>(i % kMeshKindCount);
        r.color = Vec4(0.3f + 0.1f * (i % 7), 0.5f, 0.35f + 0.05f * (i % 5), 1);
    }
    return engine;
}

/// Everything the renderer does on the CPU each frame: batching meshes, building particle, text
/// and interface quads. No GL: this is the part of a frame a phone's GPU cannot take over.
void BM_ArenaGather(benchmark::State& state) {
    auto engine = arenaEngine();
    Scene& scene = engine->scene();
    Camera& camera = *Camera::main(scene);
    Font& font = Font::standard();
    auto* ui = engine->service<UiSystem>();
    // Declared outside the loop and cleared in each pass, so the counter below reports the quads
    // of the last pass, not a running total.
    QuadList world, interface;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gatherMeshes(scene, true));
        benchmark::DoNotOptimize(gatherMeshes(scene, false));
        world.clear();
        gatherWorldQuads(scene, camera, &font, world);
        interface.clear();
        gatherInterfaceQuads(ui->drawOrder(), &font, interface);
    }
    state.counters["quads"] = world.quadCount() + interface.quadCount();
}
BENCHMARK(BM_ArenaGather)->Unit(benchmark::kMillisecond);

void BM_ArenaFrame(benchmark::State& state) {
    std::unique_ptr<Window> window;
    // If the window can't open, as without a display, the benchmark is marked as skipped with the
    // reason, and the return keeps it out of the timed loop.
    try {
        window = Window::open("render bench", 1280, 720);
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    // With vsync on, swap would wait for the display and the result would show its refresh rate,
    // not the cost of the frame.
    window->setVsync(false);
    auto engine = arenaEngine();
    Renderer& renderer = engine->addService(std::make_unique<Renderer>(*engine));
    renderer.attach(*window);
    int particles = 0;
    for (auto* e : engine->scene().findObjectsOfType<ParticleEffect>()) particles += e->aliveCount();
    // One frame runs untimed, so work that only the first frame has to do stays out of the result.
    engine->frame(1.0f / 60);
    window->swap();
    for (auto _ : state) {
        engine->frame(1.0f / 60);
        window->swap();
    }
    state.counters["draw_calls"] = renderer.drawCalls();
    // Must match the loop count in arenaEngine; the ground is one more mesh that is not counted.
    state.counters["meshes"] = 500;
    state.counters["particles"] = particles;
    state.counters["widgets"] = static_cast<double>(engine->service<UiSystem>()->drawOrder().size());
    renderer.detach();
}
// Wall time includes what a software rasteriser does on other threads, which the CPU time of this
// thread would miss.
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace
}  // namespace ta
