#include <gtest/gtest.h>

#include "probe.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

TEST(Copy, ReferencesInsideTheCopiedTreePointToTheCopiesAndOthersStay) {
    registerProbeTypes();
    Fixture f;
    f.load(R"({"objects": [
        {"name": "Outside"},
        {"name": "Rocket", "components": [{"type": "Probe", "Health": 7, "label": "hot", "target": "Rocket/Tip",
                                          "buddy": "Rocket/Tip", "points": ["Outside", "Rocket/Tip"]}],
         "children": [{"name": "Tip", "position": [0, 0, 1], "components": [{"type": "Probe", "target": "Outside"}]}]}]})");
    SceneObject& original = f.object("Rocket");
    original.get<Probe>()->_hits = 9;
    SceneObject& copy = f.scene().instantiate(original, Vec3(10, 0, 0), kIdentity);
    Probe* p = copy.get<Probe>();
    SceneObject* tip = copy.child("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip, original.child("Tip"));
    EXPECT_EQ(p->Health, 7);
    EXPECT_EQ(p->label, "hot");
    EXPECT_EQ(p->target.get(), tip);
    EXPECT_EQ(p->buddy.get(), tip->get<Probe>());
    EXPECT_EQ(p->points[0].get(), &f.object("Outside"));
    EXPECT_EQ(p->points[1].get(), tip);
    EXPECT_EQ(tip->get<Probe>()->target.get(), &f.object("Outside"));
    EXPECT_EQ(p->_hits, 0);  // internal state starts fresh
    EXPECT_EQ(tip->position(), Vec3(10, 0, 1));
}

TEST(Copy, ACopyPastTheScenesObjectBudgetIsRefusedWholeAndNamed) {
    Fixture f;
    f.load(R"({"objects": [{"name": "Pair", "children": [{"name": "Half"}]}]})");
    SceneObject& pair = f.object("Pair");
    while (f.scene().objectCount() + 2 <= Scene::kObjectBudget) f.scene().instantiate(pair);
    const size_t full = f.scene().objectCount();
    try {
        f.scene().instantiate(pair);
        ADD_FAILURE() << "a copy past the budget was made";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("a copy of 'Pair' (2 objects) would take the scene past its budget of " +
                                             std::to_string(Scene::kObjectBudget)),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(f.scene().objectCount(), full);  // not half a copy
}

TEST(Copy, RefsEmptyWhenTheirTargetIsRemoved) {
    registerProbeTypes();
    Fixture f;
    f.load(R"({"objects": [{"name": "Home"}, {"name": "Mummy", "components": [{"type": "Probe", "target": "Home"}]}]})");
    Probe* p = f.object("Mummy").get<Probe>();
    EXPECT_TRUE(p->target);
    f.scene().destroy(f.object("Home"));
    f.step(1);
    EXPECT_FALSE(p->target);
    EXPECT_EQ(p->target.get(), nullptr);
}

// A token is made by the first Ref to its target, so each case takes its Refs at a different
// moment: the first ever, a second beside it, one to a copy, one to a child, one to an object
// already removed (still allocated, a single removal does not free yet).
TEST(Copy, RefsTakenAtAnyMomentEmptyWhenTheirTargetIsRemovedAndOnlyThen) {
    registerProbeTypes();
    Fixture f;
    f.load(R"({"objects": [{"name": "Template", "components": [{"type": "Probe"}],
                            "children": [{"name": "Arm", "components": [{"type": "Probe"}]}]},
                           {"name": "Other"}]})");
    SceneObject& original = f.object("Template");
    Ref<SceneObject> first = &original;
    Ref<SceneObject> second = &original;
    SceneObject& copy = f.scene().instantiate(original, Vec3(0), kIdentity);
    Ref<SceneObject> toCopy = &copy;
    Ref<Probe> toCopysArm = copy.child("Arm")->get<Probe>();
    Ref<SceneObject> other = &f.object("Other");

    f.scene().destroy(copy);
    f.step(1);
    EXPECT_FALSE(toCopy);
    EXPECT_FALSE(toCopysArm);
    EXPECT_TRUE(first);
    EXPECT_TRUE(other);
    EXPECT_FALSE(Ref<SceneObject>(&copy));  // removed, not yet freed: a new Ref is empty from the start

    f.scene().destroy(original);
    f.step(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(other.get(), &f.object("Other"));
}

}  // namespace
}  // namespace ta::test
