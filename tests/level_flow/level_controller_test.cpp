/*
 * Drives the level controller through loaded levels and checks what it leaves in the time scale,
 * the preferences, the log, the mixer and the pending scene. Stored values are written before
 * open, because the controller reads them in its set-up on the first frame. A level comes up at
 * time scale 0; f.start() sets it running and the options panel freezes it again, which matters
 * wherever a wait counts game time. A direct navigation call only leaves a pending scene, so a
 * test can look at the request before the next f.step() loads it.
 */
#include <algorithm>

#include "level_flow/bg_script.h"
#include "level_flow/manager.h"
#include "level_flow/progress_keys.h"
#include "level_test_support.h"
#include "platform/render/camera.h"
#include "skill_key_reader.h"

namespace ta::test {
namespace {

class LevelController : public LevelTest {};

TEST_F(LevelController, TheLevelWaitsFrozenBehindItsStartPanelUntilStarted) {
    open("level1");
    EXPECT_TRUE(f.named("BeginPanel").activeSelf());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(f.log().contains("captionAiming = false"));
    EXPECT_TRUE(f.log().contains("maxOpenedLevel=1"));
    EXPECT_FALSE(f.scene().find("AimingCaption"));

    f.start();
    EXPECT_FALSE(f.named("BeginPanel").activeSelf());
    EXPECT_EQ(timeScale(), 1);

    openOptions();
    EXPECT_TRUE(f.named("OptionsPanel").activeSelf());
    EXPECT_EQ(timeScale(), 0);
    f.click("CloseOptions");
    EXPECT_FALSE(f.named("OptionsPanel").activeSelf());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(LevelController, ZoomButtonsStoreUnclampedValuesThatTheFrameClampsAndTheCameraEasesTowards) {
    struct Case {
        float stored;
        const char* button;
        float storedAfter, target;
    };
    // Plus lowers the field of view by 2 and minus raises it by 2, within 4 to 50. From 4, plus
    // stores 2, but the frame brings the working value back to 4. The stored 80 is already clamped
    // to 50 by the first frame, so plus then stores 48, not 78.
    for (Case c : {Case{4, "ZoomPlus", 2, 4}, Case{50, "ZoomMinus", 52, 50}, Case{26, "ZoomPlus", 24, 24},
                   Case{26, "ZoomMinus", 28, 28}, Case{80, "ZoomPlus", 48, 48}}) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.stored));
        prefs().setFloat(progress::kZoom, c.stored);
        open("level1");
        f.start();
        openOptions();
        f.click(c.button);
        // The clamp belongs to the frame, not to the button, and it works even with time frozen.
        f.step();
        EXPECT_FLOAT_EQ(prefs().getFloat(progress::kZoom, 0), c.storedAfter);
        EXPECT_FLOAT_EQ(controller().zoom, c.target);

        // Frozen, the view holds still; running, it closes a twelfth of the gap in a 1/60 s frame.
        Camera& camera = *Camera::main(f.scene());
        float before = camera.fieldOfView;
        f.step(5);
        EXPECT_FLOAT_EQ(camera.fieldOfView, before);
        f.click("CloseOptions");
        // Read again once time runs, so that the expected step starts from where the view stands
        // after the click.
        before = camera.fieldOfView;
        f.step();
        // The rate is 5 per second, so a gap of 2 shrinks by 2 * 5 / 60, about 0.167, in this
        // frame.
        EXPECT_NEAR(camera.fieldOfView, before + (c.target - before) * 5.0f / 60.0f, 1e-3f);
        // Each frame leaves 11/12 of the gap, so after 240 frames practically nothing remains.
        f.run(4);
        EXPECT_NEAR(camera.fieldOfView, c.target, 0.01f);
    }
}

