/*
 * Follows the tank's health from healing to death: the gain per frame, the bar that mirrors it,
 * the grace after a hit, hearts, the icons of the player record and the reload. The tests set
 * `_health` or a stored level, act through messages or direct calls, then step the fixture and
 * read the result. A hit is read before the next step where healing would blur the number.
 */
#include "level_flow/bg_script.h"
#include "level_flow/manager.h"
#include "level_flow/progress_keys.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/widget.h"
#include "tank_test_support.h"

namespace ta::test {
namespace {

class TankHealth : public TankTest {
protected:
    void hit(int damage) { tankObject().sendMessage("doDamage", damage); }
    Slider& bar() { return *tank().HealthSlider; }
};

TEST_F(TankHealth, HealthRegeneratesEveryFrameAtTheTimeScale) {
    EXPECT_EQ(tank().maxHealth, 200);
    struct Case {
        float timeScale;
        double perFrame;
    };
    // At full speed 60 frames add 3, giving 103. At half speed they add 1.5, and the bar shows 101
    // for 101.5 because it drops the fraction. Frozen time adds nothing.
    for (Case c : {Case{1, 0.05}, Case{0.5f, 0.025}, Case{0, 0}}) {
        SCOPED_TRACE(c.timeScale);
        f.engine().time().setTimeScale(c.timeScale);
        tank()._health = 100;
        f.step(60);
        EXPECT_NEAR(tank()._health, 100 + 60 * c.perFrame, 1e-9);
        EXPECT_EQ(bar().value(), static_cast<int>(tank()._health));
    }
}

TEST_F(TankHealth, ALevelStartsAtAHundredOfTwoHundredAndTheBarFollowsTheHealthLevel) {
    f.loadScene("level1");
    f.step();  // set-up behind the start panel, where nothing heals
    EXPECT_EQ(tank()._health, 100);
    EXPECT_FLOAT_EQ(bar().maxValue(), 200);
    EXPECT_EQ(bar().value(), 100);
    f.start();
    struct Case {
        int level, maxHealth;
        float width;
    };
    // Each level above the first adds 30 to the maximum: level 5 gives 200 + 4 * 30 = 320. The
    // bar's width is half the maximum, so 160 there.
    for (Case c : {Case{1, 200, 100}, Case{5, 320, 160}, Case{10, 470, 235}}) {
        f.engine().prefs().setInt(progress::kLevelHealth, c.level);
        tank().updateSkills();
        f.step();
        EXPECT_EQ(tank().maxHealth, c.maxHealth);
        EXPECT_FLOAT_EQ(bar().maxValue(), static_cast<float>(c.maxHealth));
        EXPECT_EQ(bar().object().get<Widget>()->sizeDelta, Vec2(c.width, 50));
    }
}

TEST_F(TankHealth, AHitIsFollowedByThreeSecondsOfGrace) {
    tank()._health = 150;
    hit(30);
    double afterFirst = tank()._health;
    EXPECT_NEAR(afterFirst, 120, 1e-9);
    EXPECT_FALSE(tank().canDamaged);
    EXPECT_EQ(copiesOf("fireball", f.scene().find("fireball")), 1);

    f.run(1);
    int voices = audio().voiceCount();
    hit(30);  // dropped: no sound, no effect, no change
    // The dropped hit does not interrupt healing: 60 frames at 0.05 bring 120 to 123.
    EXPECT_NEAR(tank()._health, afterFirst + 60 * 0.05, 1e-6);
    EXPECT_EQ(audio().voiceCount(), voices);
    EXPECT_EQ(copiesOf("fireball", f.scene().find("fireball")), 0) << "the first effect lasted a second";

    // With the second already run this makes 3.05 s, just past the grace.
    f.run(2.05f);
    EXPECT_TRUE(tank().canDamaged);
    double before = tank()._health;
    hit(30);
    EXPECT_NEAR(tank()._health, before - 30, 1e-9);
}

TEST_F(TankHealth, AHeartOverfillsUntilTheNextHealthStep) {
    tank()._health = 150;
    tankObject().sendMessage("addHeart");
    EXPECT_NEAR(tank()._health, 250, 1e-9);
    f.step();
    EXPECT_EQ(tank()._health, 200);
}

TEST_F(TankHealth, AHitToZeroOrBelowKills) {
    struct Case {
        double health;
        int damage;
        bool dies;
    };
    // 30.5 - 30 leaves half a point and the tank lives; exactly zero already kills.
    for (Case c : {Case{30, 30, true}, Case{30.5, 30, false}, Case{10, 100, true}}) {
        SCOPED_TRACE(c.health);
        // Each case needs a fresh level, since a death or the grace from the previous hit would
        // carry over.
        f.loadScene("level1");
        f.step();
        f.start();
        tank()._health = c.health;
        hit(c.damage);
        EXPECT_EQ(tank().died, c.dies);
    }
}

TEST_F(TankHealth, DeathExplodesRemovesTheTankAndReloadsTheLevelFourSecondsLaterWithTheLoseCue) {
    // A Ref turns false once its object is gone, which is how the tank's removal and the level's
    // replacement are seen below.
    Ref<SceneObject> tankRef = &tankObject();
    Ref<BG_Script> controller = f.object("BG_Script").get<BG_Script>();
    tank()._health = 50;
    hit(100);
    EXPECT_TRUE(tank().died);
    RigidBody& body = *tankObject().get<RigidBody>();
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(body.detectCollisions());
    EXPECT_TRUE(f.log().contains("Loaded"));
    EXPECT_EQ(controller->runningSequences("Restarting1"), 1);
    SceneObject* explosion = nullptr;
    // The template has the same name and is what `find` returns, so the explosion is the other
    // object so named.
    for (SceneObject* o : f.scene().objects())
        if (o->name() == "Explosion1" && o != f.scene().find("Explosion1")) explosion = o;
    ASSERT_TRUE(explosion);
    EXPECT_TRUE(explosion->get<ParticleEffect>()->isPlaying());
    EXPECT_NEAR(glm::distance(explosion->position(), tankObject().transformPoint({0, 0.3f, 0})), 0, 1e-5f);

    tankObject().sendMessage("die");  // a second death changes nothing
    EXPECT_EQ(controller->runningSequences("Restarting1"), 1);

    f.step();
    EXPECT_EQ(Manager::Instance->audio->voiceCount(), 1);
    f.run(0.5f);
    EXPECT_FALSE(tankRef);
    // About 3.92 s after the death the old level still stands; the next 0.2 s cross the
    // four-second mark.
    f.run(3.4f);
    EXPECT_TRUE(controller);
    f.run(0.2f);
    EXPECT_FALSE(controller);
    EXPECT_EQ(f.scene().name(), "level1");
    ASSERT_TRUE(f.scene().findWithTag("Player"));
}

TEST_F(TankHealth, TheHeartPanelShowsOneIconPerFullHundredOfTheRecord) {
    struct Case {
        int recordHealth, icons;
    };
    SceneObject& panel = *tank().healthPanel;
    EXPECT_EQ(panel.children().size(), 3u);  // the test record holds 300
    // Only full hundreds count: 999 gives 9 icons and 99 none. The last case leaves one icon for
    // the check after the loop.
    for (Case c : {Case{999, 9}, Case{99, 0}, Case{100, 1}}) {
        tank().playerData->Health = c.recordHealth;
        tank().updateHealthPanel();
        f.step();
        EXPECT_EQ(panel.children().size(), static_cast<size_t>(c.icons)) << c.recordHealth;
    }
    hit(40);
    f.step();
    EXPECT_EQ(panel.children().size(), 1u) << "icons do not follow the health";
}

}  // namespace
}  // namespace ta::test
