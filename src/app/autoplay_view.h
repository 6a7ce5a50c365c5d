#pragma once
// What the autoplay bot sees of the game, as a player sees the screen: the tank and its health,
// what can be shot, what can be picked up, the exit once it shows, and the buttons that can be
// pressed. It only reads the scene; the bot acts through the pointer alone.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace ta {

/// A thing in the arena: where it stands and how far it reaches around its centre.
struct SeenThing {
    SceneObject* object = nullptr;
    Vec3 centre{0};           // the middle of its collider
    float radius = 0.5f;      // on the ground plane
    float low = 0, high = 0;  // the height it spans
    bool walks = false;       // it has legs (a navigation agent) and may come for the tank
};

/// A button that a press at `centre` reaches now.
struct SeenButton {
    std::string operation;  // what its first binding calls
    Vec2 centre{0};
};

class ArenaView {
public:
    explicit ArenaView(Engine& engine) : engine_(engine) {}

    /// The player's tank, or nullptr (none in the scene, or it has been destroyed).
    SceneObject* tank() const;
    /// The tank's health as a fraction of its maximum.
    float tankHealth() const;
    /// Everything but the tank that a rocket can damage, at the height rockets fly.
    std::vector<SeenThing> targets() const;
    /// Hearts and stars still lying in the arena.
    std::vector<SeenThing> pickups(const std::string& kind) const;
    /// The exit, once it shows.
    std::optional<SeenThing> exit() const;
    /// True once the level-complete panel shows.
    bool levelComplete() const;
    /// The buttons that can be clicked now, each visible, interactable and not covered.
    std::vector<SeenButton> buttons() const;
    /// True when nothing solid but `target` stands between `from` and `to` at the height at which
    /// rockets fly.
    bool clearShot(Vec3 from, Vec3 to, const SceneObject* target) const;
    /// True when the screen point lies over the interface (a press there does not reach the arena).
    bool overInterface(Vec2 screen) const;
    /// The walkable ground's corners on the ground plane (x, z of the lowest and the highest).
    std::optional<std::pair<Vec2, Vec2>> ground() const;

private:
    Engine& engine_;
};

/// A seen thing's flat distance to a point.
float groundDistance(Vec3 a, Vec3 b);

}  // namespace ta