TEST_F(LevelController, TheZoomIsClampedEvenWhenTheLimitsAreTheWrongWayRound) {
    struct Case {
        float minZoom, maxZoom, zoom, clamped;
    };
    // The lower limit is tested first and its result is not tested against the upper one. With
    // limits 30 and 10, a zoom of 20 is below 30 and becomes 30, while 40 passes the first test
    // and becomes 10. std::clamp can't stand in here: its behaviour is undefined when the low
    // bound exceeds the high one.
    for (Case c : {Case{4, 50, 2, 4}, Case{4, 50, 60, 50}, Case{4, 50, 26, 26}, Case{30, 10, 5, 30},
                   Case{30, 10, 40, 10}, Case{30, 10, 20, 30}}) {
        SCOPED_TRACE(std::to_string(c.zoom) + " in [" + std::to_string(c.minZoom) + ", " + std::to_string(c.maxZoom) +
                     "]");
        open("level1");
        controller().minZoom = c.minZoom;
        controller().maxZoom = c.maxZoom;
        controller().zoom = c.zoom;
        f.step();
        EXPECT_EQ(controller().zoom, c.clamped);
    }
}

TEST_F(LevelController, TheSoundToggleStoresItsStateAndPausesAllAudio) {
    open("level1");
    f.start();
    openOptions();
    f.click("SoundToggle");
    EXPECT_FALSE(soundToggle().isOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().getInt(progress::kSoundFX, -1), 0);
    EXPECT_TRUE(mixer().paused());
    EXPECT_TRUE(f.log().contains("sound=False"));

    // Off stays off in the next level and after a restart of the program.
    f.restart();
    // Another level in a restarted program has only the stored 0 to go by, so the set-up itself
    // must pause the mixer and turn the toggle off.
    open("level2");
    EXPECT_TRUE(mixer().paused());
    EXPECT_FALSE(soundToggle().isOn());

    f.start();
    openOptions();
    f.click("SoundToggle");
    EXPECT_EQ(prefs().getInt(progress::kSoundFX, -1), 1);
    EXPECT_FALSE(mixer().paused());
    EXPECT_TRUE(f.log().contains("sound=True"));
}

TEST_F(LevelController, OnlyTheValueOneMeansSoundOnAndTheSetUpStoresNothing) {
    for (int stored : {0, 2, -1, 1}) {
        SCOPED_TRACE(stored);
        prefs().setInt(progress::kSoundFX, stored);
        open("level1");
        EXPECT_EQ(mixer().paused(), stored != 1);
        EXPECT_EQ(soundToggle().isOn(), stored == 1);
        EXPECT_EQ(prefs().getInt(progress::kSoundFX, -99), stored) << "the stored value is left as it is";
        // Using the toggle logs a line that begins with "sound=". The set-up must put the toggle
        // in position without setting that off, or loading a level would overwrite a stored 2 or
        // -1. rfind from position 0 matches only at the start of the line.
        for (const LogLine& line : f.log().lines()) EXPECT_NE(line.text.rfind("sound=", 0), 0u) << line.text;
    }
}

