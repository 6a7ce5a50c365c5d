// What the shipped levels tell the player around the exit and the end of a level: the caption and
// the edge arrow that lead to an open exit, the victory word in the player's language, the
// countdown of a restart, and the ending after the last level.
#include <gtest/gtest.h>

#include "level_flow/exit_guide.h"
#include "level_flow/victory_counter.h"
#include "platform/nav/nav_agent.h"
#include "platform/render/camera.h"
#include "platform/ui/controls.h"
#include "platform/ui/widget.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

// Shared steps for playing a shipped level the way a player meets it. A level must be opened
// before the other helpers are used, since they look up objects in the loaded scene.
class ShippedLevelTexts : public ::testing::Test {
protected:
    void open(const std::string& level) {
        f.loadScene(level);
        f.step();
        f.start();
        f.run(1);
    }
    SceneObject& tank() { return *f.scene().findWithTag("Player"); }
    // Reached through the counter's static Instance, so it needs a level whose counter has been
    // set up.
    SceneObject& portal() { return *VictoryCounter::Instance->VictoryPortal; }
    /// Every counted death the level needs, at once.
    void meetTheCount() {
        // Writes the static count directly instead of killing enemies; the frame after it lets the
        // counter notice and open the exit.
        VictoryCounter::_enemiesLeft = 0;
        f.step();
    }
    /// Puts the tank at a ground point and lets the camera settle behind it.
    void standAt(float x, float z) {
        tank().setPosition(Vec3(x, tank().position().y, z));
        // The agent keeps a position of its own, so it is told of the move as well; otherwise the
        // two would disagree about where the tank is.
        tank().get<NavAgent>()->setNextPosition(tank().position());
        f.run(3);
    }
    std::string text(const std::string& name) { return f.named(name).get<Text>()->text; }
    void chooseLanguage(const char* button) {
        // The options panel freezes the game while it is open, so it is closed again before a test
        // goes on to run time.
        f.click("OptionsButton");
        f.click(button);
        f.click("CloseOptions");
    }

    GameFixture f;  // the shipped scenes
};

TEST_F(ShippedLevelTexts, TheExitCaptionShowsForFourSecondsOnceTheExitOpens) {
    open("level1");
    ExitGuide& guide = *f.object("ExitGuide").get<ExitGuide>();
    EXPECT_FALSE(f.named("ExitCaption").activeSelf());
    EXPECT_FALSE(guide.arrowShown());
    meetTheCount();
    EXPECT_TRUE(portal().activeSelf());
    EXPECT_TRUE(f.named("ExitCaption").activeInHierarchy());
    EXPECT_EQ(text("ExitCaptionText"), "Go to the exit!");
    // Together with the next run this brackets the four seconds: still shown after about 3.8 s,
    // gone after about 4.1 s.
    f.run(3.8f);
    EXPECT_TRUE(f.named("ExitCaption").activeInHierarchy());
    f.run(0.3f);
    EXPECT_FALSE(f.named("ExitCaption").activeInHierarchy()) << "read by now; the arrow keeps pointing";
    EXPECT_TRUE(guide.arrowShown()) << "the exit lies off the screen, at the far end of the arena";
}

