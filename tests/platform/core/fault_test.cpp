/*
 * Checks that an exception thrown by a component is contained: it is logged once with the object,
 * type and hook, that component is disabled, and the rest of the scene keeps running. Thrower
 * fails in the place its field names, and Ticker, on another object, counts frames. The single
 * parameterised test runs once for each place, with 30 frames before and 30 after the point where
 * it hides or destroys the object.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fixture.h"

namespace ta::test {
namespace {

/// Throws in the one hook named by its field `in`; every other hook works.
class Thrower : public Component {
public:
    static void describe(Describe<Thrower>& d) {
        d.field("in", &Thrower::in).message("explode", &Thrower::explode).sequence("fuse", &Thrower::fuse);
    }
    std::string in;
    // Compares the running hook's name with the field, so one class serves all the hook cases.
    void check(const char* hook) {
        if (in == hook) throw std::runtime_error("boom");
    }
    void onCreate() override { check("onCreate"); }
    void onEnable() override { check("onEnable"); }
    void onStart() override {
        check("onStart");
        // In these two cases onStart itself succeeds. The fault comes later, from the sequence or
        // the repeated message, and the log must name that instead of the hook.
        if (in == "sequence") startSequence("fuse");
        if (in == "repeating") startRepeating("explode", 0.1f, 0.1f);
    }
    void onUpdate() override { check("onUpdate"); }
    void onLateUpdate() override { check("onLateUpdate"); }
    void onPhysicsStep() override { check("onPhysicsStep"); }
    void onDisable() override { check("onDisable"); }
    void onDestroy() override { check("onDestroy"); }
    void explode() { throw std::runtime_error("boom"); }
    Sequence fuse() {
        // Waiting first makes the throw happen when the sequence is resumed in a later frame,
        // outside the call that started it.
        co_await wait(0.1f);
        throw std::runtime_error("boom");
    }
};

/// Counts the frames it sees, to show that the rest of the frame runs.
class Ticker : public Component {
public:
    static void describe(Describe<Ticker>&) {}
    int updates = 0, lateUpdates = 0;
    void onUpdate() override { ++updates; }
    void onLateUpdate() override { ++lateUpdates; }
};

struct Case {
    const char* in;     // what throws
    const char* where;  // how the log names it
};

class ComponentFaults : public ::testing::TestWithParam<Case> {};

TEST_P(ComponentFaults, AreLoggedOnceWithObjectTypeAndHookAndDisableOnlyThatComponent) {
    TypeRegistry::instance().add<Thrower>("Thrower");
    TypeRegistry::instance().add<Ticker>("Ticker");
    Fixture f;
    // The thrower comes first, so that the others' hooks run after its fault in the same pass.
    f.load(std::string(R"({"objects": [{"name": "Bomb", "components": [{"type": "Thrower", "in": ")") + GetParam().in +
           R"("}]}, {"name": "Clock", "components": [{"type": "Ticker"}]}]})");
    SceneObject& bomb = f.object("Bomb");
    // The Ref empties when the object is removed. In the onDestroy case it is what gets checked,
    // as `bomb` may no longer be used by then.
    Ref<SceneObject> bombLeft(bomb);
    if (std::string(GetParam().in) == "message") bomb.sendMessage("explode");
    f.step(30);
    if (std::string(GetParam().in) == "onDisable") bomb.setActive(false);
    if (std::string(GetParam().in) == "onDestroy") f.scene().destroy(bomb);
    f.step(30);

    const std::string expected =
        std::string("Thrower on 'Bomb' threw in ") + GetParam().where + ": boom; the component is disabled";
    EXPECT_EQ(f.log().count(expected), 1) << (f.log().lines().empty() ? "no log line" : f.log().lines()[0].text);
    // No other line may appear either: a hook that runs each frame, or a message that repeats,
    // would log again if the component weren't disabled after its first fault.
    EXPECT_EQ(f.log().lines().size(), 1u);
    EXPECT_EQ(f.log().lines()[0].level, LogLevel::Error);
    Ticker* clock = f.object("Clock").get<Ticker>();
    // All 30 + 30 frames reached the other object, including the one in which the fault happened.
    EXPECT_EQ(clock->updates, 60);
    EXPECT_EQ(clock->lateUpdates, 60);
    if (std::string(GetParam().in) == "onDestroy") {
        EXPECT_FALSE(bombLeft) << "the removal went through";
    } else {
        Thrower* t = bomb.get<Thrower>();
        EXPECT_TRUE(t->failed());
        EXPECT_FALSE(t->isActiveAndEnabled());
        t->setEnabled(true);  // a failed component stays off
        EXPECT_FALSE(t->enabled());
    }
}

// The last argument names each run after its `in` text, which must therefore be unique and usable
// in a test name. `where` won't do, since two cases share "message 'explode'".
INSTANTIATE_TEST_SUITE_P(EveryHook, ComponentFaults,
                         ::testing::Values(Case{"onCreate", "onCreate"}, Case{"onEnable", "onEnable"},
                                           Case{"onStart", "onStart"}, Case{"onUpdate", "onUpdate"},
                                           Case{"onLateUpdate", "onLateUpdate"}, Case{"onPhysicsStep", "onPhysicsStep"},
                                           Case{"onDisable", "onDisable"}, Case{"onDestroy", "onDestroy"},
                                           Case{"sequence", "sequence 'fuse'"}, Case{"repeating", "message 'explode'"},
                                           Case{"message", "message 'explode'"}),
                         [](const auto& info) { return std::string(info.param.in); });

}  // namespace
}  // namespace ta::test