TEST_F(LevelController, EveryLoadOfALevelResetsTheSkillsBeforeAnyComponentReadsThem) {
    struct Case {
        const char* from;
        int maxOpened;
        std::function<void(BG_Script&)> leave;
    };
    // Four ways to leave a level, each arranged to end in level2. nextLevel needs level 2 to be
    // open already, hence the 2 in its row.
    const Case cases[] = {
        {"level2", 1, [](BG_Script& c) { c.Restart(); }},
        {"level2", 1, [](BG_Script& c) { c.replay(); }},
        {"level1", 2, [](BG_Script& c) { c.nextLevel(); }},
        {"level3", 3, [](BG_Script& c) { c.prevLevel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        prefs().setInt(progress::kMaxOpenedLevel, c.maxOpened);
        open(c.from);
        // Restart waits in game time, so it would never load behind the start panel.
        f.start();
        // Values other than 1 make a missing or late reset visible: the reader would then report
        // 3, 3, 3.
        for (const char* key : {progress::kLevelHealth, progress::kLevelFiring, progress::kLevelSpeed}) prefs().setInt(key, 3);
        // Opening the starting level has already produced a reading, which must not count.
        SkillKeyReader::readings.clear();
        c.leave(controller());
        // Long enough for the wait of about 4 seconds in Restart; the other three load on the
        // first step.
        f.run(4.5f);
        ASSERT_EQ(f.scene().name(), "level2");
        // A single reading also shows that level2 was loaded once and not twice.
        ASSERT_EQ(SkillKeyReader::readings.size(), 1u);
        EXPECT_EQ(SkillKeyReader::readings[0], (std::array<int, 3>{1, 1, 1}));
    }
    SkillKeyReader::readings.clear();
    f.restart();
    open("level2");
    ASSERT_EQ(SkillKeyReader::readings.size(), 1u);
    EXPECT_EQ(SkillKeyReader::readings[0], (std::array<int, 3>{1, 1, 1}));
}

TEST_F(LevelController, ARestartAskedForWhileFrozenLoadsOnlyOnceTimeRuns) {
    open("level1");
    f.start();
    openOptions();
    // The reference turns false when its controller is destroyed, which tells a reload from
    // staying, although both scenes are called level1.
    Ref<BG_Script> old = &controller();
    old->Restart();
    EXPECT_TRUE(f.log().contains("Loaded"));
    EXPECT_EQ(Manager::Instance->runningSequences("SoundLose"), 1);

    // The waiting sequence counts game time: ten seconds of frozen frames neither start the sound
    // nor load the level.
    f.run(10);
    EXPECT_TRUE(old);
    EXPECT_EQ(Manager::Instance->audio->voiceCount(), 0);

    f.click("CloseOptions");
    f.step();
    EXPECT_EQ(Manager::Instance->audio->voiceCount(), 1);
    EXPECT_FLOAT_EQ(Manager::Instance->audio->volume, 0.5f);
    // The sound starts on the first running frame, and the load follows about 4 seconds later: the
    // old controller is still there after 3.8 seconds and gone 0.3 seconds after that.
    f.run(3.8f);
    EXPECT_TRUE(old);
    f.run(0.3f);
    EXPECT_FALSE(old);
    EXPECT_EQ(f.scene().name(), "level1");
    // The load alone doesn't freeze time; the new controller's set-up does, on its first frame.
    f.step();
    EXPECT_EQ(timeScale(), 0);  // the new load waits behind its own start panel
}

TEST_F(LevelController, LevelButtonsShowWhereTheyLead) {
    struct Case {
        const char* level;
        int maxOpened;
        bool next, prev;
    };
    // Next shows when a higher level than this one is open, prev when this isn't the first. Level
    // 3 with 3 open therefore shows only prev, although the test game has a level4.
    for (Case c : {Case{"level1", 1, false, false}, Case{"level1", 2, true, false}, Case{"level2", 3, true, true},
                   Case{"level3", 3, false, true}}) {
        SCOPED_TRACE(std::string(c.level) + " with " + std::to_string(c.maxOpened) + " open");
        prefs().setInt(progress::kMaxOpenedLevel, c.maxOpened);
        open(c.level);
        EXPECT_EQ(f.named("NextLevel").activeSelf(), c.next);
        EXPECT_EQ(f.named("PrevLevel").activeSelf(), c.prev);
    }
}

TEST_F(LevelController, NavigationLoadsOnlyLevelsThatAreOpenAndSetsTimeRunning) {
    struct Case {
        const char* level;
        int maxOpened;
        void (BG_Script::*operation)();
        const char* loads;  // "" for nothing
    };
    const Case cases[] = {
        {"level1", 1, &BG_Script::prevLevel, ""},       {"level1", 1, &BG_Script::nextLevel, ""},
        {"level1", 2, &BG_Script::nextLevel, "level2"}, {"level2", 1, &BG_Script::prevLevel, "level1"},
        {"level3", 3, &BG_Script::nextLevel, ""},       {"level3", 3, &BG_Script::replay, "level3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " -> " + c.loads);
        prefs().setInt(progress::kMaxOpenedLevel, c.maxOpened);
        // The level is still behind its start panel at time scale 0, so a scale of 1 afterwards
        // can only come from the operation. A refused move must leave it at 0.
        open(c.level);
        (controller().*c.operation)();
        EXPECT_EQ(f.engine().pendingScene(), c.loads);
        EXPECT_EQ(timeScale(), *c.loads ? 1 : 0);
        f.step();
        EXPECT_EQ(f.scene().name(), *c.loads ? c.loads : c.level);
    }
}

TEST_F(LevelController, TheNextLevelOpensWhenTheExitOpenedItDuringTheVisit) {
    prefs().setInt(progress::kMaxOpenedLevel, 3);
    open("level3");
    EXPECT_FALSE(f.named("NextLevel").activeSelf());
    prefs().setInt(progress::kMaxOpenedLevel, 4);  // as the level exit writes it
    // Called directly, since the button was hidden at set-up. The call reads the stored number
    // again; with the 3 kept from the load it would refuse to go on.
    controller().nextLevel();
    EXPECT_EQ(controller().maxOpenedLevel, 4);
    EXPECT_EQ(f.engine().pendingScene(), "level4");
}

TEST_F(LevelController, ANextLevelThatIsNotThereIsLoggedAndThePlayerStaysInTheLevel) {
    prefs().setInt(progress::kMaxOpenedLevel, 5);
    open("level4");  // the last level of the test game
    f.start();
    Ref<BG_Script> before = &controller();
    controller().nextLevel();
    // The controller checks only that the level number is open, so it asks for level5 all the
    // same. That the scene doesn't exist comes out when the engine tries to load it.
    EXPECT_EQ(f.engine().pendingScene(), "level5");
    ASSERT_NO_THROW(f.step());
    EXPECT_EQ(f.scene().name(), "level4");
    EXPECT_TRUE(before) << "the level was not reloaded";
    // The failed request is dropped, so later frames don't try it again.
    EXPECT_EQ(f.engine().pendingScene(), "");
    auto error = std::find_if(f.log().lines().begin(), f.log().lines().end(),
                              [](const LogLine& l) { return l.level == LogLevel::Error; });
    ASSERT_NE(error, f.log().lines().end());
    EXPECT_NE(error->text.find("scene 'level5'"), std::string::npos) << error->text;
    EXPECT_NE(error->text.find("staying in scene 'level4'"), std::string::npos) << error->text;
    f.step(3);
    EXPECT_EQ(timeScale(), 1) << "the level keeps running";
}

TEST_F(LevelController, TheMenuButtonLeavesTimeAsItIsAndQuitEndsTheProgram) {
    open("level1");
    controller().toMainMenu();
    EXPECT_TRUE(f.log().contains("toMainMenu"));
    EXPECT_EQ(f.engine().pendingScene(), "MainMenu");
    EXPECT_EQ(timeScale(), 0);

    open("level1");
    EXPECT_FALSE(f.engine().quitRequested());
    controller().Quit();
    EXPECT_TRUE(f.engine().quitRequested());
}

TEST_F(LevelController, TheAimingImageFollowsTheSwitchOnceTheAimingButtonIsUsed) {
    open("level1");
    f.start();
    SceneObject& image = f.named("AimingImage");
    // Switched off by hand as a marker: the record is not aiming, so a controller already driving
    // the image would switch it back on within these frames.
    image.setActive(false);
    f.step(3);
    EXPECT_FALSE(image.activeSelf()) << "untouched before the first use";

    auto& record = *controller().playerData;
    struct Press {
        bool aiming, imageShown;
    };
    // The image shows the opposite of the switch: the first press turns aiming on and hides it,
    // the second turns aiming off and shows it.
    for (Press p : {Press{true, false}, Press{false, true}}) {
        controller().AimingOnOff();
        EXPECT_EQ(record.isAiming, p.aiming);
        EXPECT_FALSE(controller().AimingReady);
        f.step(2);  // a physics step passes
        EXPECT_EQ(image.activeSelf(), p.imageShown);
    }
}

}  // namespace
}  // namespace ta::test
