/*
 * Reads the live scene and queues coloured lines, rings, crosses and text into the `DebugDraw`
 * service. `render` runs five gather passes one after another on the same `DebugDraw`; they share
 * no other state, so none depends on what an earlier one did. Objects are looked up afresh in each
 * call and no pointer to them is kept, so they may come and go between frames. The small helpers
 * above `render` hold what several passes need: the names of orders, the reach rings and the test
 * for hidden objects.
 */
#include "app/debug_view.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "enemies/can_destroy.h"
#include "enemies/enemy1.h"
#include "enemies/enemy2fw.h"
#include "enemies/minotavr.h"
#include "enemies/mummy.h"
#include "enemies/spawn1.h"
#include "level_flow/victory_counter.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"
#include "platform/render/debug_draw.h"
#include "projectiles/cannon.h"

namespace ta {

namespace {

// One colour stands for one meaning across the passes, so `kPath` serves both the lines of a path
// and the cross at its destination. The navigation mesh is the one colour whose fourth component
// is below 1.
constexpr Vec4 kNavMesh{0.15f, 0.8f, 1.0f, 0.8f};
constexpr Vec4 kCollider{0.35f, 1.0f, 0.35f, 1.0f};
constexpr Vec4 kTrigger{1.0f, 0.35f, 1.0f, 1.0f};
constexpr Vec4 kPath{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kSight{1.0f, 0.65f, 0.1f, 1.0f};
constexpr Vec4 kStrike{1.0f, 0.2f, 0.15f, 1.0f};
constexpr Vec4 kWayPoint{1.0f, 0.95f, 0.2f, 1.0f};
constexpr Vec4 kRoute{0.4f, 0.55f, 1.0f, 1.0f};
constexpr Vec4 kSpawn{0.75f, 0.45f, 1.0f, 1.0f};
constexpr Vec4 kExit{0.2f, 1.0f, 0.8f, 1.0f};
constexpr Vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};

/// Lines lie a little above what they outline, so that the ground does not hide them.
constexpr Vec3 kLift{0, 0.05f, 0};
/// Labels float this far above an enemy's feet.
constexpr Vec3 kLabelHeight{0, 2.6f, 0};

// The switch has no default, so a compiler that warns about unhandled enumerators can point at an
// order added later. A value outside the enum still gets a printable "?".
const char* orderName(mummy::order order) {
    switch (order) {
        case mummy::order::Stay:
            return "Stay";
        case mummy::order::freeHunt:
            return "freeHunt";
        case mummy::order::Patrol:
            return "Patrol";
        case mummy::order::Forward:
            return "Forward";
    }
    return "?";
}

// Minotavr has an order enum of its own, without Forward; the argument's type picks the overload.
const char* orderName(Minotavr::order order) {
    switch (order) {
        case Minotavr::order::Stay:
            return "Stay";
        case Minotavr::order::freeHunt:
            return "freeHunt";
        case Minotavr::order::Patrol:
            return "Patrol";
    }
    return "?";
}

std::string healthText(int now, int full) {
    return std::to_string(now) + "/" + std::to_string(full);
}

/// The closed loop through a patrol route's points.
void route(DebugDraw& draw, const std::vector<Ref<SceneObject>>& points) {
    // Empty references are dropped before any line is drawn, so the loop joins the points that are
    // left: A, empty, C gives A to C and back to A.
    std::vector<Vec3> at;
    for (const Ref<SceneObject>& p : points)
        if (p) at.push_back(p->position() + kLift);
    for (size_t i = 0; i < at.size(); ++i) {
        draw.cross(at[i], 0.8f, kRoute);
        // The modulo closes the loop from the last point to the first. A single point would only
        // get a line to itself, so it shows as a cross alone.
        if (at.size() > 1) draw.line(at[i], at[(i + 1) % at.size()], kRoute);
    }
}

void wayPoints(DebugDraw& draw, const std::vector<Vec3>& points) {
    for (Vec3 p : points) draw.cross(p, 0.8f, kWayPoint);
}

/// Sight and strike reach around a walker's feet.
void reaches(DebugDraw& draw, Vec3 at, float sight, float strike) {
    // Sight is drawn whatever its value, while a strike of 0 means there is no strike ring to
    // show.
    draw.ring(at + kLift, sight, kSight);
    if (strike > 0) draw.ring(at + kLift, strike, kStrike);
}

// Uses the world scale, so an object also counts as hidden when a parent's scale is what shrinks
// it away.
bool hidden(const SceneObject& o) {
    return isVanishingScale(o.worldScale());
}

}  // namespace

void DebugView::render() {
    auto* draw = engine_.service<DebugDraw>();
    // Leaving here keeps the scene searches below from costing anything while the view is off.
    if (!draw || !draw->enabled()) return;
    gatherNavMesh(*draw);
    gatherColliders(*draw);
    gatherAgents(*draw);
    gatherEnemies(*draw);
    gatherLevel(*draw);
}

void DebugView::gatherNavMesh(DebugDraw& draw) {
    auto* nav = engine_.service<Navigation>();
    if (!nav) return;
    // Each polygon is closed by the modulo: in a triangle, corner 2 joins corner 0. An edge that
    // two polygons share is drawn once for each.
    for (const std::vector<Vec3>& polygon : nav->meshPolygons())
        for (size_t i = 0; i < polygon.size(); ++i)
            draw.line(polygon[i] + kLift, polygon[(i + 1) % polygon.size()] + kLift, kNavMesh);
}

void DebugView::gatherColliders(DebugDraw& draw) {
    for (Collider* collider : engine_.scene().findObjectsOfType<Collider>()) {
        const SceneObject& o = collider->object();
        if (hidden(o)) continue;
        ColliderShape shape = collider->shape();
        const Quat turn = o.rotation();
        // The shape's centre is an offset in the object's own axes, so it is turned before it is
        // added. The object's scale is not applied here: the centre and sizes are taken as world
        // lengths.
        const Vec3 centre = o.position() + turn * shape.center;
        const Vec4 color = collider->isTrigger ? kTrigger : kCollider;
        switch (shape.kind) {
            case ColliderShape::Kind::Box:
                draw.box(centre, turn, shape.halfExtents, color);
                break;
            case ColliderShape::Kind::Sphere:
                draw.sphere(centre, shape.radius, color);
                break;
            case ColliderShape::Kind::Capsule: {
                // The capsule stands along its axis: y as it is, x and z turned onto y.
                static const Quat kOntoAxis[] = {glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)), Quat(1, 0, 0, 0),
                                                 glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0))};
                // The right-hand turn applies first: y goes onto the capsule's axis, then the
                // object's rotation carries it into the world. For axis 0 it lands on minus x,
                // which looks the same because both ends are alike. The clamp keeps the index
                // inside the three entries.
                draw.capsule(centre, turn * kOntoAxis[std::clamp(shape.axis, 0, 2)], shape.radius, shape.height, color);
                break;
            }
            case ColliderShape::Kind::Mesh:
                // Adding 2 to `t`, not subtracting it from the size, keeps an empty list from
                // wrapping the unsigned count. Indices that do not fill a triangle are left out: 7
                // of them give two triangles.
                for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3)
                    for (int e = 0; e < 3; ++e) {
                        Vec3 a = shape.vertices[static_cast<size_t>(shape.triangles[t + e])];
                        Vec3 b = shape.vertices[static_cast<size_t>(shape.triangles[t + (e + 1) % 3])];
                        // Vertices are placed from the object's position, not from `centre`, so
                        // the shape's centre plays no part for a mesh.
                        draw.line(o.position() + turn * a, o.position() + turn * b, color);
                    }
                break;
        }
    }
}

