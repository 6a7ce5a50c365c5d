#pragma once
#include "platform/core/json.h"

namespace ta {

/// How a scene's navigation mesh is built and how many agents its crowd may hold: the scene
/// file's "navigation" section, every key optional.
struct NavSettings {
    /// The mesh keeps this far from obstacles and edges.
    float agentRadius = 0.5f;
    /// Space an agent needs above the ground.
    float agentHeight = 2;
    /// Highest step an agent walks up.
    float agentClimb = 0.4f;
    /// Steepest walkable slope, in degrees.
    float agentSlope = 45;
    /// Size of the cells the geometry is sampled in, across and up.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    /// A hard limit on the crowd, which otherwise grows with the agents; 0 for none.
    int maxAgents = 0;

    /// Building a mesh of more cells than this takes seconds and gigabytes; a level of 250 m
    /// square at the default cell size has a million.
    static constexpr long long kCellBudget = 16'000'000;
    /// The cells of the mesh over ground `width` by `depth` metres.
    double cellsAcross(float width, float depth) const;

    /// Reads a section; throws FieldError for an unknown key or a value out of range.
    static NavSettings fromJson(const Json& section);
    /// The JSON Schema of a section.
    static Json schema();
    bool operator==(const NavSettings&) const = default;
};

}  // namespace ta
