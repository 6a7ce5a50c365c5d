/*
 * Plays out the end of a level on a small scene: kills lower a counter, zero opens the portal, and
 * a body tagged Player that touches the exit triggers the win. Victory::open() loads the scene
 * with counting on or off; with counting off the portal is shown from the start, so tests of the
 * exit alone need no kills. The tests then move a body into the exit and read the panel, the
 * stored progress, the stopSound messages, the win cue and the time scale.
 */
#include <gtest/gtest.h>

#include "level_flow/level_complete.h"
#include "level_flow/manager.h"
#include "level_flow/progress_keys.h"
#include "level_flow/victory_counter.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

/// Counts the stopSound messages its object hears.
class SoundStopListener : public Component {
public:
    static void describe(Describe<SoundStopListener>& d) { d.message("stopSound", &SoundStopListener::stopSound); }
    int stops = 0;
    void stopSound() { ++stops; }
};
// The level text names this type, so it has to be registered before a level is loaded; the comma
// operator makes the constant true whatever add() returns.
const bool registered = (TypeRegistry::instance().add<SoundStopListener>("SoundStopListener"), true);

// A counter that wants three kills, its portal with the exit on it, the level-complete panel, and
// two bodies that can drive into the exit: the tank and a crate.
const char* kLevel = R"({"objects": [
  {"name": "Manager", "components": [{"type": "Manager", "soundWin": "sounds/win.wav"}]},
  {"name": "Counter", "components": [{"type": "VictoryCounter", "counting": COUNTING, "EnemiesLeft": 3,
                                      "VictoryPortal": "Portal", "txtLeft": "Left"}]},
  {"name": "Left", "components": [{"type": "Text", "text": "as placed"}]},
  {"name": "Portal", "position": [0, 0, 10], "components": [
     {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "size": [2, 2, 2]},
     {"type": "LevelComplete", "panelLevelComplete": "Panel", "btnNextLevel": "Next"}]},
  {"name": "Panel", "active": false, "children": [{"name": "Next", "components": [{"type": "Button"}]}]},
  {"name": "Tank", "tag": "Player", "components": [
     {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider"}, {"type": "SoundStopListener"}]},
  {"name": "Crate", "position": [5, 0, 0], "components": [
     {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider"}, {"type": "SoundStopListener"}]}
]})";

class Victory : public ::testing::Test {
protected:
    void open(bool counting = true) {
        std::string level = kLevel;
        // The level is not valid JSON until this bare word is replaced. The search is case
        // sensitive, so it passes over the key "counting", and 8 is the length of the placeholder.
        level.replace(level.find("COUNTING"), 8, counting ? "true" : "false");
        f.load(level);
        f.step();
    }
    VictoryCounter& counter() { return *f.object("Counter").get<VictoryCounter>(); }
    bool portalShown() { return f.named("Portal").activeSelf(); }
    std::string text() { return f.object("Left").get<Text>()->text; }
    /// Puts `who` into the exit and lets physics notice.
    void enterExit(const std::string& who) {
        f.object(who).setPosition({0, 0, 10});
        f.step(2);
    }
    // The origin lies ten units from the portal's two-unit box, so the overlap ends and a later
    // enterExit() makes a new contact.
    void leaveExit(const std::string& who) {
        f.object(who).setPosition({0, 0, 0});
        f.step(2);
    }
    int stops(const std::string& who) { return f.named(who).get<SoundStopListener>()->stops; }
    int winCues() { return Manager::Instance->audio->voiceCount(); }
    PreferenceStore& prefs() { return f.engine().prefs(); }

    GameFixture f;
};

TEST_F(Victory, TheCountOpensThePortalAtZeroAndGoesOnBelowIt) {
    struct Case {
        int kills;
        bool shown;
        const char* text;
    } cases[] = {{0, false, "3"}, {2, false, "1"}, {3, true, "Victory!"}, {5, true, "Victory!"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.kills);
        open();
        EXPECT_FALSE(portalShown()) << "hidden before the first frame";
        for (int i = 0; i < c.kills; ++i) VictoryCounter::Instance->minusOne();
        f.step();
        // The count is static, so each open() has to bring it back to 3. After five kills it is 3
        // - 5 = -2, and the text still reads "Victory!".
        EXPECT_EQ(VictoryCounter::_enemiesLeft, 3 - c.kills);
        EXPECT_EQ(portalShown(), c.shown);
        EXPECT_EQ(text(), c.text);
    }
}

TEST_F(Victory, ALevelThatDoesNotCountLeavesPortalTextAndCountAlone) {
    open(false);
    EXPECT_TRUE(portalShown());
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 3) << "copied whether or not the level counts";
    // Hidden by hand, because the portal starts out shown here and a counter that opened it would
    // otherwise go unnoticed.
    f.named("Portal").setActive(false);
    VictoryCounter::Instance->minusOne();
    f.step();
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 3);
    EXPECT_FALSE(portalShown());
    EXPECT_EQ(text(), "as placed");
}

TEST_F(Victory, TheExitUnlocksTheNextLevelButNeverLowersProgress) {
    // Winning level n opens n + 1 if that level exists and is higher than the stored value.
    // Winning 2 of 4 with 4 already open would give 3, so 4 stays; winning 4 of 5 with 4 open
    // gives 5.
    struct Case {
        int current, maxLevels;
        std::optional<int> opened;
        std::optional<int> openedAfter;
        bool next;
    } cases[] = {
        {1, 1, std::nullopt, std::nullopt, false},  // a one-level game: nothing is written
        {1, 4, std::nullopt, 2, true},              // the first win of the game
        {2, 4, 4, 4, true},                         // replaying an early level
        {4, 5, 4, 5, true},
        {4, 4, 4, 4, false},  // the last level: no next button
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.current);
        f.restart();  // on the same preferences, which the cases set up in turn
        prefs().setInt(progress::kCurrentLevel, c.current);
        prefs().setInt(progress::kMaxLevels, c.maxLevels);
        // The second row needs this key to be absent, which holds only because the first row
        // writes nothing; the order of the rows matters.
        if (c.opened) prefs().setInt(progress::kMaxOpenedLevel, *c.opened);
        open();
        // The exit sits on the portal object, so three kills have to open it before the tank can
        // touch it.
        for (int i = 0; i < 3; ++i) counter().minusOne();
        f.step();
        enterExit("Tank");
        EXPECT_TRUE(f.named("Panel").activeSelf());
        EXPECT_EQ(f.named("Next").activeSelf(), c.next);
        EXPECT_EQ(prefs().hasKey(progress::kMaxOpenedLevel), c.openedAfter.has_value());
        if (c.openedAfter) {
            EXPECT_EQ(prefs().getInt(progress::kMaxOpenedLevel, 0), *c.openedAfter);
        }
    }
}