void DebugView::gatherAgents(DebugDraw& draw) {
    for (NavAgent* agent : engine_.scene().findObjectsOfType<NavAgent>()) {
        if (hidden(agent->object())) continue;
        std::vector<Vec3> corners = agent->pathCorners();
        if (corners.empty()) continue;
        // The path starts at the agent's feet: its object stands `baseOffset` above the ground
        // that the corners lie on.
        Vec3 from = agent->object().position() - Vec3(0, agent->baseOffset, 0) + kLift;
        for (Vec3 corner : corners) {
            draw.line(from, corner + kLift, kPath);
            from = corner + kLift;
        }
        // The destination gets its own mark, so a path that ends short of it shows as a line
        // stopping away from the cross.
        draw.cross(agent->destination() + kLift, 0.6f, kPath);
    }
}

void DebugView::gatherEnemies(DebugDraw& draw) {
    Scene& scene = engine_.scene();
    for (mummy* m : scene.findObjectsOfType<mummy>()) {
        // Routes and way points come before the test for dead or hidden mummies, so they stay
        // visible after their owner is gone; the rings and the label do not.
        if (m->Order == mummy::order::Patrol) route(draw, m->patrolPoint);
        if (m->Order == mummy::order::freeHunt) wayPoints(draw, m->wayPoints);
        if (m->died || hidden(m->object())) continue;
        reaches(draw, m->object().position(), static_cast<float>(m->distAtack), mummy::kStrikeReach);
        std::string state = orderName(m->Order);
        if (m->isAngry) state += " angry";
        // `_danger` is read the other way round: the note appears while it is false. A patrolling,
        // angry mummy with 2 of 3 health left reads "Patrol angry cooling down  2/3".
        if (!m->_danger) state += " cooling down";
        draw.label(m->object().position() + kLabelHeight, state + "  " + healthText(m->_health, m->Health), kLabel);
    }
    for (Minotavr* m : scene.findObjectsOfType<Minotavr>()) {
        if (m->Order == Minotavr::order::Patrol) route(draw, m->patrolPoint);
        if (m->Order == Minotavr::order::freeHunt) wayPoints(draw, m->wayPoints);
        // An underground Minotavr watches from below, where it will rise.
        Vec3 at = m->object().position();
        reaches(draw, at, static_cast<float>(m->distAtack), Minotavr::kStrikeReach);
        draw.label(at + kLabelHeight,
                   std::string(orderName(m->Order)) + " " + animStateName(m->State) +
                       (m->isUnderground ? " (under)" : "") + "  " + std::to_string(m->Health),
                   kLabel);
    }
    // The two leading spaces belong to the health text, so an object without `canDestroy` gets a
    // label with no trailing gap.
    auto healthOf = [](const SceneObject& o) {
        const canDestroy* body = o.get<canDestroy>();
        return body ? "  " + healthText(body->_health, body->Health) : std::string();
    };
    for (enemy1* e : scene.findObjectsOfType<enemy1>()) {
        if (hidden(e->object())) continue;
        reaches(draw, e->object().position(), static_cast<float>(e->distAtack), enemy1::kStrikeReach);
        draw.label(e->object().position() + kLabelHeight, "chaser" + healthOf(e->object()), kLabel);
    }
    for (enemy2fw* e : scene.findObjectsOfType<enemy2fw>()) {
        if (hidden(e->object())) continue;
        reaches(draw, e->object().position(), static_cast<float>(e->distAtack), 0);
        draw.label(e->object().position() + kLabelHeight,
                   std::string(e->walkForward ? "marching" : "chasing") + healthOf(e->object()), kLabel);
    }
    for (cannon* c : scene.findObjectsOfType<cannon>()) {
        // Ring and label centre on the tower when there is one, but the ring keeps the height of
        // the cannon's own object, so it lies at the base and not up at the tower.
        Vec3 at = c->tower ? c->tower->position() : c->object().position();
        reaches(draw, Vec3(at.x, c->object().position().y, at.z), c->minDistance, 0);
        draw.label(at + Vec3(0, 1.5f, 0), "cannon" + healthOf(c->object()), kLabel);
    }
}