TEST_F(ShippedLevelTexts, TheArrowPointsAtAnOffScreenExitFromTheScreensEdgeAndGoesWhenItIsOnScreen) {
    open("level1");
    meetTheCount();
    ExitGuide& guide = *f.object("ExitGuide").get<ExitGuide>();
    SceneObject& arrow = f.named("ExitArrow");
    struct Case {
        Vec2 tank, exit;  // ground points (x, z)
        bool shown;
        const char* letter;
    };
    // The letter is the nearest of the drawn directions: 34 units right and 8 back still gives a
    // plain right arrow, while 32 left and 32 back gives the diagonal. In the last case the exit
    // is only about 5.6 units from the tank and on the screen, so no arrow shows.
    for (Case c : {Case{{0, -10}, {5, 17.5f}, true, "↑"}, Case{{16, -10}, {-18, -10}, true, "←"},
                   Case{{-16, -8}, {18, -16}, true, "→"}, Case{{16, 15}, {-16, -17}, true, "↙"},
                   Case{{4, 12}, {5, 17.5f}, false, ""}}) {
        SCOPED_TRACE(testing::Message() << "tank " << c.tank.x << ", " << c.tank.y);
        // The exit is moved before the tank, so the seconds spent settling the camera also let the
        // arrow follow the new place.
        portal().setPosition(Vec3(c.exit.x, portal().position().y, c.exit.y));
        standAt(c.tank.x, c.tank.y);
        ASSERT_EQ(guide.arrowShown(), c.shown);
        EXPECT_EQ(arrow.activeInHierarchy(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(arrow.get<Text>()->text, c.letter);
        // From the middle of the screen the arrow lies towards the exit, near the screen's edge.
        Camera& camera = *Camera::main(f.scene());
        Vec2 screen = camera.screenSize();
        Vec2 middle = screen / 2.0f;
        Vec4 r = arrow.get<Widget>()->screenRect();
        // The rectangle holds its corner in x and y and its size in z and w, so adding half the
        // size gives the arrow's centre.
        Vec2 at(r.x + r.z / 2, r.y + r.w / 2);
        // Takes a point 1.7 above the portal's origin as the place the arrow should point to.
        auto exitOnScreen = camera.worldToScreenPoint(portal().position() + Vec3(0, 1.7f, 0));
        ASSERT_TRUE(exitOnScreen.has_value());
        // Both directions have length 1, so the dot product is the cosine of the angle between
        // them, and 0.99 allows about 8 degrees.
        EXPECT_GT(glm::dot(glm::normalize(at - middle), glm::normalize(*exitOnScreen - middle)), 0.99f);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= screen.x && r.y + r.w <= screen.y) << "on the screen";
        // The distance from the arrow's centre to the nearest of the four screen edges.
        float fromEdge = std::min({at.x, at.y, screen.x - at.x, screen.y - at.y});
        EXPECT_LT(fromEdge, 120) << "at the edge";
    }
}

TEST_F(ShippedLevelTexts, TheVictoryWordShowsInThePlayersLanguageOverTheCounter) {
    struct Case {
        const char* button;
        const char* word;
    };
    for (Case c : {Case{"EnglishButton", "Victory!"}, Case{"RussianButton", "Победа!"}, Case{"KazakhButton", "Жеңіс!"}}) {
        SCOPED_TRACE(c.button);
        // The level is loaded anew for each language, because meeting the count has already hidden
        // the count row and opened the exit.
        open("level1");
        chooseLanguage(c.button);
        EXPECT_FALSE(f.named("VictoryCaption").activeSelf());
        EXPECT_TRUE(f.named("CountRow").activeInHierarchy());
        EXPECT_EQ(text("EnemiesLeft"), "5");
        meetTheCount();
        EXPECT_TRUE(f.named("VictoryCaption").activeInHierarchy());
        EXPECT_EQ(text("VictoryCaption"), c.word);
        EXPECT_FALSE(f.named("CountRow").activeInHierarchy()) << "the caption and the count make way";
        // Only the caption is translated: in the Russian case it reads "Победа!" while the hidden
        // counter still holds the English word.
        EXPECT_EQ(text("EnemiesLeft"), "Victory!") << "the counter keeps its own text";
    }
}

TEST_F(ShippedLevelTexts, ARestartFromTheOptionsCountsDownAndOneAfterTheTanksDeathLeavesItToTheBanner) {
    open("level1");
    EXPECT_FALSE(f.named("RestartCaption").activeSelf());
    f.click("OptionsButton");
    f.click("RestartButton");
    EXPECT_FALSE(f.named("OptionsPanel").activeSelf());
    EXPECT_TRUE(f.named("RestartCaption").activeInHierarchy());
    EXPECT_EQ(text("RestartText"), "Restarting… 4");
    // The number is the time left rounded up: after 1.5 s of the four, 2.5 s remain and it reads
    // 3; after 3.9 s, 0.1 s remains and it reads 1.
    f.run(1.5f);
    EXPECT_EQ(text("RestartText"), "Restarting… 3");
    f.run(2.4f);
    EXPECT_EQ(text("RestartText"), "Restarting… 1");
    f.run(0.2f);
    // The scene has the same name before and after the restart, so the hidden caption below is
    // what tells that the level was loaded again.
    EXPECT_EQ(f.scene().name(), "level1");
    EXPECT_FALSE(f.named("RestartCaption").activeSelf()) << "the level has loaded again";

    open("level1");
    // Damage of 500 destroys the tank, and its own banner then takes the place of the restart
    // caption.
    tank().sendMessage("doDamage", 500);
    f.step(2);
    EXPECT_TRUE(f.named("DestroyedCaption").activeInHierarchy());
    EXPECT_FALSE(f.named("RestartCaption").activeInHierarchy());
}

TEST_F(ShippedLevelTexts, TheLastLevelsPanelSaysTheGameIsFinishedInPlaceOfTheNextButton) {
    struct Case {
        const char* level;
        bool last;
        const char* language;
        const char* ending;
    };
    // The level3 case is the contrast: it keeps its next button and shows no ending, so its empty
    // text is not compared.
    for (Case c : {Case{"level3", false, "EnglishButton", ""}, Case{"level4", true, "EnglishButton", "You have finished the game.\nWell done!"},
                   Case{"level4", true, "RussianButton", "Вы прошли игру.\nОтлично!"}}) {
        SCOPED_TRACE(c.level);
        open(c.level);
        chooseLanguage(c.language);
        meetTheCount();
        // The level ends by the tank standing on the open exit, so the count must be met before
        // the tank is moved there.
        Vec3 exit = portal().position();
        standAt(exit.x, exit.z);
        ASSERT_TRUE(f.named("LevelCompletePanel").activeSelf()) << "the tank reached the exit";
        EXPECT_EQ(f.named("CompleteNextButton").activeSelf(), !c.last);
        EXPECT_EQ(f.named("GameEndText").activeInHierarchy(), c.last);
        if (c.last) {
            EXPECT_EQ(text("GameEndText"), c.ending);
        }
        EXPECT_TRUE(f.named("CompleteReplayButton").activeInHierarchy());
        EXPECT_TRUE(f.named("CompleteMenuButton").activeInHierarchy());
    }
}

}  // namespace
}  // namespace ta::test
