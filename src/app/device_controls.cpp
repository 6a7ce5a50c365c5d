#include "app/device_controls.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay_view.h"
#include "platform/input/input.h"
#include "platform/nav/nav_agent.h"
#include "platform/render/camera.h"
#include "platform/ui/focus_navigator.h"

namespace ta {

namespace {

/// How far ahead a drive order points, and how often a held direction gives it again.
constexpr float kDriveReach = 3.0f;
constexpr double kDriveRepeatSeconds = 0.25;
/// A stick reads as pushed beyond this; a resting stick drifts below it.
constexpr float kDriveDeadZone = 0.25f;
constexpr float kAimDeadZone = 0.15f;
constexpr double kSpringBackSeconds = 0.1;
/// The stick or the trigger passes half way: one step of the focus, one shot.
constexpr float kHalfWay = 0.5f;
/// Where the press of an aim lands: the middle of the tank's body.
constexpr Vec3 kGrip{0, 0.6f, 0};

/// The floor under the tank, where the pointer's rays meet the ground: its agent stands
/// baseOffset above it.
Vec3 floorUnder(SceneObject& tank) {
    Vec3 p = tank.position();
    if (auto agent = tank.get<NavAgent>()) p.y -= agent->baseOffset;
    return p;
}

struct DirectionKey {
    const char* key;
    const char* alternative;
    const char* pad;
    Vec2 direction;
};
constexpr DirectionKey kDirectionKeys[] = {
    {"Up", "W", "dpup", {0, 1}},
    {"Down", "S", "dpdown", {0, -1}},
    {"Left", "A", "dpleft", {-1, 0}},
    {"Right", "D", "dpright", {1, 0}},
};

Vec2 stick(const Input& in, const char* x, const char* y) {
    // SDL counts a stick's y downwards.
    return {in.padAxis(x), -in.padAxis(y)};
}

/// The ground's right and up as the screen shows them.
std::optional<std::pair<Vec3, Vec3>> groundAxes(Engine& engine) {
    Camera* camera = Camera::main(engine.scene());
    if (!camera) return std::nullopt;
    const SceneObject& eye = camera->object();
    Vec3 up = eye.forward(), right = eye.right();
    // Looking straight down, the camera's up is the screen's up.
    if (std::abs(up.x) + std::abs(up.z) < 1e-3f) up = eye.transformDirection(Vec3(0, 1, 0));
    up.y = right.y = 0;
    if (glm::length(up) < 1e-6f || glm::length(right) < 1e-6f) return std::nullopt;
    return std::pair(normalized(right), normalized(up));
}

/// `from` turned on the ground towards `to` by at most `degrees`, the shorter way round.
Vec3 turnTowards(Vec3 from, Vec3 to, float degrees) {
    float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
    float turn = std::remainder(b - a, 2 * glm::pi<float>());
    float most = glm::radians(degrees);
    a += std::clamp(turn, -most, most);
    return {std::sin(a), 0, std::cos(a)};
}

}  // namespace

std::optional<Vec3> groundDirection(Engine& engine, Vec2 screen) {
    auto axes = groundAxes(engine);
    if (!axes || screen == Vec2(0)) return std::nullopt;
    return axes->first * screen.x + axes->second * screen.y;
}

std::optional<Vec2> screenDirection(Engine& engine, Vec3 ground) {
    auto axes = groundAxes(engine);
    if (!axes) return std::nullopt;
    Vec2 d(glm::dot(ground, axes->first), glm::dot(ground, axes->second));
    if (glm::length(d) < 1e-6f) return std::nullopt;
    return glm::normalize(d);
}

DeviceControls::DeviceControls(Engine& engine) : engine_(engine), hands_(makeScriptInputTarget(engine, true)) {}

void DeviceControls::sceneUnloading() {
    // A press of ours must not outlive its scene: the next one would find the pointer held.
    const Input* in = engine_.service<Input>();
    if (in && (aiming_ || !drive_.done())) hands_->pointer(PointerPhase::Up, in->pointerPosition());
    drive_ = {};
    aiming_ = false;
    pointerAt_.reset();
    recentAims_.clear();
}

Vec2 DeviceControls::heldKeyDirection(const Input& in) const {
    Vec2 d(0);
    for (const DirectionKey& k : kDirectionKeys)
        if (in.keyHeld(k.key) || in.keyHeld(k.alternative) || in.padHeld(k.pad)) d += k.direction;
    return d;
}

void DeviceControls::beginFrame() {
    const Input* in = engine_.service<Input>();
    FocusNavigator* focus = engine_.service<FocusNavigator>();
    if (!in || !focus) return;
    // A panel that holds the game (game time stands still) takes the keys from the arena.
    SceneObject* tank = ArenaView(engine_).tank();
    focus->setArenaHasKeys(tank && engine_.time().timeScale() != 0);
    if (in->keyWentDown("Escape") || in->padWentDown("start")) {
        if (!focus->back()) focus->menu();
        return;
    }
    if (in->padWentDown("b")) {
        focus->back();
        return;
    }
    // A tap under way ends, whatever opens meanwhile: the pointer must not stay down.
    const bool tapping = !drive_.done();
    if (tapping) drive_.step(*hands_);
    if (focus->navigating()) {
        if (aiming_) releaseAim();
        navigate(*in, *focus);
        return;
    }
    if (tapping) return;
    // A hand on the mouse has the pointer to itself.
    if (!aiming_ && in->pointerHeld()) return;
    if (tank)
        play(*in, *tank);
    else if (aiming_)
        releaseAim();
}

void DeviceControls::navigate(const Input& in, FocusNavigator& focus) {
    if (in.keyWentDown("Return") || in.keyWentDown("Keypad Enter") || in.keyWentDown("Space") || in.padWentDown("a")) {
        focus.press();
        return;
    }
    for (const DirectionKey& k : kDirectionKeys)
        if (in.keyWentDown(k.key) || in.keyWentDown(k.alternative) || in.padWentDown(k.pad)) focus.move(k.direction);
    // The left stick steps once each time it is pushed past half way.
    Vec2 s = stick(in, "leftx", "lefty");
    Vec2 step(0);
    if (std::max(std::abs(s.x), std::abs(s.y)) > kHalfWay)
        step = std::abs(s.x) > std::abs(s.y) ? Vec2(s.x > 0 ? 1 : -1, 0) : Vec2(0, s.y > 0 ? 1 : -1);
    if (step != Vec2(0) && step != lastStickStep_) focus.move(step);
    lastStickStep_ = step;
}

void DeviceControls::play(const Input& in, SceneObject& tank) {
    const double now = engine_.time().time();
    Vec2 keys = heldKeyDirection(in);
    Vec2 right = stick(in, "rightx", "righty");
    const bool keyAim = in.keyHeld("Space");
    const bool stickAim = glm::length(right) > kAimDeadZone;
    const bool trigger = in.padAxis("righttrigger") > kHalfWay;

    if (keyAim) {
        if (!aiming_) keyAimStart_ = now, keyAimDirection_ = normalized(Vec3(tank.forward().x, 0, tank.forward().z));
        // The aim swings towards the arrows held, so a short press turns it a little.
        if (auto d = groundDirection(engine_, keys))
            keyAimDirection_ = turnTowards(keyAimDirection_, normalized(*d), kKeyAimDegreesPerSecond * engine_.time().deltaTime());
        float pull = kLongestPull * static_cast<float>(std::min(1.0, (now - keyAimStart_) / kKeyChargeSeconds));
        holdAim(tank, keyAimDirection_ * pull);
        return;
    }
    if (stickAim && !triggerFired_) {
        float pull = kLongestPull * std::min(1.0f, glm::length(right));
        if (auto d = groundDirection(engine_, right)) {
            recentAims_.emplace_back(now, normalized(*d) * pull);
            while (recentAims_.front().first < now - kSpringBackSeconds) recentAims_.pop_front();
            auto longest = std::max_element(recentAims_.begin(), recentAims_.end(), [](const auto& a, const auto& b) {
                return glm::length(a.second) < glm::length(b.second);
            });
            holdAim(tank, longest->second);
        }
        if (trigger) {
            releaseAim();
            triggerFired_ = true;
        }
        return;
    }
    if (!stickAim) triggerFired_ = false;
    if (aiming_) {
        releaseAim();
        return;
    }

    Vec2 left = stick(in, "leftx", "lefty");
    Vec2 drive = keys != Vec2(0) ? glm::normalize(keys) : glm::length(left) > kDriveDeadZone ? left : Vec2(0);
    if (drive == Vec2(0)) {
        nextDriveTime_ = 0;
        return;
    }
    if (now < nextDriveTime_) return;
    auto d = groundDirection(engine_, drive);
    if (!d) return;
    float reach = kDriveReach * std::min(1.0f, glm::length(drive));
    drive_ = Gesture::tap(floorUnder(tank) + normalized(*d) * reach);
    drive_.step(*hands_);
    nextDriveTime_ = now + kDriveRepeatSeconds;
}

void DeviceControls::holdAim(SceneObject& tank, Vec3 aim) {
    // The pull lies on the far side of the tank from where the rocket goes, as a drag does.
    std::optional<Vec2> at = hands_->worldToScreen(aiming_ ? floorUnder(tank) - aim : tank.position() + kGrip);
    if (!at) return;
    hands_->pointer(aiming_ ? PointerPhase::Move : PointerPhase::Down, *at);
    pointerAt_ = at;
    aiming_ = true;
}

void DeviceControls::releaseAim() {
    if (pointerAt_) hands_->pointer(PointerPhase::Up, *pointerAt_);
    aiming_ = false;
    pointerAt_.reset();
    recentAims_.clear();
}

}  // namespace ta
