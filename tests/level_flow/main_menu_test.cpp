// The main menu and the privacy policy scene, as shipped.
#include "level_flow/main_menu.h"

#include "level_flow/progress_keys.h"
#include "level_test_support.h"
#include "platform/ui/scroll_text.h"

namespace ta::test {
namespace {

class MainMenuScene : public ::testing::Test {
protected:
    // Each test starts with the menu's first frame already run, so its set-up has taken effect.
    void SetUp() override { open("MainMenu"); }
    /// Loads a scene and runs its first frame.
    void open(const std::string& scene) {
        f.loadScene(scene);
        f.step();
    }
    PreferenceStore& prefs() { return f.engine().prefs(); }
    float timeScale() { return f.engine().time().timeScale(); }
    MainMenu& menu() { return *f.object("MainMenu").get<MainMenu>(); }
    const std::string& requested() { return f.engine().pendingScene(); }

    GameFixture f;  // the shipped scenes
};

TEST_F(MainMenuScene, TheMenuFreezesGameTime) {
    EXPECT_EQ(timeScale(), 0);
    f.step(30);
    EXPECT_EQ(timeScale(), 0);
}

// Both movements must run on a clock that ignores the time scale, or the backdrop would stand
// still behind the menu.
TEST_F(MainMenuScene, TheBackdropMovesWhileGameTimeStandsStill) {
    SceneObject& camera = f.object("Main Camera");
    SceneObject& star = *f.object("Star").child("Model");
    Vec3 cameraAt = camera.position();
    Quat starTurn = star.localRotation();
    f.step(30);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_GT(glm::distance(camera.position(), cameraAt), 0.1f) << "the camera circles the arena";
    EXPECT_NE(star.localRotation(), starTurn) << "the star turns";
}

TEST_F(MainMenuScene, ContinueOpensTheHighestUnlockedLevelAndSaysWhichItIs) {
    struct Case {
        int maxOpenedLevel;  // 0: nothing stored yet
        const char* scene;
        const char* caption;
        const char* warning;  // when the stored level names no scene
    };
    // A stored number outside the shipped levels goes to the nearest one: 9 opens level4 and -3
    // opens level1, each with a warning. With nothing stored, level1 opens without one.
    for (Case c : {Case{0, "level1", "Level 1", nullptr}, Case{4, "level4", "Level 4", nullptr},
                   Case{9, "level4", "Level 4", "maxOpenedLevel 9 names no level; opening level4"},
                   Case{-3, "level1", "Level 1", "maxOpenedLevel -3 names no level; opening level1"}}) {
        SCOPED_TRACE(c.scene);
        f.restart();  // a new program: the previous case's scene request goes with it
        // Only lines logged from here on belong to this case.
        const size_t logged = f.log().lines().size();
        // Preferences outlive the restart, so the case with nothing stored has to come first;
        // after any other it would find that one's number.
        if (c.maxOpenedLevel) prefs().setInt(progress::kMaxOpenedLevel, c.maxOpenedLevel);
        open("MainMenu");
        EXPECT_EQ(f.object("ContinueLevel").get<Text>()->text, c.caption);
        // The level scenes themselves are not needed: the request is what the menu decides.
        menu().startGame();
        EXPECT_EQ(requested(), c.scene);
        EXPECT_EQ(timeScale(), 1);
        // startGame logs the scene name as its last line.
        EXPECT_EQ(f.log().lines().back().text, c.scene);
        int warnings = 0;
        for (size_t i = logged; i < f.log().lines().size(); ++i)
            if (const LogLine& line = f.log().lines()[i]; line.level == LogLevel::Warning && line.text.find("names no level") != std::string::npos) {
                ++warnings;
                // A null warning becomes an empty string, because a std::string can't be compared
                // with a null pointer. An unexpected warning then fails here with its text shown.
                EXPECT_EQ(line.text, c.warning ? c.warning : "");
            }
        // The caption and startGame both depend on the level, yet the player's log gets one
        // warning, not two.
        EXPECT_EQ(warnings, c.warning ? 1 : 0);
    }
}

TEST_F(MainMenuScene, TheContinueButtonStartsTheGame) {
    // The click itself runs the frames that load the requested scene, so no step follows.
    f.click("ContinueButton");
    EXPECT_EQ(f.scene().name(), "level1");
}

TEST_F(MainMenuScene, QuitAsksFirstAndEndsTheProgramOnlyOnceConfirmed) {
    f.click("QuitButton");
    EXPECT_FALSE(f.engine().quitRequested());
    EXPECT_TRUE(f.named("QuitDialog").activeSelf());
    // Staying must close the dialog without leaving a quit request behind, and the dialog must
    // open again afterwards.
    f.click("QuitStay");
    EXPECT_FALSE(f.named("QuitDialog").activeSelf());
    EXPECT_FALSE(f.engine().quitRequested());
    f.click("QuitButton");
    f.click("QuitConfirm");
    EXPECT_TRUE(f.engine().quitRequested());
}

TEST_F(MainMenuScene, ThePrivacySceneKeepsTimeFrozenAndItsBackButtonReturnsToTheMenu) {
    f.click("PrivacyButton");
    EXPECT_EQ(f.scene().name(), "PrivacePolicy");
    EXPECT_TRUE(f.log().contains("PrivacePolicy"));
    f.step(30);
    EXPECT_EQ(timeScale(), 0);
    f.click("BackButton");
    EXPECT_EQ(f.scene().name(), "MainMenu");
}

TEST_F(MainMenuScene, ThePrivacyTextScrollsByDragAndByItsButtonsWithinItsLines) {
    // Called directly instead of clicked, so the scene change is still pending when the call
    // returns.
    menu().Privacy_policy();
    f.step(2);  // the load, then the new scene's first frame
    ScrollText& text = *f.object("PrivacyText").get<ScrollText>();
    // The highest line that can stand at the top with the window still full: 40 lines in a window
    // of 12 would give 28.
    const int last = static_cast<int>(text.lines.size()) - text.visibleLines;
    ASSERT_GT(last, 0) << "the text is longer than its window";
    EXPECT_NE(f.object("PrivacyText").get<Text>()->text.find("collects nothing"), std::string::npos);
    // At either end of the text, the button that would scroll further is disabled.
    EXPECT_FALSE(f.object("ScrollUp").get<Button>()->interactable);

    f.click("ScrollDown");
    EXPECT_EQ(text.firstLine(), 1);
    f.click("ScrollUp");
    EXPECT_EQ(text.firstLine(), 0);

    // A finger pushing the text up shows later lines; far past the end it stops at the last.
    Vec2 at = f.centreOf("PrivacyText");
    // The y axis points up, so adding to y pushes the text up. The 2000 units are far more than
    // the text needs, which tests the stop at the end.
    f.drag(at, at + Vec2(0, 2000), 10);
    EXPECT_EQ(text.firstLine(), last);
    EXPECT_FALSE(f.object("ScrollDown").get<Button>()->interactable);
    EXPECT_NE(f.object("PrivacyText").get<Text>()->text.find(text.lines.back()), std::string::npos);
    f.drag(at, at - Vec2(0, 2000), 10);
    EXPECT_EQ(text.firstLine(), 0);
}

}  // namespace
}  // namespace ta::test
