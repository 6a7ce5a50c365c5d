// Every panel of the shipped scenes can be gone through with the focus alone: the controls a press
// reaches, in screen order, and the operation the focused one presses.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/focus_navigator.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

/// The shipped game, never the test game's stand-ins.
std::vector<std::filesystem::path> shippedAssets() {
    return {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
}

class ShippedFocus : public ::testing::Test {
protected:
    FocusNavigator& focus() { return *f.engine().service<FocusNavigator>(); }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (const auto& r : focus().reachable()) names.push_back(r.control->object().name());
        return names;
    }
    std::string focusedName() {
        Component* c = focus().focused();
        return c ? c->object().name() : "";
    }
    /// A key pressed for one frame, as the keyboard does it.
    void key(const std::string& name) {
        f.input().setKey(name, true);
        f.step();
        f.input().setKey(name, false);
        f.step();
    }
    GameFixture f{shippedAssets()};
};

using Names = std::vector<std::string>;

TEST_F(ShippedFocus, TheMenuGoesRightThroughItsButtonsAndAsksBeforeItQuits) {
    f.loadScene("MainMenu");
    f.step();
    const Names menu{"ContinueButton", "PrivacyButton", "QuitButton", "EnglishButton", "RussianButton", "KazakhButton"};
    EXPECT_EQ(order(), menu);
    EXPECT_EQ(focusedName(), "ContinueButton");
    Names visited;
    for (size_t i = 0; i < menu.size(); ++i) {
        key("Right");
        visited.push_back(focusedName());
    }
    EXPECT_EQ(visited, (Names{"PrivacyButton", "QuitButton", "EnglishButton", "RussianButton", "KazakhButton", "ContinueButton"}));

    key("Escape");
    EXPECT_EQ(order(), (Names{"QuitStay", "QuitConfirm"})) << "the quit dialog keeps the focus to itself";
    EXPECT_EQ(focusedName(), "QuitStay");
    key("Escape");
    EXPECT_FALSE(f.engine().quitRequested());
    EXPECT_EQ(order(), menu);
    key("Escape");
    key("Right");
    key("Return");
    EXPECT_TRUE(f.engine().quitRequested());
}

TEST_F(ShippedFocus, ALevelStartsOnEnterAndEscapeOpensAndClosesItsOptions) {
    f.loadScene("level1");
    f.step();
    EXPECT_EQ(order(), (Names{"StartButton"})) << "the start panel covers the options button";
    key("Return");
    EXPECT_EQ(f.engine().time().timeScale(), 1);
    EXPECT_FALSE(focus().navigating()) << "in play the keys drive";

    key("Escape");
    EXPECT_EQ(f.engine().time().timeScale(), 0);
    // The first level has no level before it, and the next is not open yet: those two are dimmed.
    EXPECT_EQ(order(), (Names{"SoundToggle", "AimingButton", "ZoomPlus", "ZoomMinus", "RestartButton", "ReplayButton",
                              "MainMenuButton", "QuitButton", "EnglishButton", "RussianButton", "KazakhButton",
                              "GraphicsButton", "CloseOptions"}));
    key("Escape");
    EXPECT_EQ(f.engine().time().timeScale(), 1);
    EXPECT_FALSE(f.named("OptionsPanel").activeSelf());
}

TEST_F(ShippedFocus, TheSkillsAndLevelCompletePanelsFocusTheirFirstChoice) {
    f.loadScene("level1");
    f.step();
    key("Return");
    f.object("Skills").sendMessage("show", true);
    f.step();
    EXPECT_EQ(order(), (Names{"HealthUpgrade", "SpeedUpgrade", "FiringUpgrade"}));
    EXPECT_EQ(focusedName(), "HealthUpgrade");
    key("Right");
    key("Return");
    EXPECT_EQ(f.engine().prefs().getInt("levelSpeed", 0), 2) << "the focused upgrade is the one chosen";

    // What reaching the exit does: the next level opens, the panel shows, the level holds still.
    f.engine().prefs().setInt("maxOpenedLevel", 2);
    f.named("LevelCompletePanel").setActive(true);
    f.engine().time().setTimeScale(0);
    f.step();
    EXPECT_EQ(focusedName(), "CompleteNextButton");
    key("Return");
    EXPECT_EQ(f.scene().name(), "level2");
}

TEST_F(ShippedFocus, ThePrivacyPolicyFocusesItsWayBackAndEscapeTakesIt) {
    f.loadScene("PrivacePolicy");
    f.step();
    EXPECT_EQ(order(), (Names{"ScrollDown", "BackButton"})) << "at the top, scrolling up is dimmed";
    EXPECT_EQ(focusedName(), "BackButton");
    key("Escape");
    EXPECT_EQ(f.scene().name(), "MainMenu");
}

}  // namespace
}  // namespace ta::test
