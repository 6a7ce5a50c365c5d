// Every level can be won: its count of counted deaths is one the level can produce, and its exit
// lies across the arena from where the tank starts.
#include <gtest/gtest.h>

#include <limits>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

constexpr long kEndless = std::numeric_limits<long>::max();

/// The component `type` of a dumped object, or null.
const Json* component(const Json& object, const std::string& type) {
    auto it = object["components"].find(type);
    return it == object["components"].end() ? nullptr : &*it;
}

/// Counted deaths one object (placed, or a template a spawner copies) can produce.
long countedDeaths(const Json& object) {
    for (const char* type : {"mummy", "Minotavr", "canDestroy"}) {
        const Json* c = component(object, type);
        if (!c || !c->value("isCouterableEnemy", false)) continue;
        // A counted mummy that comes back can be counted again every time it dies.
        return c->value("respawning", false) ? kEndless : 1;
    }
    return 0;
}

const Json* named(const Json& dump, const std::string& name) {
    for (const Json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

class LevelCount : public ::testing::TestWithParam<int> {};

TEST_P(LevelCount, TheCountIsReachableAndTheExitLiesAcrossTheArena) {
    const std::string level = "level" + std::to_string(GetParam());
    TempDir prefs;
    GameRun run = runGame({"--scene", level, "--frames", "2", "--trace-objects", "none"}, prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    long producible = 0;
    const Json* counter = nullptr;
    for (const Json& o : run.dump["objects"]) {
        if (const Json* c = component(o, "VictoryCounter")) counter = c;
        if (o["activeInHierarchy"] == true) {
            long deaths = countedDeaths(o);
            producible = deaths == kEndless || producible == kEndless ? kEndless : producible + deaths;
        }
        const Json* spawner = component(o, "spawn1");
        if (!spawner || o["activeInHierarchy"] != true || (*spawner)["spawnPoints"].empty()) continue;
        const Json* made = named(run.dump, (*spawner)["enemy"].get<std::string>());
        ASSERT_NE(made, nullptr) << "the spawner's template";
        if (countedDeaths(*made) > 0) producible = kEndless;  // one more copy every period
    }
    ASSERT_NE(counter, nullptr) << level << " has no enemy counter";
    EXPECT_TRUE((*counter)["counting"].get<bool>());
    long needed = (*counter)["EnemiesLeft"].get<long>();
    EXPECT_GE(needed, 1);
    EXPECT_LE(needed, producible) << level << " asks for more counted deaths than it can produce";

    const Json* tank = named(run.dump, "Tank");
    const Json* portal = named(run.dump, (*counter)["VictoryPortal"].get<std::string>());
    ASSERT_TRUE(tank && portal);
    EXPECT_EQ((*portal)["active"], false) << "the exit waits for the count";
    const Json &from = (*tank)["position"], &to = (*portal)["position"];
    double across =
        std::hypot(to[0].get<double>() - from[0].get<double>(), to[2].get<double>() - from[2].get<double>());
    EXPECT_GT(across, 25) << "the exit is " << across << " units from the tank's start";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelCount, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace ta::test
