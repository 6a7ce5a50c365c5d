/*
 * Checks that skill levels live in the preference store and reach the tank's fields through
 * `updateSkills` or the add operations. Tests that write the store directly must call
 * `updateSkills` before they rely on the new level.
 */
#include "level_flow/bg_script.h"
#include "level_flow/progress_keys.h"
#include "tank_test_support.h"

namespace ta::test {
namespace {

class TankSkills : public TankTest {
protected:
    PreferenceStore& prefs() { return f.engine().prefs(); }
};

TEST_F(TankSkills, TheAddOperationsRaiseTheStoredLevelWithoutLimit) {
    struct Case {
        void (Player1::*add)();
        const char* key;
        int Player1::*field;
    };
    for (Case c : {Case{&Player1::addLevelHealth, progress::kLevelHealth, &Player1::levelHealth},
                   Case{&Player1::addLevelFiring, progress::kLevelFiring, &Player1::levelFiring},
                   Case{&Player1::addLevelSpeed, progress::kLevelSpeed, &Player1::levelSpeed}}) {
        SCOPED_TRACE(c.key);
        // Starting at 10 shows that no cap applies there: both the store and the field go on to
        // 11.
        prefs().setInt(c.key, 10);
        (tank().*c.add)();
        EXPECT_EQ(prefs().getInt(c.key, 0), 11);
        EXPECT_EQ(tank().*c.field, 11);
    }
}

TEST(TankSkillKeys, AnAbsentKeyCountsAsLevelOne) {
    GameFixture bare;
    bare.load(R"({"objects": []})");
    Player1& probe = bare.scene().create("Probe").add<Player1>();
    probe.updateSkills();
    EXPECT_EQ(probe.levelHealth, 1);
    EXPECT_EQ(probe.levelFiring, 1);
    EXPECT_EQ(probe.levelSpeed, 1);
    probe.addLevelSpeed();
    // The fallback here is 0, so a 2 proves that the missing level was counted as one, raised and
    // stored.
    EXPECT_EQ(bare.engine().prefs().getInt(progress::kLevelSpeed, 0), 2);
}

TEST_F(TankSkills, ARaisedSpeedDrivesTheNextTapFaster) {
    prefs().setInt(progress::kLevelSpeed, 2);
    tank().updateSkills();
    f.tap(ground(8, -5));
    // Level 2 adds 0.2 to the 3.2 of level one.
    EXPECT_FLOAT_EQ(agent().speed, 3.4f);
}

TEST_F(TankSkills, SkillsRaisedInALevelAreOneAgainAfterARestart) {
    tank().addLevelHealth();
    tank().addLevelFiring();
    tank().addLevelSpeed();
    EXPECT_EQ(tank().levelHealth, 2);
    f.object("BG_Script").get<BG_Script>()->Restart();
    // The restart takes effect only after a delay, which 4.1 s outlasts; the extra step lets the
    // new level run a frame.
    f.run(4.1f);
    f.step();
    // `tank()` searches the scene on each call, so these checks read the reloaded level's tank,
    // not the one raised above.
    EXPECT_EQ(tank().levelHealth, 1);
    EXPECT_EQ(tank().levelFiring, 1);
    EXPECT_EQ(tank().levelSpeed, 1);
}

}  // namespace
}  // namespace ta::test
