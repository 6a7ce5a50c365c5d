#include <gtest/gtest.h>

#include <functional>

#include "support/fixture.h"

namespace ta::test {
namespace {

// Services re-sync what they mirror when an object's transform version moves on; it must move
// on for every change of the object's world transform and only for those.
TEST(TransformVersion, MovesOnExactlyWhenTheWorldTransformMayHaveChanged) {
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
        {"the object was put where it stands", [&] { leaf.setLocalPosition({0, 0, 2}); }, false},
        {"the object's rotation was set to the one it has", [&] { leaf.setRotation(leaf.rotation()); }, false},
        {"its grandparent turned", [&] { f.object("Root").setRotation(glm::angleAxis(1.0f, kUp)); }, true},
        {"its parent was scaled", [&] { f.object("Mid").setLocalScale({3, 3, 3}); }, true},
        {"its parent was given the scale it has", [&] { f.object("Mid").setLocalScale({3, 3, 3}); }, false},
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