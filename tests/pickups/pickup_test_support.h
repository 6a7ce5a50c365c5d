#pragma once
// The pickup tests play a small yard built from the game's own prefabs: the level frame (with
// the skills panel), the tank at the origin facing +z, a heart 8 units ahead of it and a star 8
// units to its right. The level has been started, so time runs.
#include <gtest/gtest.h>

#include "level_flow/manager.h"
#include "pickups/skills.h"
#include "platform/physics/collider.h"
#include "support/game_fixture.h"
#include "tank/player1.h"

namespace ta::test {

inline const char* kPickupYard = R"({
  "navigation": {"agentRadius": 1.0},
  "objects": [
    {"prefab": "level_frame", "overrides": {"BG_Script": {"components": [{"type": "BG_Script", "currentLevel": 1}]}}},
    {"name": "Ground", "layer": 8, "position": [0, -0.8, 0], "scale": [40, 1, 40], "components": [{"type": "BoxCollider", "walkable": true}]},
    {"prefab": "tank", "position": [0, -0.3, 0],
     "components": [{"type": "Player1", "healthPanel": "HealthPanel", "CanvasAiming": "CanvasAiming", "AimingSlider": "AimingSlider"}]},
    {"prefab": "follow_camera", "position": [0, 29.7, -30], "components": [{"type": "CameraFollow", "targetObj": "Tank", "excludeObject": "Tank"}]},
    {"prefab": "rocket", "position": [0, -50, 0]},
    {"prefab": "fireball", "position": [0, -50, 0]},
    {"prefab": "explosion", "position": [0, -50, 0]},
    {"prefab": "heart", "name": "HeartA", "position": [0, -0.3, 8]},
    {"prefab": "star", "name": "StarA", "position": [8, -0.3, 0]}
  ]
})";

/// Notes the scale of its object at the end of every frame, after the frame's sequence steps and
/// before its removals, so the last step of a growth is seen too.
class ScaleLog : public Component {
public:
    static void describe(Describe<ScaleLog>&) {}
    /// Outlives the pickup, which takes this component with it.
    std::vector<Vec3>* scales = nullptr;
    void onLateUpdate() override { scales->push_back(object().localScale()); }
};

class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.load(kPickupYard, "PickupYard");
        f.step();
        f.start();
        f.step();
    }
    Player1& tank() { return *f.scene().findWithTag("Player")->get<Player1>(); }
    Collider& tankCollider() { return *tank().get<Collider>(); }
    skills& panel() { return *skills::Instance; }
    SceneObject& panelObject() { return f.named("SkillsPanel"); }
    float timeScale() { return f.engine().time().timeScale(); }
    /// Puts a pickup over the tank: the next physics step reports the tank entering it.
    void moveOntoTank(SceneObject& pickup) { pickup.setPosition(tank().object().position()); }
    /// Notes a pickup's scale into `scales` at the end of every frame from the next one on.
    void watchScale(SceneObject& pickup, std::vector<Vec3>& scales) {
        static bool registered = false;
        if (!registered) TypeRegistry::instance().add<ScaleLog>("ScaleLog");
        registered = true;
        pickup.add<ScaleLog>().scales = &scales;
    }
    /// Runs frames until the object is gone (at most `limit`); returns the frames run.
    int runUntilRemoved(Ref<SceneObject> pickup, int limit = 300) {
        int frames = 0;
        while (pickup && frames < limit) {
            f.step();
            ++frames;
        }
        return frames;
    }

    GameFixture f;
};

}  // namespace ta::test