void DebugView::gatherLevel(DebugDraw& draw) {
    Scene& scene = engine_.scene();
    for (spawn1* s : scene.findObjectsOfType<spawn1>())
        for (const Ref<SceneObject>& point : s->spawnPoints) {
            if (!point) continue;
            draw.cross(point->position() + kLift, 1.2f, kSpawn);
            draw.ring(point->position() + kLift, 0.8f, kSpawn);
            char every[32];
            // The interval is rounded to whole seconds, so 7.6 reads "spawn every 8 s"; `snprintf`
            // cuts the text at the buffer's size. Each point of one spawner repeats the same
            // interval.
            std::snprintf(every, sizeof every, "spawn every %.0f s", s->spawnTime);
            draw.label(point->position() + Vec3(0, 1.2f, 0), every, kSpawn);
        }
    // The exit portal stands hidden until the count is reached: the view shows where.
    if (VictoryCounter* counter = VictoryCounter::Instance.get())
        if (SceneObject* portal = counter->VictoryPortal.get()) {
            // The portal's position is read whether or not it is active; only the label tells the
            // two apart, as in "exit (hidden)  3 to go".
            Vec3 at = portal->position();
            draw.ring(at + kLift, 1.5f, kExit);
            draw.cross(at + kLift, 1.5f, kExit);
            draw.label(at + Vec3(0, 2.0f, 0),
                       std::string("exit") + (portal->activeInHierarchy() ? "" : " (hidden)") + "  " +
                           std::to_string(counter->EnemiesLeft) + " to go",
                       kExit);
        }
}

}  // namespace ta
