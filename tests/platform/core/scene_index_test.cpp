/*
 * Checks that a scene's lookups by name, tag and component type stay right while objects are
 * renamed, retagged, switched off, copied and destroyed. Results come in creation order and leave
 * out what is inactive, disabled or removed. A removal is asked for with destroy and is looked for
 * after the next step, so the tests run a frame in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "probe.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

// A family of classes, for lookups by a base class.
class Shape : public Component {
public:
    static void describe(Describe<Shape>&) {}
};
class Round : public Shape {
public:
    static void describe(Describe<Round>&) {}
};
class Square : public Shape {
public:
    static void describe(Describe<Square>&) {}
};

class SceneIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbeTypes();
        auto& types = TypeRegistry::instance();
        types.add<Shape>("Shape");
        types.add<Round>("Round");
        types.add<Square>("Square");
        // The log of hook calls lives outside the fixture, so entries from an earlier test would
        // add to the counts made here.
        hookCalls().clear();
    }
    // Lists the owners' names in the order the scene returns the components, so one comparison
    // checks both the choice and the order.
    template <class T>
    std::vector<std::string> namesOf() {
        std::vector<std::string> out;
        for (T* c : f.scene().template findObjectsOfType<T>()) out.push_back(c->object().name());
        return out;
    }
    Fixture f;
};

TEST_F(SceneIndexTest, NameAndTagLookupsFollowRenamesRetagsActivationAndRemoval) {
    f.load(R"({"objects": [{"name": "Enemy", "tag": "Enemy", "position": [1, 0, 0]},
                          {"name": "Enemy", "tag": "Enemy", "position": [2, 0, 0]}]})");
    Scene& scene = f.scene();
    SceneObject* first = scene.find("Enemy");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position().x, 1);
    first->setActive(false);
    EXPECT_EQ(scene.find("Enemy")->position().x, 2);
    first->setActive(true);
    EXPECT_EQ(scene.find("Enemy"), first) << "creation order, not activation order";

    first->setName("Boss");
    EXPECT_EQ(scene.find("Boss"), first);
    EXPECT_EQ(scene.find("Enemy")->position().x, 2);
    scene.find("Enemy")->setTag("Untagged");
    // The name and the tag are independent: the first object is called Boss by now and still
    // carries the tag, which the second has just lost.
    EXPECT_EQ(scene.findAllWithTag("Enemy"), std::vector<SceneObject*>{first});
    first->setName("Enemy");
    EXPECT_EQ(scene.find("Enemy"), first) << "a rename back keeps its place in creation order";

    scene.destroy(*first);
    f.step();
    EXPECT_EQ(scene.find("Enemy")->position().x, 2);
    // The destroyed object was the last one with this tag, since the survivor was retagged above.
    EXPECT_TRUE(scene.findAllWithTag("Enemy").empty());
    SceneObject& copy = scene.instantiate(*scene.find("Enemy"));
    EXPECT_EQ(scene.find("Enemy")->position().x, 2) << "the copy comes later";
    EXPECT_EQ(copy.tag(), "Untagged");
}

TEST_F(SceneIndexTest, TypeLookupsTakeDerivedClassesInCreationOrder) {
    f.load(R"({"objects": [{"name": "A", "components": [{"type": "Round"}]},
                          {"name": "B", "components": [{"type": "Square"}]},
                          {"name": "C", "components": [{"type": "Round"}]},
                          {"name": "D", "components": [{"type": "Shape"}]}]})");
    EXPECT_EQ(namesOf<Shape>(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(namesOf<Round>(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(f.scene().findObjectOfType<Square>()->object().name(), "B");
    f.object("A").get<Round>()->setEnabled(false);
    // A disabled component is hidden from lookups by its base class too, so A is passed over.
    EXPECT_EQ(f.scene().findObjectOfType<Shape>()->object().name(), "B");
    f.scene().destroy(*f.object("B").get<Square>());
    f.step();
    EXPECT_EQ(namesOf<Shape>(), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(f.scene().findObjectOfType<Square>(), nullptr);
    f.object("B").add<Square>();
    // Object B is older than C, but its new Square is the youngest component, and the order
    // follows the components.
    EXPECT_EQ(namesOf<Shape>(), (std::vector<std::string>{"C", "D", "B"}));
}

TEST_F(SceneIndexTest, ManyRemovalsInOneFrameLeaveTheSurvivorsInOrder) {
    f.load(R"({"objects": []})");
    Scene& scene = f.scene();
    std::vector<SceneObject*> made;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = scene.create("Crowd" + std::to_string(i % 3));
        o.add<Probe>();
        made.push_back(&o);
    }
    // Two of every three go, one of them asked twice.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 2) {
            scene.destroy(*made[i]);
            if (i % 3 == 0) scene.destroy(*made[i]);
        }
    f.step();
    // One call for each of the 100 objects named Crowd0, although destroy was asked twice for
    // every one of them.
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Crowd0:onDestroy"), 100);
    EXPECT_EQ(scene.find("Crowd0"), nullptr);
    EXPECT_EQ(scene.find("Crowd2"), made[2]);
    EXPECT_EQ(scene.objects().size(), 100u);
    auto probes = scene.findObjectsOfType<Probe>();
    ASSERT_EQ(probes.size(), 100u);
    // The survivors were made at 2, 5, 8 and so on, so number i is made[3 * i + 2]; the last, i =
    // 99, is made[299].
    for (size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(&probes[i]->object(), made[3 * i + 2]);
    hookCalls().clear();
    f.step();
    // A single step gives one update for each survivor, so the removals left neither gaps nor
    // doubles in what is updated.
    EXPECT_EQ(std::count(hookCalls().begin(), hookCalls().end(), "Crowd2:onUpdate"), 100);
}

}  // namespace
}  // namespace ta::test
