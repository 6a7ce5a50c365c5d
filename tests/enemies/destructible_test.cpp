/*
 * Breaks crates and drums by sending them damage and checks what follows: the explosion, the
 * debris, the enemy count, and either removal or a return. Crates carry canDestroy and go for
 * good; drums carry respawnObj, which parks the object far away and later brings it back. Most
 * checks bracket a delay, with one run ending just before it and another just after, so the
 * lengths of the runs depend on each other.
 */
#include "enemies/can_destroy.h"
#include "enemies/respawn_obj.h"
#include "enemy_test_support.h"
#include "level_flow/victory_counter.h"

namespace ta::test {
namespace {

class Destructible : public EnemyTest {
protected:
    // The tank stands at z = -15, which sets the direction in which debris flies. One frame passes
    // before the test goes on.
    void loadWith(const std::string& objects) {
        f.load(enemyArena({0, 0, -15}, objects));
        f.step();
    }
    void hit(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) f.object(name).sendMessage("doDamage", 100);
    }
    // The arena's own Explosion1 is active and counted too, hence the minus one. The number falls
    // back to 0 when a copy has ended, so it tells how many explosions are present, not how many
    // there have been.
    int explosions() { return countNamed("Explosion1") - 1; }
};

TEST_F(Destructible, ACrateBreaksOnceAtZeroOrLessAndIsRemovedHalfASecondLater) {
    struct Case {
        int health;
        int hitsToBreak;
    };
    // One hit of 100 takes 90 to -10 and 100 to 0, which both break; 101 is left with 1 and needs
    // a second hit.
    for (Case c : {Case{90, 1}, Case{100, 1}, Case{101, 2}}) {
        SCOPED_TRACE(c.health);
        loadWith(
            R"({"name": "Crate", "position": [3, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "AudioSource"},
                    {"type": "canDestroy", "Health": )" +
            std::to_string(c.health) + "}]}");
        // The Ref turns false once the object is removed, so it can be tested after the crate is
        // gone, where a plain reference could not.
        Ref<SceneObject> crate = &f.object("Crate");
        hit("Crate", c.hitsToBreak - 1);
        f.step();
        EXPECT_FALSE(crate->get<canDestroy>()->died);
        hit("Crate");
        EXPECT_TRUE(crate->get<canDestroy>()->died);
        EXPECT_EQ(explosions(), 1);
        hit("Crate", 2);  // damage after the break changes nothing visible
        EXPECT_EQ(explosions(), 1);
        // 0.45 s and then 0.1 s more bracket the removal at half a second.
        f.run(0.45f);
        EXPECT_TRUE(crate);
        f.run(0.1f);
        EXPECT_FALSE(crate);
    }
}

TEST_F(Destructible, OnlyACountedCrateCountsDownAndOnlyOnce) {
    loadWith(
        R"({"name": "Counted", "position": [3, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "canDestroy", "isCouterableEnemy": true}]},
      {"name": "Plain", "position": [-3, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "canDestroy"}]},
      {"name": "Drum", "position": [0, 0.5, 5], "components": [{"type": "BoxCollider"}, {"type": "respawnObj"}]})");
    hit("Counted", 3);
    hit("Plain");
    hit("Drum");
    // Seven seconds cover the drum's 0.5 s before hiding, 5 s away and about a second of growing,
    // so the next hit finds it back. From 10, one counted crate leaves 9.
    f.run(7);
    hit("Drum");
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 9);
}

TEST_F(Destructible, ItsDebrisFliesAwayFromTheTankAndUpwards) {
    loadWith(R"(
      {"name": "Pieces", "active": false, "position": [0, -40, 0], "children": [
         {"name": "Plank", "position": [0, 0.3, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.5, 0.1, 0.5]}]},
         {"name": "Dust", "components": [{"type": "ParticleEffect"}]}]},
      {"name": "Crate", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "canDestroy", "debris": "Pieces"}]})");
    hit("Crate");
    f.run(0.3f);
    SceneObject* plank = nullptr;
    // The template's Plank still hangs under the inactive Pieces, so a Plank without a parent is
    // the piece that was thrown.
    for (SceneObject* o : f.scene().objects())
        if (o->name() == "Plank" && o->parent() == nullptr) plank = o;
    ASSERT_TRUE(plank);
    // The tank stands at -z: the plank leaves towards +z and rises.
    EXPECT_GT(plank->position().z, 0.5f);
    EXPECT_GT(plank->position().y, 1.0f);
    Ref<SceneObject> flying = plank;
    // By 1.6 s after the break the thrown piece has been removed.
    f.run(1.3f);
    EXPECT_FALSE(flying);
    // The template's own Dust is inactive and not counted, so the 1 is the copy.
    EXPECT_EQ(countNamed("Dust"), 1);  // a piece without a body stays where it broke
}

