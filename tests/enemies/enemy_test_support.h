#pragma once
// The enemy tests play on a flat walkable ground 60 by 60 units on which walkers stand at height 0
// (its collider's top is at -0.3, under the agents' base offset, as in the game's levels), with
// an object tagged "Player" that writes down the damage it is sent, the level's "Explosion1",
// sound manager and enemy counter (10 deaths to go), and whatever objects a test adds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace ta::test {

/// Writes down, with the game time, every damage, `setDanger` and set-up its object hears.
class HitLog : public Component {
public:
    static void describe(Describe<HitLog>& d) {
        d.message("doDamage", &HitLog::doDamage).message("setDanger", &HitLog::setDanger);
    }
    std::vector<double> hits;
    std::vector<std::pair<double, bool>> danger;
    int setUps = 0;
    void doDamage(int damage) {
        if (damage == 100) hits.push_back(time().time());
    }
    void setDanger(bool on) { danger.emplace_back(time().time(), on); }
    void onStart() override { ++setUps; }
};

/// A scene of the ground, the "Player" object at `player` and the given objects (JSON objects,
/// comma-separated).
inline std::string enemyArena(Vec3 player, const std::string& objects) {
    auto num = [](float v) { return std::to_string(v); };
    return R"({"navigation": {"agentRadius": 0.5}, "objects": [
      {"name": "Ground", "layer": 8, "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "center": [0, -0.3, 0], "size": [60, 1, 60], "walkable": true}]},
      {"name": "Explosion1", "position": [0, -50, 0], "components": [{"type": "ParticleEffect"}]},
      {"name": "Sounds", "components": [{"type": "Manager"}]},
      {"name": "Counter", "components": [{"type": "VictoryCounter", "counting": true, "EnemiesLeft": 10,
                                          "VictoryPortal": "Portal", "txtLeft": "Left"}]},
      {"name": "Portal"},
      {"name": "Left", "components": [{"type": "Text"}]},
      {"name": "Tank", "tag": "Player", "layer": 8, "position": [)" +
           num(player.x) + "," + num(player.y) + "," + num(player.z) + R"(],
       "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                      {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1.8, 1.2, 2.5]}, {"type": "HitLog"}]})" +
           (objects.empty() ? "" : ",\n") + objects + "]}";
}

class EnemyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TypeRegistry::instance().add<HitLog>("HitLog"); }
    SceneObject& tank() { return f.object("Tank"); }
    HitLog& tankLog() { return *tank().get<HitLog>(); }
    /// Active objects with this name.
    int countNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* o : f.scene().objects())
            if (o->name() == name && o->activeInHierarchy() && !o->removalPending()) ++n;
        return n;
    }

    GameFixture f;
};

}  // namespace ta::test
