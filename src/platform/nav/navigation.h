#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/nav/nav_settings.h"

namespace ta {

class Engine;
class NavAgent;

/// The navigation service: builds the scene's navigation mesh when the scene loads (from the
/// static colliders marked walkable, the other static colliders cut out as obstacles, with the
/// settings of the scene file's "navigation" section) and moves the agents of its crowd once
/// a frame, after every onUpdate. A load of the same geometry with the same settings takes the
/// mesh it built before.
class Navigation : public Service {
public:
    explicit Navigation(Engine& engine);
    ~Navigation() override;

    /// True when the loaded scene has a navigation mesh.
    bool hasNavMesh() const;
    /// The point of the mesh nearest to `point`, or nothing when no mesh lies within 50 units.
    std::optional<Vec3> nearestPoint(Vec3 point) const;
    /// The settings the loaded scene's mesh was built with.
    const NavSettings& settings() const;
    /// How many meshes this service has built, not counting those it took again.
    int meshesBuilt() const;
    /// The polygons of the navigation mesh as it stands now, with whatever is cut out of it,
    /// each as its corners in order; none without a mesh. For drawing the mesh.
    std::vector<std::vector<Vec3>> meshPolygons() const;

    std::vector<std::string> sceneSections() const override { return {"navigation"}; }
    void readSceneSection(const std::string& key, const Json& value) override;
    Json sceneSectionSchema(const std::string&) const override;
    void sceneLoaded() override;
    void sceneUnloading() override;
    void afterUpdate() override;

private:
    friend class NavAgent;
    void join(NavAgent& agent);
    void leave(NavAgent& agent);
    void teleport(NavAgent& agent, Vec3 position);
    float remainingDistance(const NavAgent& agent) const;
    bool pathPending(const NavAgent& agent) const;
    bool isOnNavMesh(const NavAgent& agent) const;
    std::vector<Vec3> pathCorners(const NavAgent& agent) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ta
