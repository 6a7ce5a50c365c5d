/*
 * Answers the bot's questions about the arena by walking the scene's objects afresh at each call;
 * only the engine reference is kept between calls. The game's own components are found by type
 * name and their fields read through the type info as Json, so renaming one there changes the
 * answers here without a compile error. targets() and clearShot() share one picture of a rocket: a
 * ball of kRocketRadius flying level at kRocketHeight above the tank's position. The object
 * pointers handed out are borrowed from the scene.
 */
#include "app/autoplay_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace ta {

namespace {

// Rockets fly level, half a unit above the ground the tank stands on.
constexpr float kRocketHeight = 0.5f;
// Widens the band of heights a rocket can hit and the obstacles it must pass.
constexpr float kRocketRadius = 0.25f;
// Hidden objects wait at (-100, -100, -100) with a scale of 0.
constexpr float kHiddenBelow = -50;

// Matches the exact type name and takes the first such component, enabled or not.
Component* componentNamed(const SceneObject& o, const std::string& type) {
    for (auto& c : o.components())
        if (c->typeInfo().name == type) return c.get();
    return nullptr;
}

/// A field as the dump shows it: numbers, flags, and references by the target's name.
Json fieldOf(const Component& c, const std::string& name) {
    // An unknown field gives a null Json, so callers test the type before they use the value.
    const FieldInfo* f = c.typeInfo().field(name);
    return f ? f->save(c) : Json();
}

// What counts is that an enabled component answers the doDamage message, so a new kind of target
// needs no entry here.
bool takesDamage(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->enabled() && c->typeInfo().message("doDamage")) return true;
    return false;
}

bool inSight(const SceneObject& o) {
    return o.activeInHierarchy() && !o.removalPending() && !isVanishingScale(o.worldScale()) &&
           o.position().y > kHiddenBelow;
}

bool within(const SceneObject& o, const SceneObject* root) {
    // The root itself counts as within. A null root contains nothing, so without a tank no object
    // is left out on its account.
    return root && (&o == root || o.isDescendantOf(*root));
}

/// The shape's half size along its object's axes.
Vec3 halfSize(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return s.halfExtents;
        case ColliderShape::Kind::Sphere:
            return Vec3(s.radius);
        case ColliderShape::Kind::Capsule: {
            Vec3 h(s.radius);
            // The height includes the round ends, so half of it is the reach along the axis, but
            // never less than the radius: radius 0.5 and height 2 along y give (0.5, 1, 0.5).
            h[s.axis] = std::max(s.radius, s.height / 2);
            return h;
        }
        case ColliderShape::Kind::Mesh: {
            Vec3 h(0);
            // The farthest vertex from the centre on each axis, which gives a box that encloses
            // the mesh.
            for (Vec3 v : s.vertices) h = glm::max(h, glm::abs(v - s.center));
            return h;
        }
    }
    return Vec3(0);
}

SeenThing seen(SceneObject& o) {
    SeenThing t;
    t.object = &o;
    t.centre = o.position();
    // Without a collider the object's position serves as the centre, and SeenThing's defaults
    // stay: radius 0.5, low and high 0.
    if (auto* c = o.getInChildren<Collider>()) {
        ColliderShape s = c->shape();
        SceneObject& at = c->object();
        t.centre = at.position() + at.rotation() * s.center;
        // The half size lies along the collider's own axes and is used here unturned, which fits
        // objects that turn only about the vertical.
        Vec3 h = halfSize(s);
        t.radius = std::max(h.x, h.z);
        t.low = t.centre.y - h.y;
        t.high = t.centre.y + h.y;
    }
    t.walks = o.get<NavAgent>() != nullptr;
    return t;
}

