// The interface of the first level, the menu and the privacy scene on phone screens held either
// way: every panel the player can open fits the screen, each of its controls takes a press at its
// centre, and its texts stay readable.
#include <gtest/gtest.h>

#include "app/platform_setup.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

constexpr float kSmallestTextPixels = 20;

struct ScreenSize {
    int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* out) {
    *out << s.width << "x" << s.height;
}

FixtureOptions gameAssets(ScreenSize screen) { return shippedGameOptions(screen.width, screen.height); }

SceneObject& named(Scene& scene, const std::string& name) {
    for (SceneObject* o : scene.objects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object named " + name);
}

void collect(SceneObject& root, std::vector<SceneObject*>& out) {
    if (!root.activeInHierarchy()) return;
    out.push_back(&root);
    for (SceneObject* child : root.children()) collect(*child, out);
}

bool draws(const SceneObject& o) {
    return o.get<Image>() || o.get<Text>() || o.get<Slider>() || o.get<Button>() || o.get<Toggle>();
}

/// Checks what the player sees of `panel` with the screen as it is.
void checkPanel(Engine& engine, SceneObject& panel, ScreenSize screen) {
    SCOPED_TRACE(panel.name());
    std::vector<SceneObject*> shown;
    collect(panel, shown);
    ASSERT_FALSE(shown.empty()) << "the panel is hidden";
    int controls = 0;
    for (SceneObject* o : shown) {
        Widget* widget = o->get<Widget>();
        if (!widget || !draws(*o)) continue;
        Vec4 r = widget->screenRect();
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.z <= screen.width + 0.5f &&
                    r.y + r.w <= screen.height + 0.5f)
            << o->name() << " reaches off the screen: " << r.x << ", " << r.y << ", " << r.z << " x " << r.w;
        if (Text* text = o->get<Text>()) {
            EXPECT_GE(text->fontSize * widget->scaleFactor(), kSmallestTextPixels)
                << o->name() << " is too small to read";
        }
        Component* control = o->get<Button>();
        if (!control) control = o->get<Toggle>();
        if (!control) continue;
        ++controls;
        Vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
        EXPECT_EQ(engine.service<UiSystem>()->controlAt(centre), control)
            << "a press on " << o->name() << " lands elsewhere";
    }
    EXPECT_GT(controls, 0);
}

class Level1Layout : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(Level1Layout, EveryPanelFitsAndEveryControlTakesItsPress) {
    ScreenSize screen = GetParam();
    Fixture game(gameAssets(screen));
    game.engine().loadSceneNow("level1");
    game.step();
    Scene& scene = game.scene();
    SceneObject& begin = named(scene, "BeginPanel");
    SceneObject& options = named(scene, "OptionsPanel");
    SceneObject& complete = named(scene, "LevelCompletePanel");
    SceneObject& aiming = named(scene, "CanvasAiming");

    checkPanel(game.engine(), begin, screen);

    // Playing: the heads-up display with the aiming overlay up, as during a drag.
    begin.setActive(false);
    aiming.setActive(true);
    checkPanel(game.engine(), named(scene, "HUD"), screen);
    aiming.setActive(false);

    // The level buttons show on later levels, so their places must work too.
    options.setActive(true);
    named(scene, "PrevLevel").setActive(true);
    named(scene, "NextLevel").setActive(true);
    checkPanel(game.engine(), options, screen);
    // The graphics panel, over the options card.
    SceneObject& graphics = named(scene, "GraphicsPanel");
    graphics.setActive(true);
    checkPanel(game.engine(), graphics, screen);
    graphics.setActive(false);
    options.setActive(false);

    complete.setActive(true);
    checkPanel(game.engine(), complete, screen);
    complete.setActive(false);

    // The skills panel, with the close button that only its viewing mode shows.
    SceneObject& skills = named(scene, "SkillsPanel");
    skills.setActive(true);
    named(scene, "SkillsClose").setActive(true);
    checkPanel(game.engine(), skills, screen);
}

TEST_P(Level1Layout, TheMenuAndThePrivacySceneFitAndTakeTheirPresses) {
    ScreenSize screen = GetParam();
    Fixture game(gameAssets(screen));
    for (const char* sceneName : {"MainMenu", "PrivacePolicy"}) {
        SCOPED_TRACE(sceneName);
        game.engine().loadSceneNow(sceneName);
        game.step();
        for (SceneObject* o : game.scene().objects())
            if (o->get<Canvas>() && !o->parent()) checkPanel(game.engine(), *o, screen);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, Level1Layout,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}, ScreenSize{2400, 1080},
                                           ScreenSize{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ta::test
