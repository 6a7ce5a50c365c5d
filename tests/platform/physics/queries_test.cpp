/*
 * Checks what the physics service's raycasts and sphere overlaps return, against small scenes
 * loaded from JSON text. Each test builds its own PhysicsFixture, so the tests share nothing but
 * the constant scene texts. The first tests fix the form of an answer: layer mask, length, owner,
 * order of results. The later ones change a loaded scene and ask again, either straight away or
 * after a physics step, to show that the answer follows the objects. Expected distances come from
 * the scene: a box one unit wide at 5 is met at 4.5, its centre less half its width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

using namespace ta;
using namespace ta::test;

namespace {

// Three walls across the +x axis: a near one on layer 2, then layer 8 at 5, layer 9 at 10.
const char* kWalls = R"({"objects": [
  {"name": "Ignored", "layer": 2, "position": [2, 0, 0],
   "components": [{"type": "BoxCollider", "size": [1, 4, 4]}]},
  {"name": "Near", "layer": 8, "position": [5.5, 0, 0],
   "components": [{"type": "BoxCollider", "size": [1, 4, 4]}]},
  {"name": "Far", "layer": 9, "position": [10.5, 0, 0],
   "components": [{"type": "BoxCollider", "size": [1, 4, 4]}]}
]})";

// A kinematic body east of the origin, a kinematic cart with its load on a child north of it, a
// static post west of it.
const char* kMovers = R"(
      {"name": "Walker", "position": [5, 0, 0],
       "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider"}]},
      {"name": "Cart", "position": [0, 0, 5], "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false}],
       "children": [{"name": "Load", "position": [0, 0, 1], "components": [{"type": "BoxCollider"}]}]},
      {"name": "Post", "position": [-5, 0, 0], "components": [{"type": "BoxCollider"}]})";

// The owner of what a ray from the origin meets first, and its distance in tenths.
std::string nearestFromOrigin(PhysicsFixture& f, Vec3 direction) {
    // Passes no mask, so the default raycast layers apply. An object on layer 2 is therefore not
    // seen from here.
    auto hit = f.physics().raycast(Ray{{0, 0, 0}, direction}, 100);
    // Rounding to whole tenths lets the cases compare plain text without a tolerance: a hit at
    // 4.4999 or 4.5001 reads "at 45".
    return hit ? hit->owner()->name() + " at " + std::to_string(static_cast<int>(std::lround(hit->distance * 10)))
               : std::string("nothing");
}

// A change the game makes, and what a ray from the origin in `direction` then meets.
struct ChangeCase {
    const char* change;
    // Run by the test's loop in table order, on the scene as the earlier cases left it. The
    // lambdas hold the test's fixture by reference.
    std::function<void()> make;
    Vec3 direction;
    std::string seen;
};

}  // namespace

// The expected distances are the near faces of the walls: "Ignored" is one unit wide and centred
// at 2, so it starts at 1.5. The default layers pass through it to "Near" at 5, and a mask of
// layer 9 alone passes through both to "Far" at 10. A length of 4.9 ends just short of "Near", and
// no wall is on layer 3.
TEST(PhysicsQueries, RaycastFindsTheNearestColliderOnTheMaskWithinTheLength) {
    PhysicsFixture f;
    f.load(kWalls);
    struct Case {
        float length;
        int mask;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {100, Physics::kDefaultRaycastLayers, "Near", 5},
        {100, Physics::kAllLayers, "Ignored", 1.5f},
        {100, 1 << 9, "Far", 10},
        {4.9f, Physics::kDefaultRaycastLayers, nullptr, 0},
        {100, 1 << 3, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto hit = f.physics().raycast(Ray{{0, 0, 0}, {1, 0, 0}}, c.length, c.mask);
        SCOPED_TRACE(std::string("length ") + std::to_string(c.length) + " mask " + std::to_string(c.mask));
        // A case that expects a miss ends here, since there is no hit whose fields could be
        // compared.
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object()->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
        // The normal points out of the struck face, back towards the origin of the ray.
        EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    }
}

TEST(PhysicsQueries, RaycastTakesAnyDirectionLengthAndNamesTheRigidBodysObjectAsOwner) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Tank", "position": [0, 0, 10],
       "components": [{"type": "RigidBody", "isKinematic": true}],
       "children": [{"name": "Hull", "position": [0, 0, -1], "components": [{"type": "BoxCollider"}]}]}
    ]})");
    // The direction is 7 long, yet the distance must come back in world units. The hull stands at
    // 10 - 1 = 9, so its near face is at 8.5; a distance counted in direction lengths would be
    // about 1.2.
    auto hit = f.physics().raycast(Ray{{0, 0, 0}, {0, 0, 7}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object()->name(), "Hull");
    EXPECT_EQ(hit->owner()->name(), "Tank");
    EXPECT_EQ(hit->rigidBody(), f.object("Tank").get<RigidBody>());
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
    // A direction of zero length points nowhere and must give no hit.
    EXPECT_FALSE(f.physics().raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 100));
}

// The nearest point decides, not the centre: "Four" is centred at 4.5 and reaches in to 4, inside
// the radius of 5, while "Six" is centred at 6.5 and comes no nearer than 6.
TEST(PhysicsQueries, SphereOverlapFindsColliderFourAwayButNotSixAtRadiusFive) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Six", "position": [0, 0, -6.5], "components": [{"type": "BoxCollider"}]},
      {"name": "Four", "position": [4.5, 0, 0], "components": [{"type": "BoxCollider"}]},
      {"name": "Hidden", "layer": 2, "position": [0, 1, 0], "components": [{"type": "SphereCollider"}]},
      {"name": "Centre", "components": [{"type": "SphereCollider", "radius": 0.2},
                                        {"type": "BoxCollider", "isTrigger": true}]}
    ]})");
    auto names = [&](int mask) {
        std::vector<std::string> out;
        for (Collider* c : f.physics().overlapSphere({0, 0, 0}, 5, mask)) out.push_back(c->object().name());
        return out;
    };
    // Creation order, once per collider: the centre object shows twice, through both colliders.
    EXPECT_EQ(names(Physics::kDefaultRaycastLayers), (std::vector<std::string>{"Four", "Centre", "Centre"}));
    // The full mask adds "Hidden" on layer 2 in its place by creation, between the other two, and
    // not at the end.
    EXPECT_EQ(names(Physics::kAllLayers), (std::vector<std::string>{"Four", "Hidden", "Centre", "Centre"}));
    // A radius of zero finds nothing, even though the point lies inside both colliders of
    // "Centre".
    EXPECT_TRUE(f.physics().overlapSphere({0, 0, 0}, 0).empty());
}

TEST(PhysicsQueries, InactiveRemovedAndScaleZeroObjectsAreFoundByNoQuery) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Wall", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}]}
    ]})");
    auto found = [&] { return f.physics().raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 100).has_value(); };
    SceneObject& wall = f.object("Wall");
    ASSERT_TRUE(found());

    // No frame is run between a change and the query after it, here and for the active and enabled
    // switches below, so the query itself has to notice the change.
    wall.setLocalScale(Vec3(0));
    EXPECT_FALSE(found());
    EXPECT_TRUE(f.physics().overlapSphere({5, 0, 0}, 1).empty());
    wall.setLocalScale(Vec3(1));
    EXPECT_TRUE(found());

    wall.setActive(false);
    EXPECT_FALSE(found());
    wall.setActive(true);
    EXPECT_TRUE(found());

    wall.get<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(found());
    wall.get<BoxCollider>()->setEnabled(true);

    f.scene().destroy(wall);
    // Unlike the switches above, a removal is checked after a frame has run.
    f.step();
    EXPECT_FALSE(found());
}

TEST(PhysicsQueries, ABodysCollidersGoAndComeWithTheirObjectAndStayWhenOnlyTheBodyIsSwitchedOff) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Cart", "position": [5, 0, 0],
       "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}],
       "children": [{"name": "Lid", "position": [0, 0, 3], "components": [{"type": "BoxCollider"}]}]}
    ]})");
    SceneObject& cart = f.object("Cart");
    // The two boxes lie side by side along z, "Cart" around 0 and "Lid" around 3, so a ray along x
    // at one of these heights can meet just one of them. This tells the body's own collider from
    // the one on its child.
    auto hitAt = [&](float z) -> std::string {
        auto hit = f.physics().raycast(Ray{{0, 0, z}, {1, 0, 0}}, 100);
        return hit ? hit->object()->name() : "";
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool found;
    };
    // The steps build on one another, so their order matters: "shown" has to bring the cart back
    // before the body is switched, and "removed" has to be last because it destroys the cart.
    std::vector<Step> steps = {
        {"loaded", [] {}, true},
        {"hidden", [&] { cart.setActive(false); }, false},
        {"shown", [&] { cart.setActive(true); }, true},
        {"body off", [&] { cart.get<RigidBody>()->setEnabled(false); }, true},
        {"body on", [&] { cart.get<RigidBody>()->setEnabled(true); }, true},
        {"removed", [&] { f.scene().destroy(cart); f.step(); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(hitAt(0), step.found ? "Cart" : "") << step.what;
        EXPECT_EQ(hitAt(3), step.found ? "Lid" : "") << step.what;
    }
}

TEST(PhysicsQueries, QueriesSeeObjectsWhereTheGameJustPutThem) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Wall", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}]}
    ]})");
    f.object("Wall").setPosition({0, 0, 8});
    f.object("Wall").setLocalScale({1, 1, 3});
    auto hit = f.physics().raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    // The wall is stretched to 3 along z, so its near face is at 8 - 1.5 = 6.5. An answer of 7.5
    // would mean that the move was seen but not the scale.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    EXPECT_FALSE(f.physics().raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 100));
}

TEST(PhysicsQueries, EachQueryOfAFrameSeesWhatMovedSinceTheQueryBefore) {
    PhysicsFixture f;
    f.load(std::string(R"({"objects": [)") + kMovers + R"(,
      {"name": "Rig", "position": [0, 0, -5], "children": [{"name": "Arm", "children": [
        {"name": "Hand", "components": [{"type": "BoxCollider"}]}]}]},
      {"name": "Stand", "position": [0, 10, 0]}
    ]})");
    auto nearest = [&](Vec3 direction) { return nearestFromOrigin(f, direction); };
    // This first query takes in the scene as loaded, so the cases below test changes made after a
    // query.
    ASSERT_EQ(nearest({1, 0, 0}), "Walker at 45");
    const ChangeCase cases[] = {
        {"a body moved", [&] { f.object("Walker").setPosition({3, 0, 0}); }, {1, 0, 0}, "Walker at 25"},
        {"a body turned", [&] { f.object("Walker").setRotation(glm::angleAxis(glm::radians(45.0f), kUp)); },
         {1, 0, 0}, "Walker at 23"},
        {"a trigger made on a body's own object moved with it", [&] {
             // The box is still turned by 45 degrees from the case before, which put its corner at
             // 3 - 0.707, about 2.3.
             auto& sensor = f.object("Walker").add<SphereCollider>();
             sensor.isTrigger = true;
             sensor.radius = 2;
             sensor.setEnabled(false);  // a collider takes its kind when it is switched on
             sensor.setEnabled(true);
             // The sphere now reaches in to 3 - 2 = 1, in front of the box. A failure here leaves
             // the lambda, not the whole test.
             ASSERT_EQ(nearest({1, 0, 0}), "Walker at 10");
             // The sphere's near side moves to 6 - 2 = 4. If it stayed behind the answer would
             // still be 10, and if it were lost the box's corner would give 53.
             f.object("Walker").setPosition({6, 0, 0});
         }, {1, 0, 0}, "Walker at 40"},
        {"a parent moved its child's collider", [&] { f.object("Cart").setPosition({0, 0, 2}); }, {0, 0, 1},
         "Cart at 25"},
        {"a static collider moved", [&] { f.object("Post").setPosition({-9, 0, 0}); }, {-1, 0, 0}, "Post at 85"},
        {"a grandparent moved its grandchild's collider", [&] { f.object("Rig").setPosition({0, 0, -8}); },
         {0, 0, -1}, "Hand at 75"},
        {"the new parent of a collider moved", [&] {
             // The post keeps its place in the world under its new parent, at -9 where an earlier
             // case put it, so the query still answers 85. Moving the parent by -2 then carries it
             // to -11, with its face at 10.5.
             f.object("Post").setParent(&f.object("Stand"));
             ASSERT_EQ(nearest({-1, 0, 0}), "Post at 85");
             f.object("Stand").setPosition({-2, 10, 0});
         }, {-1, 0, 0}, "Post at 105"},
        {"a body stopped detecting collisions", [&] { f.object("Walker").get<RigidBody>()->setDetectCollisions(false); },
         {1, 0, 0}, "nothing"},
        {"a static collider left the raycast's layers", [&] { f.object("Post").setLayer(2); }, {-1, 0, 0}, "nothing"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.change);
        // No step is run before the query, so the move has to be picked up by the query alone.
        c.make();
        EXPECT_EQ(nearest(c.direction), c.seen);
    }
}

TEST(PhysicsQueries, WhatTheGameChangedBeforeAStepIsWhereTheStepLeftIt) {
    // Each change is followed by a physics step and no query in between: the step alone brings
    // the world up to it.
    PhysicsFixture f;
    f.load(std::string(R"({"objects": [)") + kMovers + "]}");
    auto nearest = [&](Vec3 direction) { return nearestFromOrigin(f, direction); };
    f.step(2);
    ASSERT_EQ(nearest({1, 0, 0}), "Walker at 45");
    const ChangeCase cases[] = {
        {"a body moved", [&] { f.object("Walker").setPosition({3, 0, 0}); }, {1, 0, 0}, "Walker at 25"},
        {"a body grew", [&] { f.object("Walker").setLocalScale({3, 1, 1}); }, {1, 0, 0}, "Walker at 15"},
        // Off the line it stood on, so that bounds left where it was would hide it from the ray.
        {"a static collider moved", [&] { f.object("Post").setPosition({0, 0, -9}); }, {0, 0, -1}, "Post at 85"},
        {"a collider made after the last step moved", [&] {
             SceneObject& late = f.scene().create("Late");
             late.setPosition({0, 0, -5});
             late.add<BoxCollider>();
             // The step takes the new collider in at its first place, so that the move below is a
             // change to something the world already holds.
             f.step(2);
             // "Late" stands in front of the post, which the case before left on this same line at
             // -9. Should "Late" drop out of the world, the ray would report the post at 85.
             ASSERT_EQ(nearest({0, 0, -1}), "Late at 45");
             late.setPosition({0, 0, -3});
         }, {0, 0, -1}, "Late at 25"},
        {"a collider whose body was switched off moved", [&] {
             // With its body off, the cart's load must still follow the cart: it stands at 5 + 1 =
             // 6 and is met at 5.5, then at 2 + 1 = 3 and is met at 2.5.
             f.object("Cart").get<RigidBody>()->setEnabled(false);
             f.step(2);
             ASSERT_EQ(nearest({0, 0, 1}), "Load at 55");
             f.object("Cart").setPosition({0, 0, 2});
         }, {0, 0, 1}, "Load at 25"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        // The step has to come before the query. The other way round, the query could bring the
        // world up to date and hide a step that does not.
        f.step(2);
        EXPECT_EQ(nearest(c.direction), c.seen);
    }
}

TEST(PhysicsQueries, MeshColliderTakesItsTrianglesFromTheSceneFile) {
    PhysicsFixture f;
    // A 10 x 10 floor of two triangles at height 1, doubled in size by its object's scale.
    f.load(R"({"objects": [
      {"name": "Floor", "scale": [2, 1, 2], "components": [{"type": "MeshCollider",
        "vertices": [[-5, 1, -5], [-5, 1, 5], [5, 1, 5], [5, 1, -5]],
        "triangles": [0, 1, 2, 0, 2, 3]}]}
    ]})");
    // The scale stretches the floor from 5 to 10 units each way, so a ray at 9 hits only if the
    // scale is applied, and the one at 11 below still misses. The point (9, 9) also lies on the
    // diagonal edge that the two triangles share, so the ray must not slip through between them.
    auto hit = f.physics().raycast(Ray{{9, 10, 9}, {0, -1, 0}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object()->name(), "Floor");
    EXPECT_NEAR(hit->point.y, 1, 1e-3f);
    EXPECT_FALSE(f.physics().raycast(Ray{{11, 10, 0}, {0, -1, 0}}, 100));
}

TEST(PhysicsQueries, MeshTrianglesThatNameMissingVerticesAreReportedAndLeftOut) {
    PhysicsFixture f;
    // There are three vertices, so index 7 in the second triangle names none of them, while the
    // first triangle is whole.
    f.load(R"({"objects": [
      {"name": "Floor", "components": [{"type": "MeshCollider",
        "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5]], "triangles": [0, 1, 2, 0, 2, 7]}]}
    ]})");
    // One bad triangle gives one line in the log. The assertion also stops the test before an
    // empty log is indexed.
    ASSERT_EQ(f.log().lines().size(), 1u);
    EXPECT_EQ(f.log().lines()[0].level, LogLevel::Error);
    EXPECT_NE(f.log().lines()[0].text.find("MeshCollider of 'Floor'"), std::string::npos);
    // The ray comes down inside the first triangle, which must still be there: the bad triangle is
    // dropped, not the whole collider.
    EXPECT_TRUE(f.physics().raycast(Ray{{-4, 5, 0}, {0, -1, 0}}, 100));
}
