#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/mummy.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/render/debug_draw.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

/// The line that starts or ends at `point`, or nullptr.
const DebugLine* lineAt(const DebugDraw& draw, Vec3 point) {
    for (const DebugLine& l : draw.lines())
        if (glm::distance(l.from, point) < 0.01f || glm::distance(l.to, point) < 0.01f) return &l;
    return nullptr;
}

bool hasLine(const DebugDraw& draw, Vec3 a, Vec3 b) {
    return std::any_of(draw.lines().begin(), draw.lines().end(), [&](const DebugLine& l) {
        return (glm::distance(l.from, a) < 0.01f && glm::distance(l.to, b) < 0.01f) ||
               (glm::distance(l.from, b) < 0.01f && glm::distance(l.to, a) < 0.01f);
    });
}

/// A line that starts `radius` away from `centre` on the level plane: the first point of a ring.
bool hasRing(const DebugDraw& draw, Vec3 centre, float radius) {
    return std::any_of(draw.lines().begin(), draw.lines().end(), [&](const DebugLine& l) {
        Vec3 d = l.from - centre;
        return std::abs(d.y) < 0.1f && std::abs(std::hypot(d.x, d.z) - radius) < 0.01f;
    });
}

/// A corner of a collider's box, in the world.
Vec3 boxCorner(const Collider& collider) {
    ColliderShape shape = collider.shape();
    const SceneObject& o = collider.object();
    return o.position() + o.rotation() * (shape.center + shape.halfExtents);
}

std::string labelOver(const DebugDraw& draw, const SceneObject& o) {
    for (const DebugLabel& l : draw.labels())
        if (std::hypot(l.at.x - o.position().x, l.at.z - o.position().z) < 0.01f) return l.text;
    return "";
}

class DebugViewTest : public GameFixture {
public:
    DebugViewTest() : GameFixture({TA_SOURCE_ASSETS, TA_BUILD_ASSETS}) {}
    DebugDraw& draw() { return *engine().service<DebugDraw>(); }
};

TEST(DebugViewLevel1, DrawsTheLevelsNavigationCollidersAndEnemiesAndNothingWhenOff) {
    DebugViewTest game;
    game.loadScene("level1");
    game.step(2);
    EXPECT_TRUE(game.draw().lines().empty());
    EXPECT_TRUE(game.draw().labels().empty());

    game.draw().setEnabled(true);
    game.step(1);
    const DebugDraw& draw = game.draw();
    const Vec3 lift(0, 0.05f, 0);

    // The navigation mesh, edge by edge.
    auto polygons = game.engine().service<Navigation>()->meshPolygons();
    ASSERT_FALSE(polygons.empty());
    for (const auto& polygon : {polygons.front(), polygons.back()})
        for (size_t i = 0; i < polygon.size(); ++i)
            EXPECT_TRUE(hasLine(draw, polygon[i] + lift, polygon[(i + 1) % polygon.size()] + lift));

    // A wall's box and a heart's trigger, in colours of their own.
    const DebugLine* wall = lineAt(draw, boxCorner(*game.named("WallNorth").get<Collider>()));
    const DebugLine* trigger = lineAt(draw, boxCorner(*game.named("HeartA").get<Collider>()));
    ASSERT_TRUE(wall && trigger);
    EXPECT_NE(wall->color, trigger->color);

    // Each mummy's sight and strike reach, and a label with its order and health.
    const std::vector<std::pair<std::string, std::string>> mummies = {{"MummyGuard", "Stay  90/90"},
                                                                      {"MummyRoamer", "freeHunt  90/90"},
                                                                      {"MummyPatrol", "Patrol  90/90"},
                                                                      {"MummyMarcher", "Forward  90/90"},
                                                                      {"MummyCrypt", "Stay  90/90"}};
    for (const auto& [name, label] : mummies) {
        SCOPED_TRACE(name);
        SceneObject& m = game.named(name);
        EXPECT_TRUE(hasRing(draw, m.position() + lift, static_cast<float>(m.get<mummy>()->distAtack)));
        EXPECT_TRUE(hasRing(draw, m.position() + lift, mummy::kStrikeReach));
        EXPECT_EQ(labelOver(draw, m), label);
    }
    // The patrol route as a loop through its points, and the roamer's way points.
    for (auto [from, to] : {std::pair{"PatrolA", "PatrolB"}, {"PatrolB", "PatrolC"}, {"PatrolC", "PatrolA"}})
        EXPECT_TRUE(hasLine(draw, game.named(from).position() + lift, game.named(to).position() + lift)) << from;
    for (Vec3 p : game.named("MummyRoamer").get<mummy>()->wayPoints)
        EXPECT_TRUE(lineAt(draw, p - Vec3(0.4f, 0, 0))) << "a cross on each way point";
    // The exit, hidden until the count is reached.
    EXPECT_EQ(labelOver(draw, game.named("Portal")), "exit (hidden)  5 to go");

    // A tap sends the tank on its way: its path to the destination and the destination's cross.
    game.start();
    game.tap(game.screenOf(Vec3(6, -0.3f, -6)));
    game.step(3);
    NavAgent& tank = *game.named("Tank").get<NavAgent>();
    std::vector<Vec3> corners = tank.pathCorners();
    ASSERT_FALSE(corners.empty());
    EXPECT_TRUE(lineAt(game.draw(), corners.front() + lift));
    EXPECT_TRUE(lineAt(game.draw(), tank.destination() + lift - Vec3(0.3f, 0, 0)));

    game.draw().setEnabled(false);
    game.step(1);
    EXPECT_TRUE(game.draw().lines().empty());
    EXPECT_TRUE(game.draw().labels().empty());
}

}  // namespace
}  // namespace ta::test
