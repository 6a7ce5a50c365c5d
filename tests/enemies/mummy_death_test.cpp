/*
 * Follows a mummy through its death in the shared arena: damage arrives as a message, the victory
 * count drops, debris flies, and the body is either removed or brought back home. Each test opens
 * the arena, which has then already run one frame, sends "doDamage" and advances the game before
 * it looks at the mummy, the log and the static VictoryCounter::_enemiesLeft. The arena sets that
 * count to 5, so an expected value is 5 minus the counted deaths.
 */
#include "mummy_test_support.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"

namespace ta::test {
namespace {

// Objects waiting for removal can still be in the scene's list, so they are left out along with
// the inactive ones.
int copiesNamed(Scene& scene, const std::string& name) {
    int n = 0;
    for (SceneObject* o : scene.objects())
        if (o->name() == name && o->activeInHierarchy() && !o->removalPending()) ++n;
    return n;
}

TEST_F(MummyTest, DamageKillsAtZeroOrLessOnceALifeAndCountsOnce) {
    struct Case {
        int health;
        std::vector<int> hits;
        bool dies;
        int counted;
    } cases[] = {
        {90, {100}, true, 1},   // one rocket kills a mummy of full health
        {100, {100}, true, 1},  // damage equal to health kills
        {150, {100}, false, 0},
        {90, {100, 100, 100}, true, 1},  // damage after death only lowers its health
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.health);
        open(0, 0, "\"Health\": " + std::to_string(c.health) + ", \"isCouterableEnemy\": true");
        for (int hit : c.hits) f.named("M").sendMessage("doDamage", hit);
        int total = 0;
        for (int hit : c.hits) total += hit;
        // Health goes on falling after death: three hits of 100 on a health of 90 leave -210,
        // while the count drops only from 5 to 4.
        EXPECT_EQ(m()._health, c.health - total);
        EXPECT_EQ(m().died, c.dies);
        EXPECT_EQ(VictoryCounter::_enemiesLeft, 5 - c.counted);
        f.restart();
    }
}

TEST_F(MummyTest, AnUncountedMummyLeavesTheCountAlone) {
    open(0, 0, R"("isCouterableEnemy": false)");
    f.named("M").sendMessage("doDamage", 100);
    EXPECT_TRUE(m().died);
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 5);
}

TEST_F(MummyTest, ItBurstsIntoDebrisFlungAwayFromTheTankAndIsGoneThreeSecondsLater) {
    open(0, 0, R"("Order": 0)");
    // Twenty units towards -x is beyond the mummy's range of 12, so it stays put, and debris flung
    // away from the tank must gain speed towards +x.
    tankAt({-20, 0, 0});
    f.step();
    Ref<SceneObject> self = &f.named("M");
    // Read before the hit, because the death moves the mummy to its hiding place and scales it to
    // zero within the same message.
    Vec3 at = self->position();
    // Compared as a difference, so explosions already in the scene do not disturb the check.
    int explosions = copiesNamed(f.scene(), "Explosion1");
    self->sendMessage("doDamage", 100);
    EXPECT_EQ(copiesNamed(f.scene(), "Explosion1"), explosions + 1);
    EXPECT_EQ(self->position(), Vec3(-100, -100, -100));
    EXPECT_EQ(self->localScale(), Vec3(0));
    SceneObject* debris = nullptr;
    for (SceneObject* o : f.scene().objects())
        if (o->name() == "MummyDestroed" && o->activeInHierarchy()) debris = o;
    ASSERT_TRUE(debris);
    EXPECT_NEAR(glm::distance(debris->position(), at), 0, 1e-4f);
    ASSERT_EQ(debris->children().size(), 1u) << "only the remains without a body stay attached";
    Ref<SceneObject> remains = debris->children()[0];
    Ref<SceneObject> skull;
    // The skull has left the debris object to move as a body of its own, so it is looked for in
    // the whole scene and must have no parent.
    for (SceneObject* o : f.scene().objects())
        if (o->name() == "Skull" && o->get<RigidBody>() && o->activeInHierarchy()) skull = o;
    ASSERT_TRUE(skull);
    EXPECT_EQ(skull->parent(), nullptr);

    f.run(0.2f);
    Vec3 v = skull->get<RigidBody>()->velocity();
    EXPECT_GT(v.x, 0.5f) << "away from the tank, which stands at -x";
    EXPECT_GT(v.y, 0.0f);
    f.run(1.4f);  // 1.6 s after the death
    EXPECT_FALSE(skull);
    EXPECT_TRUE(remains);
    EXPECT_TRUE(self);
    // This makes 0.2 + 1.4 + 1.5 = 3.1 s since the death, just past the three seconds after which
    // the mummy is removed.
    f.run(1.5f);
    EXPECT_FALSE(self);
    EXPECT_TRUE(remains);
}

