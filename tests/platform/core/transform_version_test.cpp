#include <gtest/gtest.h>

#include <functional>

#include "support/fixture.h"

namespace ta::test {
namespace {

// Services re-sync what they mirror when an object's transform version moves on: it must move on
// whenever the object or anything above it is set, and stand still for changes elsewhere. A set to
// the value already there counts too, since a body that is set wakes up.
TEST(TransformVersion, MovesOnWithEverySetOfTheObjectOrAnObjectAboveIt) {
    Fixture f;
    f.load(R"({"objects": [
      {"name": "Root", "position": [1, 0, 0], "children": [{"name": "Mid", "scale": [2, 2, 2], "children": [
        {"name": "Leaf", "position": [0, 0, 1]}]}]},
      {"name": "Other", "position": [5, 0, 0]}
    ]})");
    SceneObject& leaf = f.object("Leaf");
    struct Case {
        const char* change;
        std::function<void()> make;
        bool moves;
    };
    const Case cases[] = {
        {"the object moved", [&] { leaf.setLocalPosition({0, 0, 2}); }, true},
        {"its grandparent turned", [&] { f.object("Root").setRotation(glm::angleAxis(1.0f, kUp)); }, true},
        {"its parent was scaled", [&] { f.object("Mid").setLocalScale({3, 3, 3}); }, true},
        {"its parent was put where it stands", [&] { f.object("Mid").setLocalPosition(f.object("Mid").localPosition()); },
         true},
        {"an object of another tree moved", [&] { f.object("Other").setPosition({6, 0, 0}); }, false},
        {"it was given another parent, keeping its place", [&] { leaf.setParent(&f.object("Other")); }, true},
        {"it was given another parent, keeping its local transform",
         [&] { leaf.setParent(&f.object("Mid"), false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto before = leaf.transformVersion();
        c.make();
        EXPECT_EQ(leaf.transformVersion() != before, c.moves);
    }
}

}  // namespace
}  // namespace ta::test