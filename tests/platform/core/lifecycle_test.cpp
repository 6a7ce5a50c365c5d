/*
 * Checks when objects and their components are created, started, updated and removed. Each test
 * loads a small scene from JSON, advances the engine frame by frame through the fixture, and
 * compares the hook calls that the Probe components append to one shared list. Tests that care
 * about a single phase clear that list first. Frame lengths are chosen against the 0.02 s physics
 * step, and delays against the fixture's default frame of 1/60 s, so changing either of them
 * changes the expected results.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbeTypes();
        // The list is static and outlives each test, so calls left by an earlier test would
        // otherwise be counted here.
        hookCalls().clear();
    }
    std::vector<std::string> callsOf(const std::string& name) {
        // The colon is part of the prefix, so asking for "A" does not match "Arm:onStart". What is
        // returned is the hook name alone.
        std::vector<std::string> out;
        for (auto& c : hookCalls())
            if (c.rfind(name + ":", 0) == 0) out.push_back(c.substr(name.size() + 1));
        return out;
    }
    Fixture f;
};

TEST_F(Lifecycle, HooksRunInFrameOrderAndCreateBeforeEnableAcrossTheScene) {
    f.load(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "Probe"}]}]})");
    EXPECT_EQ(hookCalls(), (std::vector<std::string>{"A:onCreate", "B:onCreate", "A:onEnable", "B:onEnable"}));
    hookCalls().clear();
    // This frame is as long as one physics step, so exactly one onPhysicsStep runs, between
    // onStart and onUpdate.
    f.step(1, 0.02f);
    EXPECT_EQ(callsOf("A"), (std::vector<std::string>{"onStart", "onPhysicsStep", "onUpdate", "onLateUpdate"}));
    hookCalls().clear();
    f.step(1, 0.01f);  // half a physics step: none this frame
    EXPECT_EQ(callsOf("A"), (std::vector<std::string>{"onUpdate", "onLateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForTheirFirstActivation) {
    f.load(R"({"objects": [{"name": "Panel", "active": false, "children": [
        {"name": "Child", "components": [{"type": "Probe"}]}]}]})");
    f.step(2);
    EXPECT_TRUE(callsOf("Child").empty());
    EXPECT_EQ(f.scene().find("Child"), nullptr);
    // find() passes over inactive objects, so the panel has to be picked out of objects(), which
    // lists inactive ones too.
    SceneObject* panel = nullptr;
    for (auto* o : f.scene().objects())
        if (o->name() == "Panel") panel = o;
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    f.step(1);
    panel->setActive(false);
    std::vector<std::string> calls = callsOf("Child");
    // A default frame of 1/60 s is shorter than a 0.02 s physics step, so whether a given frame
    // holds one depends on the time carried over. Only the order of the other hooks is compared.
    calls.erase(std::remove(calls.begin(), calls.end(), "onPhysicsStep"), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"onCreate", "onEnable", "onStart", "onUpdate", "onLateUpdate", "onDisable"}));
    panel->setActive(true);  // created once, started once
    f.step(1);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Child:onCreate"), 1);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Child:onStart"), 1);
}

TEST_F(Lifecycle, ACopyMadeDuringAFrameWakesAtOnceAndStartsInTheNextFrame) {
    f.load(R"({"objects": [{"name": "Template", "components": [{"type": "Probe"}]},
                          {"name": "Factory", "components": [{"type": "Spawner", "original": "Template"}]}]})");
    hookCalls().clear();
    // This frame's 5 ms and the 10 ms of the next add up to 15 ms, short of a 20 ms physics step,
    // so no onPhysicsStep shows up in the copy's calls below.
    f.step(1, 0.005f);
    // The copy woke under the template's name, before the spawner renamed it, and did not update.
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Template:onCreate"), 1);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Template:onEnable"), 1);
    EXPECT_TRUE(callsOf("Copy").empty());
    EXPECT_EQ(f.object("Copy").position(), Vec3(1, 2, 3));
    hookCalls().clear();
    f.step(1, 0.01f);  // no physics step in this frame
    EXPECT_EQ(callsOf("Copy"), (std::vector<std::string>{"onStart", "onUpdate", "onLateUpdate"}));
}

TEST_F(Lifecycle, RemovalTakesEffectAtTheEndOfTheFrameOrAfterItsDelay) {
    f.load(R"({"objects": [{"name": "Now", "components": [{"type": "Probe"}]},
                          {"name": "Later", "components": [{"type": "Probe"}]}]})");
    // Refs rather than plain pointers: they read empty once their target is gone, where a pointer
    // would dangle.
    Ref<SceneObject> now = &f.object("Now");
    Ref<SceneObject> later = &f.object("Later");
    f.scene().destroy(*now);
    f.scene().destroy(*later, 0.5f);
    EXPECT_TRUE(now);  // still there until the frame ends
    f.step(1);
    EXPECT_FALSE(now);
    EXPECT_EQ(callsOf("Now").back(), "onDestroy");
    // One frame has run already, so this makes 29, or about 0.483 s. The 30th frame below reaches
    // 0.5 s and the object goes.
    f.step(28);  // 29 frames of 1/60 s: not yet half a second
    EXPECT_TRUE(later);
    f.step(1);
    EXPECT_FALSE(later);
}

// A crowd large enough that the frame that removes it also frees it, each copy asked for
// twice, its child and the child's component asked for on their own: every component leaves
// once, and nothing freed is reached again (the sanitizer build would report it).
TEST_F(Lifecycle, EachObjectLeavesOnceHoweverOftenItAndItsPartsAreAskedFor) {
    f.load(R"({"objects": [{"name": "Walker", "components": [{"type": "Probe"}],
                            "children": [{"name": "Arm", "components": [{"type": "Probe"}]}]}]})");
    SceneObject& original = f.object("Walker");
    constexpr int kCopies = 40;
    std::vector<SceneObject*> copies;
    for (int i = 0; i < kCopies; ++i) copies.push_back(&f.scene().instantiate(original, Vec3(0), kIdentity));
    f.step(1);
    hookCalls().clear();
    // Each turn makes four overlapping requests: the copy twice, its arm once and the arm's Probe
    // once. The Probe is asked for first on the 20 odd copies and last on the 20 even ones.
    for (int i = 0; i < kCopies; ++i) {
        SceneObject& arm = *copies[i]->child("Arm");
        if (i % 2) f.scene().destroy(*arm.get<Probe>());  // before or after its object's request
        f.scene().destroy(*copies[i]);
        f.scene().destroy(*copies[i]);
        f.scene().destroy(arm);
        if (i % 2 == 0) f.scene().destroy(*arm.get<Probe>());
    }
    f.step(1);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Walker:onDestroy"), kCopies);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Arm:onDestroy"), kCopies);
    // Children count as objects too: the template Walker and its Arm make 2, with one Probe on
    // each.
    EXPECT_EQ(f.scene().objectCount(), 2u);  // freed in that same frame: only the template is left
    EXPECT_EQ(f.scene().findObjectsOfType<Probe>().size(), 2u);
    // One more frame shows that no removal was left queued to run a second time.
    f.step(1);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Walker:onDestroy"), kCopies);
}

TEST_F(Lifecycle, TimeScaleZeroFreezesDelayedRemovalsAndPhysicsSteps) {
    f.load(R"({"objects": [{"name": "Later", "components": [{"type": "Probe"}]}]})");
    Ref<SceneObject> later = &f.object("Later");
    f.scene().destroy(*later, 0.1f);
    f.engine().time().setTimeScale(0);
    hookCalls().clear();
    // At normal speed 120 frames are 2 s, twenty times the delay. The delay runs on scaled time,
    // which stands still at scale 0.
    f.step(120);
    EXPECT_TRUE(later);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Later:onPhysicsStep"), 0);
    EXPECT_EQ(f.engine().time().deltaTime(), 0.0f);
    f.engine().time().setTimeScale(1);
    // Six frames of 1/60 s make up the full 0.1 s, so the delay was held while time stood still
    // and resumes where it stopped.
    f.step(6);
    EXPECT_FALSE(later);
}

TEST_F(Lifecycle, LookupsSeeOnlyActiveObjects) {
    f.load(R"({"objects": [
        {"name": "Enemy", "tag": "Enemy", "active": false, "components": [{"type": "Probe"}]},
        {"name": "Enemy", "tag": "Enemy", "position": [5, 0, 0]},
        {"name": "Holder", "active": false, "children": [{"name": "Hidden", "tag": "Enemy"}]}]})");
    ASSERT_NE(f.scene().find("Enemy"), nullptr);
    // The first Enemy is inactive, so the search goes past it to the second one, which is told
    // apart by its x of 5.
    EXPECT_EQ(f.scene().find("Enemy")->position().x, 5);
    EXPECT_EQ(f.scene().findAllWithTag("Enemy").size(), 1u);
    // Hidden is not switched off itself; its inactive parent is enough to keep it out of lookups.
    EXPECT_EQ(f.scene().find("Hidden"), nullptr);
    // The scene's one Probe sits on the inactive Enemy.
    EXPECT_EQ(f.scene().findObjectOfType<Probe>(), nullptr);
}

TEST_F(Lifecycle, LoadingASceneRemovesAllButTheObjectsKeptAcrossLoads) {
    f.load(R"({"objects": [{"name": "Keeper", "components": [{"type": "Probe"}]},
                          {"name": "Level", "components": [{"type": "Probe"}]}]})", "First");
    Ref<SceneObject> keeper = &f.object("Keeper");
    Ref<SceneObject> level = &f.object("Level");
    f.scene().keepAcrossLoads(*keeper);
    f.load(R"({"objects": [{"name": "Next"}]})", "Second");
    // No step follows the second load, yet Level is already gone: a load does not wait for the end
    // of a frame.
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(level);
    EXPECT_EQ(f.scene().name(), "Second");
    // onStart is absent because no frame ran between the two loads. An enabled component still
    // gets onDisable before onDestroy.
    EXPECT_EQ(callsOf("Level"), (std::vector<std::string>{"onCreate", "onEnable", "onDisable", "onDestroy"}));
}

}  // namespace
}  // namespace ta::test