/// Whether the segment a-b (in the box's frame) passes through the box of half size `half`.
bool segmentMeetsBox(Vec3 a, Vec3 b, Vec3 half) {
    // t0 to t1 is the part of the segment inside the slabs tested so far; once it is empty the box
    // is missed. From x = -3 to 3 with half size 1, the x axis leaves 1/3 to 2/3.
    float t0 = 0, t1 = 1;
    Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Along this axis the segment hardly moves, and dividing by d would blow up; it only
        // matters whether it starts between the two faces.
        if (std::abs(d[i]) < 1e-6f) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        float u = (-half[i] - a[i]) / d[i], v = (half[i] - a[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

float groundDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

SceneObject* ArenaView::tank() const {
    SceneObject* t = engine_.scene().findWithTag("Player");
    if (!t || t->removalPending()) return nullptr;
    Component* player = componentNamed(*t, "Player1");
    // A destroyed tank may still be in the scene, so its died flag counts as well as its removal.
    if (!player || fieldOf(*player, "died") == true) return nullptr;
    return t;
}

float ArenaView::tankHealth() const {
    SceneObject* t = tank();
    Component* player = t ? componentNamed(*t, "Player1") : nullptr;
    if (!player) return 0;
    Json health = fieldOf(*player, "_health"), most = fieldOf(*player, "maxHealth");
    // Unreadable health counts as full, and a maximum of 0 never reaches the division. No tank at
    // all gives 0 above.
    if (!health.is_number() || !most.is_number() || most.get<double>() <= 0) return 1;
    return static_cast<float>(health.get<double>() / most.get<double>());
}

std::vector<SeenThing> ArenaView::targets() const {
    SceneObject* player = tank();
    std::vector<SeenThing> out;
    for (SceneObject* o : engine_.scene().objects()) {
        if (!inSight(*o) || within(*o, player) || !takesDamage(*o)) continue;
        SeenThing t = seen(*o);
        // Rockets fly level: what sits wholly above or below their height cannot be hit.
        float flight = player ? player->position().y + kRocketHeight : t.centre.y;
        if (t.low <= flight + kRocketRadius && t.high >= flight - kRocketRadius) out.push_back(t);
    }
    return out;
}

std::vector<SeenThing> ArenaView::pickups(const std::string& kind) const {
    std::vector<SeenThing> out;
    for (SceneObject* o : engine_.scene().objects())
        if (inSight(*o) && componentNamed(*o, kind)) out.push_back(seen(*o));
    return out;
}

std::optional<SeenThing> ArenaView::exit() const {
    for (SceneObject* o : engine_.scene().objects())
        if (inSight(*o) && componentNamed(*o, "LevelComplete")) return seen(*o);
    return std::nullopt;
}

bool ArenaView::levelComplete() const {
    for (SceneObject* o : engine_.scene().objects()) {
        // inSight is not asked here: the panel counts even when the object that names it is
        // hidden.
        Component* exit = componentNamed(*o, "LevelComplete");
        if (!exit) continue;
        Json panel = fieldOf(*exit, "panelLevelComplete");
        // The reference is saved as the panel's name, so the panel is looked up by that name.
        if (panel.is_string() && engine_.scene().find(panel.get<std::string>())) return true;
    }
    return false;
}

std::vector<SeenButton> ArenaView::buttons() const {
    std::vector<SeenButton> out;
    auto* ui = engine_.service<UiSystem>();
    if (!ui) return out;
    for (SceneObject* o : engine_.scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* button = o->get<Button>();
        auto* widget = o->get<Widget>();
        // The test for an empty onClick must come before front() is read below.
        if (!button || !widget || !button->enabled() || !button->interactable || button->onClick.empty()) continue;
        Vec4 r = widget->screenRect();
        Vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
        // The interface itself says which control takes a press at the centre; a button covered
        // there by another control is left out.
        if (ui->controlAt(centre) == button) out.push_back({button->onClick.front().operation, centre});
    }
    return out;
}

bool ArenaView::clearShot(Vec3 from, Vec3 to, const SceneObject* target) const {
    SceneObject* player = tank();
    from.y = to.y = (player ? player->position().y : from.y) + kRocketHeight;
    for (SceneObject* o : engine_.scene().objects()) {
        // Whatever takes damage does not block, even when it is not the target; only lasting
        // obstacles do.
        if (!o->activeInHierarchy() || within(*o, player) || within(*o, target) || takesDamage(*o)) continue;
        for (Collider* c : o->getAll<Collider>()) {
            if (!c->enabled() || c->isTrigger || c->walkable || c->attachedRigidBody()) continue;
            ColliderShape s = c->shape();
            Quat turn = glm::inverse(o->rotation());
            Vec3 centre = o->position() + o->rotation() * s.center;
            // Growing the obstacle by the rocket's radius lets the flight be tested as a thin
            // line: a wall of half thickness 0.5 counts as 0.75. Every shape is treated as its
            // box.
            Vec3 half = halfSize(s) + Vec3(kRocketRadius);
            // Both ends are turned into the collider's frame, where the box lies along the axes as
            // segmentMeetsBox needs.
            if (segmentMeetsBox(turn * (from - centre), turn * (to - centre), half)) return false;
        }
    }
    return true;
}

bool ArenaView::overInterface(Vec2 screen) const {
    auto* ui = engine_.service<UiSystem>();
    return ui && !ui->hitTest(screen).empty();
}

std::optional<std::pair<Vec2, Vec2>> ArenaView::ground() const {
    std::optional<std::pair<Vec2, Vec2>> best;
    float bestArea = 0;
    for (SceneObject* o : engine_.scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        for (Collider* c : o->getAll<Collider>()) {
            if (!c->walkable) continue;
            ColliderShape s = c->shape();
            Vec3 h = halfSize(s), centre = o->position() + o->rotation() * s.center;
            // Starts inside out, so that the first corner sets both bounds.
            Vec2 lo(1e9f), hi(-1e9f);
            for (float sx : {-1.f, 1.f})
                for (float sz : {-1.f, 1.f}) {
                    Vec3 corner = centre + o->rotation() * Vec3(sx * h.x, 0, sz * h.z);
                    lo = glm::min(lo, Vec2(corner.x, corner.z));
                    hi = glm::max(hi, Vec2(corner.x, corner.z));
                }
            float area = (hi.x - lo.x) * (hi.y - lo.y);
            // The largest walkable collider wins, and the first among equals. The area is that of
            // the upright rectangle around the turned corners, so ground at a slant counts as
            // larger than it is.
            if (area > bestArea) {
                bestArea = area;
                best = std::make_pair(lo, hi);
            }
        }
    }
    return best;
}

}  // namespace ta
