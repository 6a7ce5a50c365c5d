// The graphics panel of the shipped level frame: opened from the options card, it steps through
// the settings, shows each in the current language at once and stores it.
#include "level_test_support.h"
#include "localization/language_manager.h"
#include "platform/render/graphics_settings.h"

namespace ta::test {
namespace {

class GraphicsOptionsTest : public ::testing::Test {
protected:
    PreferenceStore& prefs() { return f.engine().prefs(); }
    GraphicsSettings& settings() { return *f.engine().service<GraphicsSettings>(); }
    std::string text(const char* name) { return f.named(name).get<Text>()->text; }
    void openGraphics() {
        f.load(R"({"objects": [{"prefab": "level_frame"}]})", "FrameOnly");
        f.step();
        f.click("StartButton");
        f.click("OptionsButton");
        f.click("GraphicsButton");
        ASSERT_TRUE(f.named("GraphicsPanel").activeInHierarchy());
    }

    GameFixture f;  // the shipped assets: the level frame as the game has it
};

TEST_F(GraphicsOptionsTest, TheButtonsStepThroughTheSettingsAndStoreThem) {
    openGraphics();
    // A headless run knows no renderer, so it starts at the high setting.
    EXPECT_EQ(text("QualityLabel"), "Quality: High");
    EXPECT_EQ(text("FrameRateLabel"), "Frame rate: Screen");
    for (const char* expected : {"Quality: Low", "Quality: Medium", "Quality: High"}) {
        f.click("QualityButton");
        EXPECT_EQ(text("QualityLabel"), expected);
    }
    EXPECT_EQ(prefs().getInt("graphicsQuality", -1), static_cast<int>(GraphicsQuality::High));
    for (const char* expected : {"Frame rate: 30 fps", "Frame rate: 60 fps", "Frame rate: No limit"}) {
        f.click("FrameRateButton");
        EXPECT_EQ(text("FrameRateLabel"), expected);
    }
    EXPECT_EQ(prefs().getInt("frameRateLimit", 0), GraphicsSettings::kNoLimit);
    f.click("FullscreenToggle");
    EXPECT_TRUE(settings().fullscreen());
    EXPECT_EQ(prefs().getInt("fullscreen", 0), 1);
    f.click("FullscreenToggle");
    EXPECT_FALSE(settings().fullscreen());
}

TEST_F(GraphicsOptionsTest, ThePanelSpeaksTheCurrentLanguageAndClosesWithTheOptions) {
    openGraphics();
    f.click("CloseGraphics");
    EXPECT_FALSE(f.named("GraphicsPanel").activeSelf());
    f.click("RussianButton");
    f.click("GraphicsButton");
    EXPECT_EQ(text("QualityLabel"), "Качество: Высокое");
    f.click("FrameRateButton");
    EXPECT_EQ(text("FrameRateLabel"), "Частота кадров: 30 к/с");
    f.click("CloseOptions");
    f.click("OptionsButton");
    // The options card comes back without the graphics panel over it.
    EXPECT_FALSE(f.named("GraphicsPanel").activeSelf());
    f.click("EnglishButton");
}

}  // namespace
}  // namespace ta::test
