/*
 * Builds a benchmark scene as JSON without touching an engine. Walls are placed first and
 * remembered, then agents are drawn at random until they miss them all. Component types appear by
 * name only, so the caller registers them, Chaser included, before loading.
 */
#include "nav/arena.h"

#include <random>
#include <vector>

#include "platform/core/math.h"

namespace ta::bench {

Json arenaScene(float size, int walls, int agents, bool avoidance) {
    // A fixed seed, so that runs with the same arguments get the same layout.
    std::mt19937 rng(11);
    float half = size / 2;
    // Centres keep 3 units from the edge, so size must be above 6.
    std::uniform_real_distribution<float> across(-half + 3, half - 3), length(2, 6);
    Json objects = Json::array();
    objects.push_back({{"name", "Floor"}, {"position", {0, -0.5f, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {size, 1, size}}, {"walkable", true}}}}});
    struct Block {
        Vec3 centre, half;
    };
    std::vector<Block> blocks;
    for (int i = 0; i < walls; ++i) {
        bool alongX = i % 2;
        Vec3 extent = alongX ? Vec3(length(rng), 2, 1) : Vec3(1, 2, length(rng));
        Vec3 centre(across(rng), 1, across(rng));
        blocks.push_back({centre, extent * 0.5f});
        objects.push_back({{"name", "Wall" + std::to_string(i)}, {"position", {centre.x, centre.y, centre.z}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {extent.x, extent.y, extent.z}}}}}});
    }
    // Tests x and z only, with a margin of 1: a wall 4 long and 1 thick keeps agents 3 and 1.5
    // from its centre.
    auto clear = [&](Vec3 p) {
        for (auto& b : blocks)
            if (std::abs(p.x - b.centre.x) < b.half.x + 1 && std::abs(p.z - b.centre.z) < b.half.z + 1) return false;
        return true;
    };
    for (int i = 0; i < agents; ++i) {
        Vec3 p;
        // Agents aren't tested against each other, and the loop ends only if some clear floor is
        // left.
        do p = Vec3(across(rng), 0, across(rng));
        while (!clear(p));
        objects.push_back({{"name", "Agent" + std::to_string(i)}, {"position", {p.x, p.y, p.z}},
                           {"components", {{{"type", "NavAgent"}, {"speed", 3.5f}, {"obstacleAvoidance", avoidance}},
                                           {{"type", "Chaser"}}}}});
    }
    objects.push_back({{"name", "Target"}, {"position", {0, 0, 0}}});
    return Json{{"objects", objects}};
}

}  // namespace ta::bench
