#pragma once
// The tank tests play the test level: the tank stands at (0, 0, -5) facing +z, a wall stands
// across x from -5 to 5 at z = 0, and the ground on layer 8 spans 40 by 40 units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/nav/nav_agent.h"
#include "support/game_fixture.h"
#include "tank/player1.h"

namespace ta::test {

class TankTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.loadScene("level1");
        f.step();
        f.start();
        f.run(3);  // the camera settles at its zoom, so screen points stay over the same ground
    }
    Player1& tank() { return *f.scene().findWithTag("Player")->get<Player1>(); }
    SceneObject& tankObject() { return tank().object(); }
    NavAgent& agent() { return *tank().agent; }
    SceneObject& turret() { return *tank().Turret; }
    AudioSource& audio() { return *tank().audio; }
    /// A screen point over a ground point.
    Vec2 ground(float x, float z) { return f.screenOf({x, 0, z}); }
    /// The screen point over the middle of the tank's top.
    Vec2 onTank() { return f.screenOf(tankObject().position() + Vec3(0, 1, 0)); }
    /// Copies of a template made during play (the template itself excluded).
    int copiesOf(const std::string& name, const SceneObject* except = nullptr) {
        int n = 0;
        for (SceneObject* o : f.scene().objects())
            if (o->name() == name && o != except && o->activeInHierarchy()) ++n;
        return n;
    }
    /// Holds a press on the tank and drags it to a world point, without releasing.
    void aimAt(Vec3 world, int frames = 10) {
        Vec2 from = onTank();
        f.input().pressPointer(from);
        f.step();
        Vec2 to = f.screenOf(world);
        for (int i = 1; i <= frames; ++i) {
            f.input().movePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            f.step();
        }
    }
    /// Drags from the tank to a point `offset` from it on the ground.
    void aimBy(float dx, float dz, int frames = 10) {
        Vec3 at = tankObject().position();
        aimAt({at.x + dx, 0, at.z + dz}, frames);
    }
    void release() {
        f.input().releasePointer(f.input().pointerPosition());
        f.step();
    }

    /// The number at the end of the latest log line that starts with `prefix`, or NaN.
    double loggedNumber(const std::string& prefix) {
        const auto& lines = f.log().lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->text.rfind(prefix, 0) == 0) return std::stod(it->text.substr(prefix.size()));
        return std::nan("");
    }

    GameFixture f{testGameAssets()};
};

}  // namespace ta::test