class Returning : public Destructible {
protected:
    // Both arguments are spliced in behind existing JSON, so text that is not empty must begin
    // with a comma. The HitLog on the drum records the setDanger messages and set-ups that the
    // drum itself receives.
    void loadReturning(const std::string& extra = "", const std::string& fields = "") {
        loadWith(R"({"name": "Home", "position": [8, 0, 8]},
          {"name": "Drum", "position": [3, 0.5, 2], "rotation": [0, 30, 0], "scale": [1, 1.2, 1],
           "components": [{"type": "BoxCollider"}, {"type": "HitLog"},
                          {"type": "respawnObj", "respawnTime": 2)" +
                 fields + "}]}" + extra);
    }
    respawnObj& drum() { return *f.object("Drum").get<respawnObj>(); }
    HitLog& drumLog() { return *f.object("Drum").get<HitLog>(); }
};

TEST_F(Returning, ItHidesComesBackHomeGrowsAndIsRearmedThreeSecondsLater) {
    loadReturning();
    SceneObject& obj = f.object("Drum");
    double broke = f.engine().time().time();
    hit("Drum");
    EXPECT_TRUE(drum().died);
    EXPECT_EQ(explosions(), 1);
    ASSERT_EQ(drumLog().danger.size(), 1u);
    EXPECT_FALSE(drumLog().danger[0].second);

    f.run(0.55f);
    EXPECT_EQ(obj.position(), Vec3(-100, -100, -100));
    EXPECT_EQ(obj.localScale(), Vec3(0));
    hit("Drum");  // cannot break again while broken
    EXPECT_EQ(explosions(), 1);

    f.run(2.0f);  // 0.5 + respawnTime: home again and growing, pinned at the creation rotation
    EXPECT_TRUE(drum().respawn);
    EXPECT_NEAR(glm::distance(obj.position(), Vec3(3, 0.5f, 2)), 0, 1e-4f);
    EXPECT_NEAR(angleBetween(obj.rotation(), fromEuler({0, 30, 0})), 0, 0.1f);
    EXPECT_LT(obj.localScale().y, 1.2f);
    hit("Drum");  // nor while it grows back
    EXPECT_EQ(explosions(), 0);

    // died stays true through the absence and the growth. The limit of 120 frames keeps a drum
    // that never grows back from hanging the test; the next check then fails.
    for (int i = 0; i < 120 && drum().died; ++i) f.step();
    EXPECT_FALSE(drum().died);
    EXPECT_EQ(obj.localScale(), Vec3(1, 1.2f, 1));
    EXPECT_EQ(drum()._health, 100);
    double grown = f.engine().time().time();
    // Taken once the drum is grown, so the later comparison shows one more set-up that comes with
    // the rearming.
    int setUps = drumLog().setUps;

    // 2.9 s and then 0.15 s more bracket the rearming at three seconds; the tolerance of 0.02 s is
    // a little over one frame at 60 a second.
    f.run(2.9f);
    EXPECT_EQ(drumLog().danger.size(), 1u);
    f.run(0.15f);
    ASSERT_EQ(drumLog().danger.size(), 2u);
    EXPECT_TRUE(drumLog().danger[1].second);
    EXPECT_NEAR(drumLog().danger[1].first - grown, 3.0, 0.02);
    EXPECT_EQ(drumLog().setUps, setUps + 1);
    EXPECT_GT(grown - broke, 2.5);
}

TEST_F(Returning, ItStaysAwayWhenItsHomeIsGoneBeforeTheCheck) {
    struct Case {
        bool onlyInHome;
        bool removeHome;
        bool returns;
    };
    // The drum stays away when it is tied to its home and the home is gone; either condition alone
    // lets it return.
    for (Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.onlyInHome) + std::to_string(c.removeHome));
        loadReturning("", std::string(R"(, "spawnHome": "Home", "onlyInHome": )") + (c.onlyInHome ? "true" : "false"));
        hit("Drum");
        // One second falls after the drum is parked at 0.5 s and before its return at 2.5 s, so
        // the home is gone when it is looked for.
        f.run(1.0f);
        if (c.removeHome) f.scene().destroy(f.object("Home"));
        // Four seconds in all leave about 1.5 s for growing back, so died has been cleared if the
        // drum returned.
        f.run(3.0f);
        EXPECT_EQ(f.object("Drum").position() != Vec3(-100, -100, -100), c.returns);
        EXPECT_EQ(drum().died, !c.returns);
    }
}

}  // namespace
}  // namespace ta::test
