/*
 * Plays pointer input against the tank and checks what it makes of it: a short tap on the ground
 * drives, a press on the tank halts it, and a drag from the tank aims the turret. World points are
 * turned into screen points first, and the tank reacts as frames are stepped, so the number of
 * frames between press and release decides whether a gesture is a tap, a long press or a drag.
 * Touch count and time scale outlast a gesture, so tests that go on to further input set them
 * back.
 */
#include "tank_test_support.h"

#include "platform/core/engine.h"

namespace ta::test {
namespace {

class TankDriving : public TankTest {};

TEST_F(TankDriving, ATapDrivesAroundTheWallAndLeavesAShrinkingMarkerForHalfASecond) {
    f.tap(ground(0, 6));
    EXPECT_FLOAT_EQ(agent().speed, 3.2f);
    EXPECT_FALSE(agent().isStopped);
    EXPECT_NEAR(glm::distance(agent().destination(), Vec3(0, 0, 6)), 0, 0.3f);

    SceneObject* marker = f.scene().find("Marker");
    ASSERT_TRUE(marker);
    EXPECT_FLOAT_EQ(marker->position().y, -0.3f);
    EXPECT_NEAR(marker->position().x, 0, 0.05f);
    EXPECT_NEAR(marker->position().z, 6, 0.05f);
    // The Ref tells whether the marker still exists; the raw pointer could not be used for that
    // after its removal.
    Ref<SceneObject> placed = marker;
    float width = marker->localScale().x;
    f.step();
    EXPECT_LT(marker->localScale().x, width);
    f.run(0.4f);
    EXPECT_TRUE(placed);
    // The marker survives one frame plus 0.4 s, and another 0.1 s takes it past its half second.
    f.run(0.1f);
    EXPECT_FALSE(placed);

    float widest = 0;
    // Ten seconds are stepped frame by frame so that the widest point of the detour is caught. The
    // goal lies straight behind the wall, whose ends are at x = -5 and 5, so the route has to
    // swing out beyond 5.
    for (int i = 0; i < 60 * 10; ++i) {
        f.step();
        widest = std::max(widest, std::abs(tankObject().position().x));
        // The hull looks where it drives.
        if (agent().remainingDistance() > 2) {
            // A dot product above 0.5 keeps the hull within 60 degrees of its travel. The last two
            // units are left out, where a velocity near zero has no useful direction.
            EXPECT_GT(glm::dot(tankObject().forward(), normalized(agent().velocity())), 0.5f);
        }
    }
    EXPECT_GT(widest, 5) << "the wall is in the way";
    EXPECT_LT(glm::distance(tankObject().position(), Vec3(0, 0, 6)), 1.0f);
}

TEST_F(TankDriving, APressOnTheTankHaltsItWhereItIs) {
    f.tap(ground(-8, -5));
    f.run(1);
    Vec3 halted = tankObject().position();
    f.input().pressPointer(onTank());
    f.step();
    EXPECT_TRUE(agent().isStopped);
    EXPECT_EQ(tank().meObj.get(), &tankObject());
    EXPECT_NEAR(glm::distance(agent().nextPosition(), halted), 0, 0.2f);
    f.input().releasePointer(onTank());
    // Two more seconds show that the halt lasts after the release and was not just a pause during
    // the press.
    f.run(2);
    EXPECT_NEAR(glm::distance(tankObject().position(), halted), 0, 0.2f);

    // The next tap on the ground sends it on.
    f.tap(ground(-8, -5));
    f.run(3);
    EXPECT_LT(glm::distance(tankObject().position(), Vec3(-8, 0, -5)), 1.0f);
}

TEST_F(TankDriving, PointersOverTheInterfaceOrWithASecondFingerAreIgnored) {
    struct Case {
        const char* what;
        std::function<Vec2()> where;
        int touches;
    };
    // The points are functions so that each is worked out when its case runs, not when the table
    // is built.
    const Case cases[] = {
        {"a tap on a button over the ground", [this] { return f.centreOf("OptionsButton"); }, 1},
        {"a tap with two fingers", [this] { return ground(6, -5); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 before = tankObject().position();
        f.input().setTouchCount(c.touches);
        f.tap(c.where(), 2);
        f.input().setTouchCount(1);
        // The button's tap may open a menu that freezes time. Left frozen, the tank would stand
        // still whether or not the tap was ignored, and the check below would prove nothing.
        if (f.engine().time().timeScale() == 0) f.click("CloseOptions");
        f.run(1);
        EXPECT_EQ(f.scene().find("Marker"), nullptr);
        EXPECT_NEAR(glm::distance(tankObject().position(), before), 0, 0.01f);
    }
}

TEST_F(TankDriving, ATapInConsecutiveFramesComparesWithTheEarlierHoldPosition) {
    // A press and release one frame apart has no hold frame of its own: the tap drives only when
    // the latest hold position, left by an earlier press, is where it was released.
    struct Case {
        Vec2 earlierHold;
        bool drives;
    };
    Vec2 target = ground(6, -5);
    for (Case c : {Case{ground(-6, -5), false}, Case{target, true}}) {
        f.tap(c.earlierHold, 1);
        f.run(1.5f);
        // The earlier tap set the tank driving. It is halted here so that movement after this
        // point can come only from the second tap.
        agent().isStopped = true;
        Vec3 before = tankObject().position();
        f.tap(target, 0);
        f.run(1);
        EXPECT_EQ(glm::distance(tankObject().position(), before) > 1, c.drives);
    }
}

TEST_F(TankDriving, AClickFasterThanAFrameDrivesToo) {
    Vec2 target = ground(6, -5);
    f.input().pressPointer(target);
    f.input().releasePointer(target);
    // At 3.2 units a second the 6 units take just under 1.9 s.
    f.run(2);
    EXPECT_LT(glm::distance(tankObject().position(), Vec3(6, 0, -5)), 1.0f);
}

TEST_F(TankDriving, ATapWhileFrozenSetsTheDestinationAndTheTankGoesOnceTimeRuns) {
    f.engine().time().setTimeScale(0);
    f.tap(ground(6, -5), 60);  // a second of real time is no time at all
    EXPECT_FALSE(agent().isStopped);
    f.run(2);
    EXPECT_NEAR(tankObject().position().x, 0, 0.01f);
    f.engine().time().setTimeScale(1);
    f.run(3);
    EXPECT_LT(glm::distance(tankObject().position(), Vec3(6, 0, -5)), 1.0f);
}

TEST_F(TankDriving, ALongPressAwayFromTheTankDoesNothing) {
    // 40 frames at running time are two thirds of a second, too long for a tap, while 60 frames
    // count as one when time is frozen.
    f.tap(ground(6, -5), 40);
    f.run(1);
    EXPECT_EQ(f.scene().find("Marker"), nullptr);
    EXPECT_NEAR(tankObject().position().x, 0, 0.01f);
}

TEST_F(TankDriving, TheEngineSoundsWhileDrivingAndFallsSilentOnArrivalOrOnRequest) {
    f.tap(ground(8, -5));
    f.step(10);
    EXPECT_EQ(audio().clip.get(), tank().soundEngine.get());
    EXPECT_FLOAT_EQ(audio().volume, 0.1f);
    EXPECT_TRUE(audio().isPlaying());

    tankObject().sendMessage("stopSound");
    EXPECT_TRUE(f.log().contains("stopSound"));
    f.step(10);
    EXPECT_FALSE(audio().clip) << "silent until the next release";
    f.tap(ground(8, -5));
    f.step(5);
    EXPECT_EQ(audio().clip.get(), tank().soundEngine.get());

    // The 8 units take at most 2.5 s, so the tank has arrived. With `soundIdle` unset, arrival
    // leaves no clip at all.
    f.run(4);
    EXPECT_LT(agent().remainingDistance(), 1);
    EXPECT_FALSE(audio().clip);
    EXPECT_FALSE(tank().soundIdle);
}

class TankAiming : public TankTest {};

TEST_F(TankAiming, ADragFromTheTankTurnsTheTurretAwayAndPullsItTowardsTheFinger) {
    struct Case {
        float x, z;  // the drag point, relative to the tank
        Vec3 pull;   // the turret's pull towards the finger
    };
    // The pull is a tenth of the drag, capped at 0.5 on each axis separately: a drag of (4, -6)
    // would give (0.4, -0.6) and ends at (0.4, -0.5).
    for (Case c : {Case{0, -3, {0, 0, -0.3f}}, Case{-8, 0, {-0.5f, 0, 0}}, Case{4, -6, {0.4f, 0, -0.5f}}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        Vec3 tankAt = tankObject().position();
        aimBy(c.x, c.z);
        f.step(30);  // holding still lets the turret reach its goal
        EXPECT_TRUE(tank().aiming);
        Vec3 away = normalized(Vec3(-c.x, 0, -c.z));
        // The shot's direction runs from the finger to the tank, the drag negated, and keeps its
        // length.
        EXPECT_NEAR(glm::distance(tank().directionFire, Vec3(-c.x, 0, -c.z)), 0, 0.05f);
        EXPECT_GT(glm::dot(turret().forward(), away), 0.999f);
        Vec3 turretAt = turret().position();
        EXPECT_NEAR(turretAt.x, tankAt.x + c.pull.x, 0.02f);
        EXPECT_NEAR(turretAt.z, tankAt.z + c.pull.z, 0.02f);
        EXPECT_NEAR(loggedNumber("directionFire.magnitude = "), glm::length(Vec2(c.x, c.z)), 0.05);
        release();

        // Back at rest: 3 units a second, and towards the hull's heading.
        f.run(2);
        EXPECT_NEAR(glm::distance(turret().localPosition(), tank().origTurretPosition), 0, 0.001f);
        EXPECT_NEAR(angleBetween(turret().rotation(), tankObject().rotation()), 0, 0.01f);
    }
}

TEST_F(TankAiming, TheAimingCanvasShowsOnlyWithTheSwitchOnAndALongEnoughDrag) {
    struct Case {
        bool switchOn;
        float length;
        bool shown;
    };
    for (Case c : {Case{false, 3, false}, Case{true, 0.4f, false}, Case{true, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.switchOn) + " " + std::to_string(c.length));
        tank().playerData->isAiming = c.switchOn;
        // Short drags end on the hull's top, which the pointer rays hit too.
        Vec3 at = tankObject().position();
        aimAt({at.x, c.length < 1 ? 1.0f : 0.0f, at.z - c.length});
        // The slider shows ten times the drag's length, 4 for 0.4 and 30 for 3, and is updated
        // even while the canvas stays hidden.
        EXPECT_NEAR(tank().AimingSlider->value(), 10 * c.length, 0.1f);
        EXPECT_EQ(tank().CanvasAiming->activeSelf(), c.shown);
        release();
        EXPECT_FALSE(tank().CanvasAiming->activeSelf());
    }
}

TEST_F(TankAiming, AimFramesNeitherMoveNorHealTheTank) {
    tank()._health = 150;
    aimBy(0, -3);
    double before = tank()._health;
    // The agent is given a free route by hand, so only the aiming can hold it back. Outside
    // aiming, 60 frames would heal 3 points and cover about 3 units.
    agent().isStopped = false;
    agent().setDestination({8, 0, -5});
    f.step(60);
    EXPECT_DOUBLE_EQ(tank()._health, before);
    EXPECT_NEAR(tankObject().position().x, 0, 0.01f);
    EXPECT_NEAR(loggedNumber("directionFire.magnitude = "), 3, 0.05);
}

TEST_F(TankAiming, ASecondFingerDropsTheAimWithoutAShot) {
    aimBy(0, -4);
    f.input().setTouchCount(2);
    // The second finger has to be seen in some frames before the release; the count returns to one
    // only afterwards, so the release itself still happens with two.
    f.step(5);
    release();
    f.input().setTouchCount(1);
    f.step();
    EXPECT_EQ(copiesOf("rocket", f.scene().find("rocket")), 0);
    EXPECT_EQ(tank().runningSequences("tankFire"), 0);
}

}  // namespace
}  // namespace ta::test
