/*
 * Loads scenes and checks what the navigation service makes of them: settings from the scene's
 * section, a mesh from the walkable colliders, and a crowd that takes in agents as they are added.
 * Settings are checked first, and a bad one stops the load with an exception, whereas ground too
 * large to build or an agent too many is reported in the log and the scene carries on. Geometry
 * and settings together decide whether a mesh is built or an earlier one is taken again.
 */
#include <gtest/gtest.h>

#include "nav_fixture.h"

using namespace ta;
using namespace ta::test;

TEST(Navigation, SectionSetsTheMeshSettingsAndOtherScenesGetTheDefaults) {
    NavFixture f;
    f.load(walledArena("", R"({"agentRadius": 1.0, "cellSize": 0.3, "maxAgents": 4})"));
    EXPECT_EQ(f.navigation().settings().agentRadius, 1.0f);
    EXPECT_EQ(f.navigation().settings().cellSize, 0.3f);
    EXPECT_EQ(f.navigation().settings().maxAgents, 4);
    // A wider agent radius keeps the mesh farther from the wall.
    auto nearWall = f.navigation().nearestPoint({1.2f, 0, 0});
    ASSERT_TRUE(nearWall);
    // The wall's side is at x = 1, so a radius of 1 puts the mesh's edge at 2. The upper limit of
    // 2.6 allows two cells of 0.3 for rounding.
    EXPECT_GT(nearWall->x, 2);
    EXPECT_LT(nearWall->x, 2.6f);

    // Loaded into the same fixture on purpose: neither the settings nor the mesh of the scene
    // before may linger.
    f.load(R"({"objects": []})");
    EXPECT_EQ(f.navigation().settings(), NavSettings{});
    EXPECT_FALSE(f.navigation().hasNavMesh());
}

TEST(Navigation, BadSectionsAreRefusedWithTheirPlace) {
    struct Case {
        const char* section;
        // Where the error must point: at the offending field, or at the section itself when that
        // is not an object.
        const char* pointer;
    };
    const Case cases[] = {
        {R"({"agentRaduis": 1})", "/navigation/agentRaduis"},
        {R"({"cellSize": 0})", "/navigation/cellSize"},
        // Sizes that only overflow the mesh builder's counts or its memory.
        {R"({"cellSize": 0.005})", "/navigation/cellSize"},
        {R"({"cellSize": 1e30})", "/navigation/cellSize"},
        {R"({"cellHeight": 1e-30})", "/navigation/cellHeight"},
        {R"({"agentRadius": 1e30})", "/navigation/agentRadius"},
        {R"({"agentSlope": 90})", "/navigation/agentSlope"},
        {R"({"maxAgents": 1.5})", "/navigation/maxAgents"},
        {R"([1])", "/navigation"},
    };
    for (const Case& c : cases) {
        NavFixture f;
        try {
            f.load(walledArena("", c.section));
            // Reached only if the load did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << c.section << " was taken";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.pointer, c.pointer) << e.what();
        }
    }
}

TEST(Navigation, GroundOfMoreCellsThanTheBudgetGetsNoMeshAndSaysWhy) {
    NavFixture f;
    // 4 km square at the default quarter-metre cells: 256 million cells, gigabytes to build.
    f.load(R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0],
               "components": [{"type": "BoxCollider", "size": [4000, 1, 4000], "walkable": true}]}]})");
    EXPECT_FALSE(f.navigation().hasNavMesh());
    bool said = false;
    // Searches the whole log, as other lines may stand around the error.
    for (const LogLine& line : f.log().lines())
        said = said || (line.level == LogLevel::Error && line.text.find("beyond the budget of 16000000 cells") != std::string::npos);
    EXPECT_TRUE(said);
    // The same ground at cells of 4 m fits.
    NavFixture coarse;
    // 4000 / 4 gives 1000 cells a side, or 1 million, under the budget of 16 million.
    coarse.load(R"({"navigation": {"cellSize": 4, "cellHeight": 0.5}, "objects": [{"name": "Floor", "position": [0, -0.5, 0],
               "components": [{"type": "BoxCollider", "size": [4000, 1, 4000], "walkable": true}]}]})");
    EXPECT_TRUE(coarse.navigation().hasNavMesh());
}

