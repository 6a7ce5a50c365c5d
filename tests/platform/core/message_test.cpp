/*
 * Checks how a message sent to an object by name reaches its components, and how the type registry
 * treats a name that is already taken. The fixture puts two Probes on one object, and the tests
 * read the Probes' fields, the captured log or the recorded hook calls to see what was delivered.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbeTypes();
        hookCalls().clear();
        // The second Probe starts at 50 instead of the default 100, so 100 damage leaves 0 on one
        // and -50 on the other.
        f.load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Probe", "Health": 50}]}]})");
        a = &f.object("A");
    }
    Fixture f;
    SceneObject* a = nullptr;
};

TEST_F(Messages, EveryComponentWithTheOperationReceivesTheArgument) {
    a->sendMessage("doDamage", 100);
    auto probes = a->getAll<Probe>();
    EXPECT_EQ(probes[0]->Health, 0);
    EXPECT_EQ(probes[1]->Health, -50);
}

// Exists only to claim the name "Probe" for a different class.
class Impostor : public Component {
public:
    static void describe(Describe<Impostor>&) {}
};

TEST(TypeRegistry, AnotherClassUnderATakenNameIsRefusedAndTheSameClassAgainIsNot) {
    registerProbeTypes();
    EXPECT_THROW(TypeRegistry::instance().add<Impostor>("Probe"), std::logic_error);
    // Adding the same class again returns the entry already there, at the same address.
    EXPECT_EQ(&TypeRegistry::instance().add<Probe>("Probe"), &TypeRegistry::instance().of<Probe>());
}

TEST_F(Messages, ArgumentsOfEachKindArrive) {
    Probe* p = a->get<Probe>();
    a->sendMessage("setDanger", false);
    // std::get throws if another type is held, so this also shows that the argument arrived as a
    // bool.
    EXPECT_EQ(std::get<bool>(p->lastArg), false);
    a->sendMessage("setSpeed", 2.5f);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    a->sendMessage("setSpeed", 3);  // an int widens to a float
    EXPECT_FLOAT_EQ(p->speed, 3.0f);
    a->sendMessage("rename", std::string("boss"));
    EXPECT_EQ(p->label, "boss");
    a->sendMessage("ping");
    EXPECT_EQ(p->received, 1);
}

TEST_F(Messages, AMessageNobodyOnTheObjectAnswersDoesNothing) {
    SceneObject& plain = f.scene().create("Plain");
    EXPECT_FALSE(plain.sendMessage("doDamage", 5));
    // Nothing is logged because Probe does answer "doDamage", just not on this object. A name that
    // no class answers is warned of, as the next test shows.
    EXPECT_TRUE(f.log().lines().empty());
    EXPECT_TRUE(a->sendMessage("doDamage", 5));
}

TEST_F(Messages, ANameNoClassAnswersIsWarnedOnceAndDeliversNothing) {
    EXPECT_FALSE(a->sendMessage("doDamag", 5));
    EXPECT_FALSE(a->sendMessage("doDamag", 5));
    EXPECT_EQ(a->get<Probe>()->Health, 100);
    ASSERT_EQ(f.log().lines().size(), 1u);
    EXPECT_EQ(f.log().lines()[0].level, LogLevel::Warning);
    EXPECT_NE(f.log().lines()[0].text.find("'doDamag'"), std::string::npos);
}

TEST_F(Messages, AnArgumentTheHandlerCannotTakeIsReportedAndNotDelivered) {
    a->sendMessage("doDamage", std::string("lots"));
    EXPECT_EQ(a->get<Probe>()->Health, 100);
    ASSERT_FALSE(f.log().lines().empty());
    EXPECT_EQ(f.log().lines()[0].level, LogLevel::Error);
}

TEST_F(Messages, RepeatSetUpRunsOnStartAgain) {
    // The first frame gives each Probe its ordinary onStart before the message asks for another.
    f.step(1);
    a->sendMessage(kRepeatSetUpMessage);
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "A:onStart"), 4);  // two probes, twice each
}

TEST_F(Messages, InactiveObjectsReceiveNothing) {
    a->setActive(false);
    a->sendMessage("doDamage", 100);
    EXPECT_EQ(a->get<Probe>()->Health, 100);
}

}  // namespace
}  // namespace ta::test
