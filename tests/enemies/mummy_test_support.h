#pragma once
// The mummy tests play a small arena: flat ground whose top lies at height -1, a wall across x
// from -3 to 3 at z = 5, the level's counter and sound manager, and a stand-in for the tank that
// the tests move by hand and that counts the strikes it takes.
#include <gtest/gtest.h>

#include <string>

#include "enemies/mummy.h"
#include "level_flow/victory_counter.h"
#include "support/game_fixture.h"

namespace ta::test {

/// Counts the damage the stand-in tank takes, with the game time of each strike.
class StrikeCounter : public Component {
public:
    static void describe(Describe<StrikeCounter>& d) { d.message("doDamage", &StrikeCounter::doDamage); }
    std::vector<double> strikes;
    void doDamage(int amount) {
        EXPECT_EQ(amount, 100);
        strikes.push_back(time().time());
    }
};

class MummyTest : public ::testing::Test {
protected:
    MummyTest();
    /// Loads the arena with one mummy "M" at (x, z) whose mummy fields are `fields` (a JSON
    /// object's members), extra objects `extra` (JSON array members), and runs its first frame.
    void open(float x, float z, const std::string& fields, const std::string& extra = "");
    mummy& m() { return *f.named("M").get<mummy>(); }
    SceneObject& tank() { return f.named("Tank"); }
    /// Puts the tank at `offset` from the mummy's own position.
    void tankAt(Vec3 offset) { tank().setPosition(f.named("M").position() + offset); }
    const std::vector<double>& strikes() { return tank().get<StrikeCounter>()->strikes; }

    GameFixture f;
};

}  // namespace ta::test