TEST(Navigation, LoadingTheSameGeometryAgainTakesTheMeshItBuilt) {
    NavFixture f;
    f.load(walledArena());
    f.load(walledArena());
    EXPECT_EQ(f.navigation().meshesBuilt(), 1);
    // The reused mesh walks as the first did.
    f.agent().setDestination({6, 0, 0});
    f.run(6);
    EXPECT_LT(glm::distance(f.object("Walker").position(), Vec3(6, 0, 0)), 0.1f);

    // Same geometry but another radius: the old mesh keeps the wrong distance from the walls, so a
    // second one has to be built.
    f.load(walledArena("", R"({"agentRadius": 0.4})"));
    EXPECT_EQ(f.navigation().meshesBuilt(), 2);
}

TEST(Navigation, WallsAreCutOutAndOnlyCollidersMarkedWalkableCarryTheMesh) {
    NavFixture f;
    f.load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [10, 1, 10], "walkable": true}]},
      {"name": "Block", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
      {"name": "Plinth", "position": [30, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
      {"name": "Pickup", "position": [3.5, 0.5, 3.5], "components": [{"type": "SphereCollider", "isTrigger": true}]}
    ]})");
    ASSERT_TRUE(f.navigation().hasNavMesh());
    auto onMesh = [&](Vec3 p) {
        auto q = f.navigation().nearestPoint(p);
        return q && glm::distance(Vec3(q->x, 0, q->z), Vec3(p.x, 0, p.z)) < 0.05f;
    };
    // Between the block's side at x = -2 and the floor's edge at x = -5, with room for the agent's
    // radius on both sides.
    EXPECT_TRUE(onMesh({-3.5f, 0, 0}));
    EXPECT_FALSE(onMesh({0, 1, 0}));           // on top of the block
    EXPECT_FALSE(onMesh({30, 0, 0}));          // the plinth is not marked walkable
    EXPECT_TRUE(onMesh({3.5f, 0, 3.5f}));      // triggers cut nothing out
}

TEST(Navigation, TheCrowdGrowsWithItsAgentsAndKeepsTheirWalks) {
    NavFixture f;
    f.load(walledArena());
    // The first agent sets off before the others are added, so its walk has to survive the crowd's
    // growth.
    f.agent().setDestination({-6, 0, 10});
    f.step();
    // A hundred and fifty more, in rows west of the wall, each walking two units north.
    std::vector<NavAgent*> walkers;
    for (int i = 0; i < 150; ++i) {
        SceneObject& o = f.scene().create("Extra" + std::to_string(i));
        // Eight to a row, by remainder and whole-number division: x runs from -13.5 to -3, clear
        // of the wall, and the 19 rows run from z = -13 to 12.2. Two units north of the last row
        // is 14.2, still inside the floor's edge at 15.
        Vec3 at(-13.5f + 1.5f * static_cast<float>(i % 8), 0, -13 + 1.4f * static_cast<float>(i / 8));
        o.setPosition(at);
        NavAgent& a = o.add<NavAgent>();
        a.setDestination(at + Vec3(0, 0, 2));
        // These pointers are kept while more objects are added, so a component must stay at its
        // address once made.
        walkers.push_back(&a);
    }
    // Checked before any further step: an agent belongs to the crowd as soon as it is added.
    for (NavAgent* a : walkers) EXPECT_TRUE(a->isOnNavMesh()) << a->object().name();
    f.run(3);
    int arrived = 0;
    for (NavAgent* a : walkers) arrived += a->remainingDistance() < 0.3f;
    // Up to nine may still be short of their spot, as neighbours can get in each other's way.
    EXPECT_GT(arrived, 140) << "the agents walk on in the bigger crowd";
    EXPECT_LT(glm::distance(f.object("Walker").position(), Vec3(-6, 0, 10)), 0.3f) << "the first agent's walk goes on";
    for (const LogLine& line : f.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(Navigation, TheSectionsLimitLeavesTheNextAgentOffTheMeshWithAnError) {
    NavFixture f;
    f.load(walledArena("", R"({"maxAgents": 3})"));
    std::vector<NavAgent*> extras;
    // The arena's own walker takes one of the three places, so the first two extras fit and the
    // third is one too many.
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = f.scene().create("Extra" + std::to_string(i));
        o.setPosition({-10, 0, -6 + 3.0f * static_cast<float>(i)});
        extras.push_back(&o.add<NavAgent>());
    }
    EXPECT_TRUE(extras[1]->isOnNavMesh());
    EXPECT_FALSE(extras[2]->isOnNavMesh());
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(f.log().lines().empty());
    const LogLine& line = f.log().lines().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_EQ(line.text, "navigation: the crowd is full at 3 agents, the navigation section's maxAgents; 'Extra2' stays put");
}
