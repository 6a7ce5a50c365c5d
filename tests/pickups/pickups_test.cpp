// Hearts and stars: who sets them off, what they give, how they grow and vanish.
#include "pickup_test_support.h"
#include "pickups/heart.h"
#include "pickups/star.h"

namespace ta::test {
namespace {

class Pickups : public PickupTest {
protected:
    SceneObject& heartObject() { return f.object("HeartA"); }
    SceneObject& starObject() { return f.object("StarA"); }
};

// The handler is called directly, so the gain can be read before a frame runs: 150 + 100 = 250.
// The heart itself applies no maximum; the cut to 200 comes only with the next frame.
TEST_F(Pickups, AHeartAtHundredFiftyOfTwoHundredGivesTwoHundredFiftyThenTwoHundred) {
    tank()._health = 150;
    heartObject().get<heart>()->onTriggerEnter(tankCollider());
    EXPECT_DOUBLE_EQ(tank()._health, 250);
    f.step();
    EXPECT_DOUBLE_EQ(tank()._health, 200) << "the health step brings it down to the maximum";
}

// Both pickups get the ground's collider, so health, growth and sound must all stay as they were.
// The zero count of stopSound shows that the star did not silence the tank either.
TEST_F(Pickups, OnlyTheTankSetsAPickupOff) {
    Collider& ground = *f.object("Ground").get<Collider>();
    tank()._health = 150;
    heartObject().get<heart>()->onTriggerEnter(ground);
    starObject().get<star>()->onTriggerEnter(ground);
    EXPECT_DOUBLE_EQ(tank()._health, 150);
    EXPECT_EQ(heartObject().get<heart>()->runningSequences("grow"), 0);
    EXPECT_EQ(starObject().get<star>()->runningSequences("grow"), 0);
    EXPECT_EQ(f.log().count("stopSound"), 0);
}

// Here physics reports the entry instead of the test calling the handler, so the pickup has to lie
// over the tank when a frame runs. 50 + 100 gives 150, with a tolerance because a whole frame
// passes before the check.
TEST_F(Pickups, TheTankDrivingIntoAPickupSetsItOffOnceWhileItStaysInside) {
    tank()._health = 50;
    SceneObject& pickup = heartObject();
    moveOntoTank(pickup);
    f.step();
    EXPECT_NEAR(tank()._health, 150, 0.2) << "addHeart reached the tank";
    heart& h = *pickup.get<heart>();
    EXPECT_EQ(h.runningSequences("grow"), 1);
    // The trigger volume swells around the tank, which is already inside.
    f.step(30);
    EXPECT_EQ(h.runningSequences("grow"), 1);
    EXPECT_GT(pickup.localScale().x, 2.0f);

    // Out and back in before the growth ends: another heart and a second growth.
    pickup.setPosition({0, -0.3f, 15});
    // The pickup must be seen apart from the tank before it returns, or the move back would count
    // as staying inside. The first growth has then run about 34 of its 61 steps, so both growths
    // are alive at the last check.
    f.step(2);
    moveOntoTank(pickup);
    f.step();
    EXPECT_EQ(h.runningSequences("grow"), 2);
}

// The factor climbs from 1 to just under the limit, on average 0.05 a step: the heart takes 60
// increases to cover 3, the star 20 to cover 1. The first step shows the factor 1 and adds one to
// each count.
TEST_F(Pickups, AHeartGrowsSixtyOneStepsAndAStarTwentyOneToJustUnderTheirLimits) {
    struct Case {
        const char* name;
        int steps;
        float limit;
    };
    for (Case c : {Case{"HeartA", 61, 4.0f}, Case{"StarA", 21, 2.0f}}) {
        SCOPED_TRACE(c.name);
        SceneObject& pickup = f.object(c.name);
        const Vec3 start = pickup.localScale();
        std::vector<Vec3> scales;
        watchScale(pickup, scales);
        // Each pickup carries one of the two components, so the null checks choose the handler and
        // one loop body serves both cases.
        if (auto* h = pickup.get<heart>()) h->onTriggerEnter(tankCollider());
        if (auto* s = pickup.get<star>()) s->onTriggerEnter(tankCollider());
        // The pointer becomes a Ref that turns false once the pickup is gone, which ends the loop.
        // From here on the test reads only the vector, not the pickup.
        EXPECT_EQ(runUntilRemoved(&pickup), c.steps) << "one step a frame, removed in the frame of the last";
        ASSERT_EQ(scales.size(), static_cast<size_t>(c.steps));
        EXPECT_EQ(scales.front(), start) << "the first step shows the factor 1";
        float last = scales.back().x / start.x;
        EXPECT_LT(last, c.limit);
        EXPECT_GT(last, c.limit - 0.001f);
        f.engine().time().setTimeScale(1);  // the star's panel froze the game
        skills::Instance->closeFast();
    }
}

// Frames go on at time scale 0, but the growth waits for game time. The scale must stay exactly
// equal over 30 frames and rise again in the first frame after the thaw.
TEST_F(Pickups, AFrozenGameHoldsTheGrowth) {
    SceneObject& pickup = heartObject();
    pickup.get<heart>()->onTriggerEnter(tankCollider());
    f.step(10);
    Vec3 reached = pickup.localScale();
    f.engine().time().setTimeScale(0);
    f.step(30);
    EXPECT_EQ(pickup.localScale(), reached);
    f.engine().time().setTimeScale(1);
    f.step();
    EXPECT_GT(pickup.localScale().x, reached.x);
}

// Of the first growth's 61 steps, 20 run before the second entry and 1 after it, which leaves 40.
// The second growth would still need 60 then, so a count of 40 proves that the first one removes
// the pickup.
TEST_F(Pickups, ASecondEntryGivesAnotherHeartAndTheFirstGrowthToEndRemovesThePickup) {
    SceneObject& pickup = heartObject();
    heart& h = *pickup.get<heart>();
    tank()._health = 0;
    h.onTriggerEnter(tankCollider());
    f.step(20);
    Vec3 reached = pickup.localScale();
    double before = tank()._health;
    h.onTriggerEnter(tankCollider());
    // No frame runs between the reading and this check, so the gain is exactly 100.
    EXPECT_DOUBLE_EQ(tank()._health, before + 100);
    EXPECT_EQ(h.runningSequences("grow"), 2);
    f.step();
    EXPECT_EQ(pickup.localScale(), reached) << "the second growth starts from the scale reached, and steps last";
    // The first growth has 40 steps to go; its removal of the pickup ends the second one.
    EXPECT_EQ(runUntilRemoved(&pickup), 40);
}

TEST_F(Pickups, AStarSilencesTheTankAndOpensTheSkillsPanelOnceAfterItsGrowth) {
    SceneObject& pickup = starObject();
    star& s = *pickup.get<star>();
    s.onTriggerEnter(tankCollider());
    EXPECT_TRUE(tank().soundPause);
    EXPECT_EQ(f.log().count("stopSound"), 1);
    f.step(5);
    s.onTriggerEnter(tankCollider());
    EXPECT_EQ(s.runningSequences("grow"), 2);
    EXPECT_FALSE(panelObject().activeSelf()) << "the panel waits for the growth";
    // The first growth has 16 of its 21 steps left. Its end removes the pickup and the second
    // growth with it, so the panel is not opened a second time.
    runUntilRemoved(&pickup);
    EXPECT_TRUE(panelObject().activeSelf());
    EXPECT_EQ(timeScale(), 0);
    // Two entries and one opening of the panel, which silences the tank too.
    EXPECT_EQ(f.log().count("stopSound"), 3);
    f.step(60);
    EXPECT_EQ(f.log().count("stopSound"), 3);
}

// The motion is applied to the child's local position and rotation. The root and its collider must
// stay exactly where they were, or the place where the tank can pick the star up would drift with
// the bobbing.
TEST_F(Pickups, AWaitingPickupTurnsAndBobsItsModelWhileItsTriggerStaysPut) {
    SceneObject& pickup = starObject();
    SceneObject& model = *pickup.child("Model");
    const Vec3 where = pickup.position();
    const Vec3 colliderAt = pickup.get<Collider>()->shape().center;
    Vec3 modelAt = model.localPosition();
    Quat modelTurn = model.localRotation();
    f.run(0.4f);
    EXPECT_NE(model.localPosition(), modelAt);
    EXPECT_NE(model.localRotation(), modelTurn);
    EXPECT_EQ(pickup.position(), where);
    EXPECT_EQ(pickup.get<Collider>()->shape().center, colliderAt);
}

// The cue plays on the manager's audio source, not on the pickup. The handler alone adds no voice;
// it takes a frame in which game time moves.
TEST_F(Pickups, EachGrowthSoundsTheSpellCue) {
    AudioSource& cues = *Manager::Instance->audio;
    heartObject().get<heart>()->onTriggerEnter(tankCollider());
    EXPECT_EQ(cues.voiceCount(), 0) << "a cue waits for game time to move";
    f.step();
    EXPECT_EQ(cues.voiceCount(), 1);
}

}  // namespace
}  // namespace ta::test
