// What the shipped first level shows the player about aiming and hits: the aim line on the
// ground, the flashes and the red edge of a hit, and the health numbers on the bar.
#include <gtest/gtest.h>

#include "enemies/mummy.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/controls.h"
#include "support/game_fixture.h"
#include "tank/aim_line.h"
#include "tank/hit_flash.h"
#include "tank/hit_glow.h"
#include "tank/player1.h"

namespace ta::test {
namespace {

class ShippedFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        f.loadScene("level1");
        f.step();
        f.start();
        f.run(3);  // the camera settles at its zoom
    }
    Player1& tank() { return *f.scene().findWithTag("Player")->get<Player1>(); }
    AimLine& line() { return *f.object("AimLine").get<AimLine>(); }
    Vec2 onTank() { return f.screenOf(tank().object().position() + Vec3(0, 1, 0)); }
    /// Presses on the tank and drags to the ground point `offset` away from it, still held.
    void dragBy(Vec3 offset) {
        Vec2 from = onTank();
        f.input().pressPointer(from);
        f.step();
        Vec3 at = tank().object().position();
        Vec2 to = f.screenOf(Vec3(at.x + offset.x, at.y, at.z + offset.z));
        for (int i = 1; i <= 8; ++i) {
            f.input().movePointer(from + (to - from) * (static_cast<float>(i) / 8));
            f.step();
        }
    }
    Vec4 beamColor() { return f.named("AimBeam").get<MeshRenderer>()->color; }

    GameFixture f;  // the shipped scenes
};

TEST_F(ShippedFeedback, TheAimLinePointsAwayFromTheDragAndGrowsWithItsLength) {
    EXPECT_FALSE(line().shown());
    EXPECT_FALSE(f.named("AimBeam").activeSelf());
    struct Case {
        Vec3 drag;
        bool ready;
        float length;  // launch speed times 0.6 s; a drag too short to fire draws the slowest shot
    };
    for (Case c : {Case{{0, 0, -3}, true, 3 * 3 * 0.6f}, Case{{-4, 0, 0}, true, 3 * 4 * 0.6f},
                   Case{{0, 0, -8}, true, 3 * 5 * 0.6f}, Case{{0, 0, -1.8f}, false, 3 * 2 * 0.6f}}) {
        SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.z);
        dragBy(c.drag);
        ASSERT_TRUE(line().shown());
        EXPECT_TRUE(f.named("AimBeam").activeInHierarchy());
        EXPECT_EQ(line().ready(), c.ready);
        EXPECT_EQ(f.named("TooShortCaption").activeInHierarchy(), !c.ready);
        EXPECT_NEAR(line().length(), c.length, 0.15f);
        // The rocket leaves against the drag: the line heads the other way.
        Vec3 away = normalized(-c.drag);
        EXPECT_GT(glm::dot(line().heading(), away), 0.99f);
        // The beam lies along the heading, from the tank outwards.
        Vec3 beamAt = f.named("AimBeam").position() - tank().object().position();
        EXPECT_GT(glm::dot(normalized(Vec3(beamAt.x, 0, beamAt.z)), away), 0.99f);
        EXPECT_LT(beamColor().a, c.ready ? 1.01f : 0.5f);
        if (c.ready) {
            EXPECT_GT(beamColor().a, 0.7f) << "a shot that fires is drawn bright";
        }
        f.input().releasePointer(f.input().pointerPosition());
        f.step();
        EXPECT_FALSE(line().shown()) << "gone with the release";
        EXPECT_FALSE(f.named("AimBeam").activeInHierarchy());
        EXPECT_FALSE(f.named("TooShortCaption").activeInHierarchy());
        f.run(1);
    }
}

TEST_F(ShippedFeedback, TheLineStaysHiddenForATapOnTheGround) {
    Vec3 at = tank().object().position();
    f.input().pressPointer(f.screenOf(at + Vec3(4, 0, 4)));
    f.step(5);
    EXPECT_FALSE(line().shown());
    f.input().releasePointer(f.input().pointerPosition());
    f.step();
}

TEST_F(ShippedFeedback, AnAcceptedHitFlashesTheTankAndGlowsAtTheEdgesAndAnIgnoredOneDoesNot) {
    HitFlash& flash = *tank().get<HitFlash>();
    HitGlow& glow = *f.object("HitGlow").get<HitGlow>();
    MeshRenderer& hull = *tank().object().child("Hull")->get<MeshRenderer>();
    const Vec4 hullEmission = hull.emission;
    EXPECT_EQ(glow.strength(), 0);
    EXPECT_FALSE(f.named("GlowTop").activeSelf());

    tank().object().sendMessage("doDamage", 30);
    f.step();
    EXPECT_TRUE(flash.flashing());
    EXPECT_EQ(hull.emission, flash.flashColor);
    EXPECT_GT(glow.strength(), 0.5f);
    EXPECT_TRUE(f.named("GlowTop").activeInHierarchy());
    EXPECT_NEAR(f.named("GlowLeft").get<Image>()->color.a, glow.strength(), 1e-6f);

    f.run(1);
    EXPECT_FALSE(flash.flashing());
    EXPECT_EQ(hull.emission, hullEmission) << "the hull's own glow comes back";
    EXPECT_EQ(glow.strength(), 0);
    EXPECT_FALSE(f.named("GlowTop").activeSelf());

    // Within the three seconds after a hit the tank ignores damage, and nothing shows.
    const double health = tank()._health;
    tank().object().sendMessage("doDamage", 30);
    f.step();
    EXPECT_NEAR(tank()._health, health, 0.1) << "the hit was ignored";
    EXPECT_FALSE(flash.flashing());
    EXPECT_EQ(glow.strength(), 0);
}

TEST_F(ShippedFeedback, AStruckEnemyFlashesAndOneThatDiesAtOnceStillShowsTheHit) {
    struct Case {
        const char* enemy;
        int damage;
        bool dies;
    };
    for (Case c : {Case{"MummyRoamer", 30, false}, Case{"MummyGuard", 100, true}}) {
        SCOPED_TRACE(c.enemy);
        SceneObject& enemy = f.object(c.enemy);
        const Vec3 at = enemy.position();
        auto sparksNear = [&] {
            int n = 0;
            for (SceneObject* o : f.scene().objects())
                if (o->name() == "HitSpark" && glm::distance(o->position(), at) < 2 && !o->removalPending()) ++n;
            return n;
        };
        enemy.sendMessage("doDamage", c.damage);
        EXPECT_EQ(enemy.get<mummy>()->died, c.dies);
        EXPECT_EQ(sparksNear(), 1) << "a burst at the enemy, which outlives a hidden body";
        EXPECT_TRUE(enemy.get<HitFlash>()->flashing());
        f.run(1);
        EXPECT_FALSE(enemy.get<HitFlash>()->flashing());
        EXPECT_EQ(sparksNear(), 0) << "the burst is removed";
    }
}

TEST_F(ShippedFeedback, TheHealthBarShowsItsNumbers) {
    Text& numbers = *f.named("HealthNumbers").get<Text>();
    tank()._health = 100;
    f.step();
    EXPECT_EQ(numbers.text, "100 / 200");
    tank()._health = 57.9;
    f.step();
    EXPECT_EQ(numbers.text, "57 / 200") << "the bar's own whole number";
}

}  // namespace
}  // namespace ta::test
