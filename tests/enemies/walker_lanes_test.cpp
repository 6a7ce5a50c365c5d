// The shipped levels leave their walkers room to walk: no mummy, placed or sent by a spawner,
// stands with its walk playing against a wall or a prop, except a marcher that has reached the
// arena's far wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <set>
#include <sstream>

#include "enemies/mummy.h"
#include "platform/nav/nav_agent.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

// Walking in place: the walk plays while the walker stays this near one spot for this long.
constexpr float kStuckRadius = 0.2f;
constexpr float kStuckSeconds = 5.0f;
// A marcher this near the south wall's face has come to the end of its march.
constexpr float kAtFarWall = 1.5f;
// Two mummies this near each other stand shoulder to shoulder.
constexpr float kInLine = 1.5f;

struct Spot {
    Vec3 at{0};
    float since = 0;
};

class WalkerLanesTest : public ::testing::TestWithParam<const char*> {
protected:
    GameFixture f{{TA_SOURCE_ASSETS, TA_BUILD_ASSETS}};

    /// Marchers that have come to the end of their march: at the south wall's face, or queued
    /// right behind one that has, since the spawner keeps sending them down the same lane.
    std::set<const SceneObject*> marchEnded() {
        const SceneObject& wall = f.named("WallSouth");
        const float face = wall.position().z + wall.localScale().z / 2;
        std::vector<const SceneObject*> marchers;
        for (SceneObject* o : f.scene().objects())
            if (mummy* m = o->get<mummy>(); m && o->activeInHierarchy() && m->Order == mummy::order::Forward)
                marchers.push_back(o);
        std::sort(marchers.begin(), marchers.end(),
                  [](auto* a, auto* b) { return a->position().z < b->position().z; });
        std::set<const SceneObject*> ended;
        for (const SceneObject* o : marchers) {
            bool queued = std::any_of(ended.begin(), ended.end(), [&](const SceneObject* e) {
                Vec3 gap = o->position() - e->position();
                return glm::length(Vec2(gap.x, gap.z)) < kInLine;
            });
            if (o->position().z < face + kAtFarWall || queued) ended.insert(o);
        }
        return ended;
    }
};

// From START the level runs 100 s with the tank set aside beyond the south wall, where nothing
// chases it, so that every walker keeps its order: marchers and the spawner's waves march the
// whole length of the arena, roamers and patrols walk their rounds.
TEST_P(WalkerLanesTest, NoWalkerWalksInPlaceButAMarcherAtTheFarWall) {
    f.loadScene(GetParam());
    f.step();
    f.start();
    SceneObject& tank = *f.scene().findWithTag("Player");
    NavAgent& drive = *tank.get<NavAgent>();
    drive.isStopped = true;  // the tank stays where it is put
    drive.setEnabled(false);
    tank.setPosition(tank.position() + Vec3(0, 0, -40));

    constexpr float dt = 1.0f / 60.0f;
    std::map<const SceneObject*, Spot> spots;
    std::set<std::string> marchedToTheWall;
    std::ostringstream stuck;
    float now = 0;
    for (int frame = 0; frame < 100 * 60; ++frame) {
        f.step(1, dt);
        now += dt;
        const auto ended = marchEnded();
        for (SceneObject* o : f.scene().objects()) {
            mummy* m = o->get<mummy>();
            if (!m || !o->activeInHierarchy() || o->removalPending()) continue;
            Spot& spot = spots.try_emplace(o, Spot{o->position(), now}).first->second;
            bool walking = m->moveSpeed > 0 && !m->died;
            if (!walking || glm::distance(o->position(), spot.at) >= kStuckRadius) spot = {o->position(), now};
            if (now - spot.since < kStuckSeconds) continue;
            if (ended.count(o)) {
                marchedToTheWall.insert(o->name());
                continue;
            }
            stuck << "\n  " << o->name() << " at (" << o->position().x << ", " << o->position().z << ") since "
                  << spot.since << " s";
            spot = {o->position(), now};  // reported once per stretch
        }
    }
    EXPECT_TRUE(stuck.str().empty()) << "walking in place:" << stuck.str();
    // The marchers did march: some came to the far wall, so the lanes were walked to their end.
    EXPECT_FALSE(marchedToTheWall.empty());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WalkerLanesTest, ::testing::Values("level1", "level2", "level3", "level4"));

}  // namespace
}  // namespace ta::test