TEST_F(Victory, TheTankStopsItsEngineHearsTheWinAndTheGameFreezesHalfASecondLater) {
    open(false);
    enterExit("Tank");
    EXPECT_EQ(stops("Tank"), 1);
    EXPECT_EQ(winCues(), 1);
    // The two runs bracket the delay: at about 0.45 seconds time still flows, at about 0.55 it has
    // stopped.
    f.run(0.45f);
    EXPECT_EQ(f.engine().time().timeScale(), 1.0f);
    f.run(0.1f);
    EXPECT_EQ(f.engine().time().timeScale(), 0.0f);
    EXPECT_EQ(winCues(), 1) << "the win cue plays on through the freeze";
}

TEST_F(Victory, OnlyThePlayerSetsItOff) {
    open(false);
    // The crate has the same kind of body, collider and listener as the tank but no Player tag.
    enterExit("Crate");
    EXPECT_EQ(stops("Crate"), 0);
    EXPECT_FALSE(f.named("Panel").activeSelf());
    EXPECT_EQ(winCues(), 0);
    // A full second outlasts the half-second delay, so a freeze started by mistake would show.
    f.run(1);
    EXPECT_EQ(f.engine().time().timeScale(), 1.0f);
}

TEST_F(Victory, ASecondContactWithinTheHalfSecondRepeatsTheWholeReaction) {
    open(false);
    enterExit("Tank");
    f.run(0.1f);
    leaveExit("Tank");
    enterExit("Tank");
    EXPECT_EQ(stops("Tank"), 2);
    EXPECT_EQ(winCues(), 2);
    // Each contact starts its own freeze sequence; the second does not replace the one already
    // waiting.
    EXPECT_EQ(f.object("Portal").get<LevelComplete>()->runningSequences("freeze"), 2);
    // The second contact is less than half a second old at this point, so a wait that began anew
    // with it would leave the time scale at 1.
    f.run(0.35f);  // half a second after the first contact
    EXPECT_EQ(f.engine().time().timeScale(), 0.0f);
}

}  // namespace
}  // namespace ta::test
