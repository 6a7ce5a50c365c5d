// An obstacle that comes and goes: a crate on a 20 x 20 floor cuts the mesh while it stands, and
// the cut closes however it goes away and opens again when it is back where it stood.
#include "platform/nav/nav_obstacle.h"

#include <gtest/gtest.h>

#include <functional>

#include "nav_fixture.h"
#include "platform/physics/box_collider.h"

namespace ta::test {
namespace {

TEST(NavObstacle, TheCutClosesWhileTheObstacleIsAwayAndOpensWhenItIsBack) {
    struct Case {
        const char* name;
        // `back` has to undo `away` completely, because the same points are checked for the cut
        // before and after the pair. Both get the crate as an argument, since each case loads its
        // own scene.
        std::function<void(SceneObject&)> away, back;
    } cases[] = {
        {"hidden at scale 0 far away",
         [](SceneObject& o) {
             o.setPosition({-100, -100, -100});
             o.setLocalScale(Vec3(0));
         },
         [](SceneObject& o) {
             o.setPosition({0, 0.5f, 0});
             o.setLocalScale(Vec3(1));
         }},
        {"moved aside", [](SceneObject& o) { o.setPosition({5, 0.5f, 5}); }, [](SceneObject& o) { o.setPosition({0, 0.5f, 0}); }},
        {"scaled to nothing where it stands", [](SceneObject& o) { o.setLocalScale(Vec3(0)); },
         [](SceneObject& o) { o.setLocalScale(Vec3(1)); }},
        {"carried aside by a parent",
         [](SceneObject& o) {
             // The crate joins the cart before the cart moves, so from then on only the parent's
             // transform changes. An obstacle that watched just its own local position would miss
             // this.
             SceneObject& cart = o.scene().create("Cart");
             o.setParent(&cart);
             cart.setPosition({5, 0, 5});
         },
         [](SceneObject& o) { o.parent()->setPosition({0, 0, 0}); }},
        {"made inactive", [](SceneObject& o) { o.setActive(false); }, [](SceneObject& o) { o.setActive(true); }},
        {"collider disabled", [](SceneObject& o) { o.get<BoxCollider>()->setEnabled(false); },
         [](SceneObject& o) { o.get<BoxCollider>()->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavFixture f;
        f.load(R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [20, 1, 20], "walkable": true}]},
          {"name": "Crate", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "NavObstacle"}]}
        ]})");
        // The mesh is brought up to date in a step, both here and after each change below.
        f.step();
        // A point counts as on the mesh when the nearest mesh point lies within 0.05 of it on the
        // ground plane. Height is ignored, and finding no point at all counts as off the mesh.
        auto onMesh = [&](Vec3 p) {
            auto q = f.navigation().nearestPoint(p);
            return q && glm::distance(Vec3(q->x, 0, q->z), Vec3(p.x, 0, p.z)) < 0.05f;
        };
        SceneObject& crate = f.object("Crate");
        // Counted while the cut is open. Once the crate is away there must be more polygons, so
        // the drawn mesh has to follow the change along with the queries.
        const size_t drawnStanding = f.navigation().meshPolygons().size();
        EXPECT_FALSE(onMesh({0, 0, 0}));
        EXPECT_FALSE(onMesh({0.6f, 0, 0.2f})) << "within the agent radius of its side";
        EXPECT_TRUE(onMesh({1.5f, 0, 0}));
        c.away(crate);
        f.step();
        EXPECT_GT(f.navigation().meshPolygons().size(), drawnStanding) << "the ground under it is drawn again";
        EXPECT_TRUE(onMesh({0, 0, 0}));
        EXPECT_TRUE(onMesh({0.6f, 0, 0.2f}));
        c.back(crate);
        // One step has to be enough to cut again, including the margin of the agent's radius
        // around the crate.
        f.step();
        EXPECT_FALSE(onMesh({0, 0, 0}));
        EXPECT_FALSE(onMesh({0.6f, 0, 0.2f}));
    }
}

// An agent walking past the crate goes around it while it stands and straight through its place
// once it is gone.
TEST(NavObstacle, PathsGoAroundItOnlyWhileItStands) {
    NavFixture f;
    f.load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20], "walkable": true}]},
      {"name": "Crate", "position": [0, 1, 0], "scale": [2, 2, 6], "components": [{"type": "BoxCollider"}, {"type": "NavObstacle"}]},
      {"name": "Walker", "position": [-6, 0, 0], "components": [{"type": "NavAgent", "speed": 6, "acceleration": 40}]}
    ]})");
    f.step();
    f.agent().setDestination({6, 0, 0});
    f.step(2);
    // Straight through is 12 units, so more than 13 can only be a way round the crate.
    EXPECT_GT(f.agent().remainingDistance(), 13.0f);
    f.object("Crate").setActive(false);
    // The destination is not set again: the agent has to notice the changed mesh and replan by
    // itself. Four steps at speed 6 cover at most 0.4 units, so the drop below 12.5 comes from the
    // new path and not from walking the old one.
    f.step(2);
    EXPECT_LT(f.agent().remainingDistance(), 12.5f);
}

}  // namespace
}  // namespace ta::test