TEST_F(MummyTest, ARespawningMummyComesBackAtHomeOnItsTimeline) {
    open(
        0, 0,
        R"("respawning": true, "respawnTime": 2, "isCouterableEnemy": true, "Order": 0, "spawnHome": "Home", "onlyInHome": true)",
        R"({"name": "Home", "position": [0, -1, 3]})");
    Ref<SceneObject> self = &f.named("M");
    Vec3 home = m().origPosition;
    // Waking it makes it angry before it dies, so the checks below can tell when the anger is
    // cleared.
    self->sendMessage("wakeUp");
    self->sendMessage("doDamage", 100);
    EXPECT_TRUE(f.log().contains("setDanger=False"));
    EXPECT_FALSE(m()._danger);
    // With respawnTime 2 the return is due at 0.5 + 2 = 2.5 s; the runs stop at 2.45 s and 2.55 s
    // to catch both sides of it.
    f.run(2.45f);
    EXPECT_EQ(self->position(), Vec3(-100, -100, -100)) << "hidden until 0.5 + respawnTime";
    f.run(0.1f);
    EXPECT_TRUE(m().respawn);
    EXPECT_TRUE(m().died) << "still dead while it grows";
    EXPECT_NEAR(glm::distance(self->position(), home), 0, 1e-3f);
    self->sendMessage("doDamage", 100);  // cannot die again while growing
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 4);
    f.run(1.0f);  // the growth takes about 0.95 s at a steady frame rate
    EXPECT_FALSE(m().died);
    EXPECT_FALSE(m().respawn);
    EXPECT_EQ(self->localScale(), m().origScale);
    EXPECT_EQ(m()._health, 90);
    EXPECT_TRUE(m().isAngry) << "still angry until the repeated set-up";
    // The repeated set-up falls somewhere between 3.55 s and 6.55 s after the death; only then do
    // the danger flag return and the anger end.
    f.run(3.0f);
    EXPECT_TRUE(f.log().contains("setDanger=True"));
    EXPECT_TRUE(m()._danger);
    EXPECT_FALSE(m().isAngry);
    self->sendMessage("doDamage", 100);  // a second life counts again
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 3);
    EXPECT_TRUE(self) << "a respawning mummy is never removed";
}

TEST_F(MummyTest, AMummyWhoseHomeIsGoneStaysDead) {
    open(0, 0, R"("respawning": true, "respawnTime": 2, "spawnHome": "Home", "onlyInHome": true)",
         R"({"name": "Home", "position": [0, -1, 3]})");
    f.named("M").sendMessage("doDamage", 100);
    f.run(1);
    // The home goes 1 s after the death, before the return due at 2.5 s, so the mummy has nowhere
    // to come back to when its time arrives.
    f.scene().destroy(f.named("Home"));
    f.run(10);
    EXPECT_TRUE(m().died);
    EXPECT_FALSE(m().respawn);
    EXPECT_EQ(f.named("M").position(), Vec3(-100, -100, -100));
}

TEST_F(MummyTest, AFrozenGameHoldsTheRespawn) {
    open(0, 0, R"("respawning": true, "respawnTime": 1)");
    f.named("M").sendMessage("doDamage", 100);
    f.engine().time().setTimeScale(0);
    f.run(5);
    EXPECT_FALSE(m().respawn);
    EXPECT_EQ(f.named("M").position(), Vec3(-100, -100, -100));
    f.engine().time().setTimeScale(1);
    // The return is due at 0.5 + 1 = 1.5 s, so 1.6 s is enough only if counted from the death in
    // game time; the five frozen seconds add nothing.
    f.run(1.6f);
    EXPECT_TRUE(m().respawn) << "back at home 0.5 + respawnTime seconds of running game time after the death";
}

}  // namespace
}  // namespace ta::test
