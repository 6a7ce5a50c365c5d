// The skills panel: opening, choosing, storing, the tank taking the level, the sounds, closing.
#include "level_flow/progress_keys.h"
#include "pickup_test_support.h"
#include "platform/nav/nav_agent.h"
#include "platform/ui/controls.h"

namespace ta::test {
namespace {

class SkillsPanel : public PickupTest {
protected:
    PreferenceStore& prefs() { return f.engine().prefs(); }
    bool interactable(const std::string& button) { return f.named(button).get<Button>()->interactable; }
    bool shown(const std::string& name) { return f.named(name).activeInHierarchy(); }
    /// Pips in an indicator once this frame's removals have landed.
    int pips(const std::string& indicator) {
        int n = 0;
        // A pip that was replaced stays among the children until its removal lands, so pending
        // ones are left out; otherwise old and new pips would be counted together.
        for (SceneObject* pip : f.named(indicator).children()) n += !pip->removalPending() && pip->activeInHierarchy();
        return n;
    }
};

// The speed level is stored before the panel opens, because the pips are drawn from the store at
// that moment. The other two tracks are untouched and show their starting level of 1.
TEST_F(SkillsPanel, AStarOpensItFrozenWithOnePipPerLevelAndTheChoiceToMake) {
    prefs().setInt(progress::kLevelSpeed, 3);
    panel().show(true);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("SkillsPanel"));
    EXPECT_EQ(pips("HealthPips"), 1);
    EXPECT_EQ(pips("SpeedPips"), 3);
    EXPECT_EQ(pips("FiringPips"), 1);
    for (const char* button : {"HealthUpgrade", "SpeedUpgrade", "FiringUpgrade"})
        EXPECT_TRUE(interactable(button)) << button;
    EXPECT_TRUE(shown("SkillsPrompt"));
    EXPECT_FALSE(shown("SkillsClose"));
    EXPECT_TRUE(tank().soundPause) << "the panel silences the tank";
}

// The steps cover the first raise (1 to 2), the last one (9 to 10) and the cap (10 stays 10). The
// pointer to member lets one loop check the matching level on the tank for each track.
TEST_F(SkillsPanel, EachTrackRisesByOneUpToTenAndNoFurther) {
    struct Case {
        const char* button;
        const char* key;
        const char* pips;
        int Player1::*tankLevel;
    };
    for (Case c : {Case{"HealthUpgrade", progress::kLevelHealth, "HealthPips", &Player1::levelHealth},
                   Case{"SpeedUpgrade", progress::kLevelSpeed, "SpeedPips", &Player1::levelSpeed},
                   Case{"FiringUpgrade", progress::kLevelFiring, "FiringPips", &Player1::levelFiring}}) {
        SCOPED_TRACE(c.button);
        struct Step {
            int stored, raised;
        };
        for (Step s : {Step{1, 2}, Step{9, 10}, Step{10, 10}}) {
            prefs().setInt(c.key, s.stored);
            panel().show(true);
            f.click(c.button);
            EXPECT_EQ(prefs().getInt(c.key, 0), s.raised);
            EXPECT_EQ(tank().*c.tankLevel, s.raised) << "the tank takes the level at once";
            EXPECT_EQ(pips(c.pips), s.raised);
            // This outlasts the half-second close, so the next round opens a panel that is really
            // shut.
            f.run(0.6f);
            EXPECT_FALSE(shown("SkillsPanel"));
        }
        // At 10 the level is written again even when the store says otherwise meanwhile.
        prefs().setInt(c.key, 10);
        panel().show(true);
        // The store changes behind the open panel. A click that read it afresh would write 5; the
        // expected 10 shows that the raise starts from the level known when the panel opened.
        prefs().setInt(c.key, 4);
        f.click(c.button);
        EXPECT_EQ(prefs().getInt(c.key, 0), 10);
        f.run(0.6f);
    }
}

// The choice sets time running at once, which the close needs in order to finish. The two looks,
// at 0.45 s and 0.55 s, lie on either side of the half second.
TEST_F(SkillsPanel, ThePanelClosesHalfASecondLaterWhileTheGameRuns) {
    panel().show(true);
    f.click("HealthUpgrade");
    EXPECT_EQ(timeScale(), 1);
    f.run(0.45f);
    EXPECT_TRUE(shown("SkillsPanel")) << "still shown while closing";
    f.run(0.1f);
    EXPECT_FALSE(shown("SkillsPanel"));
    EXPECT_EQ(timeScale(), 1);
}

// The second click comes 0.2 s into the first close, while the buttons still answer. Each click
// starts its own sequence and voice, and neither replaces the other's.
TEST_F(SkillsPanel, ASecondChoiceWhileClosingRaisesThatTrackTooWithItsOwnClose) {
    panel().show(true);
    f.click("HealthUpgrade");
    f.run(0.2f);
    f.click("SpeedUpgrade");
    EXPECT_EQ(prefs().getInt(progress::kLevelHealth, 0), 2);
    EXPECT_EQ(prefs().getInt(progress::kLevelSpeed, 0), 2);
    EXPECT_EQ(panel().runningSequences("close"), 2);
    EXPECT_EQ(panel().audio->voiceCount(), 2) << "each close plays the spell";
}

// By 0.6 s the panel has closed and time runs, so the tap goes to the yard. The speed is read from
// the agent after that tap, where the raised level must show.
TEST_F(SkillsPanel, ARaisedSpeedDrivesTheNextTapAtThreePointFour) {
    panel().show(true);
    f.click("SpeedUpgrade");
    f.run(0.6f);
    f.tap(f.screenOf({6, -0.3f, 6}));
    EXPECT_FLOAT_EQ(tank().agent->speed, 3.4f);
}

// Two audio sources are involved: the panel's own, which sounds for each track, and the manager's,
// which only the firing track adds to. The manager's voices are compared as a difference, so
// sounds already playing do not count.
TEST_F(SkillsPanel, FiringSoundsTheSpellTwiceAndTheOtherTracksOnce) {
    struct Case {
        const char* button;
        int cueVoices;
    };
    for (Case c : {Case{"FiringUpgrade", 1}, Case{"HealthUpgrade", 0}, Case{"SpeedUpgrade", 0}}) {
        SCOPED_TRACE(c.button);
        f.run(1);  // earlier sounds die away
        AudioSource& cues = *Manager::Instance->audio;
        int cuesBefore = cues.voiceCount();
        panel().show(true);
        f.click(c.button);
        EXPECT_EQ(panel().audio->voiceCount(), 1) << "the panel's own spell, at once";
        EXPECT_FLOAT_EQ(panel().audio->volume, 0.3f);
        f.step();
        EXPECT_EQ(cues.voiceCount() - cuesBefore, c.cueVoices) << "the manager's spell, in the next frame";
        f.run(0.6f);
    }
}

// With no star there is no choice to make: the buttons are dead and the close button is the one
// way out shown. It hides the panel and restores time at once, with no frame run in between.
TEST_F(SkillsPanel, OpenedWithoutAStarItOnlyShowsTheLevelsAndItsCloseButtonEndsIt) {
    panel().show(false);
    EXPECT_EQ(timeScale(), 0);
    for (const char* button : {"HealthUpgrade", "SpeedUpgrade", "FiringUpgrade"})
        EXPECT_FALSE(interactable(button)) << button;
    EXPECT_FALSE(shown("SkillsPrompt"));
    ASSERT_TRUE(shown("SkillsClose"));
    f.click("HealthUpgrade");
    EXPECT_EQ(prefs().getInt(progress::kLevelHealth, 0), 1) << "a button that is not interactable does nothing";
    f.click("SkillsClose");
    EXPECT_FALSE(shown("SkillsPanel"));
    EXPECT_EQ(timeScale(), 1);
}

// The firing track stands at 2 before the load. The panel is fetched again afterwards, since the
// load builds a new scene.
TEST_F(SkillsPanel, ALevelLoadBringsEveryTrackBackToOnePip) {
    panel().show(true);
    f.click("FiringUpgrade");
    f.run(0.6f);
    f.load(kPickupYard, "PickupYard");
    f.step();
    panel().show(true);
    EXPECT_EQ(pips("FiringPips"), 1);
}

}  // namespace
}  // namespace ta::test
