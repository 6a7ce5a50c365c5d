#pragma once
// The keyboard and the gamepad, mapped onto what the pointer already does. Over a panel they move
// the focus and press the focused control; in the arena they give the tank the same orders a
// finger gives, through the pointer itself: a drive key or the left stick taps the ground a few
// units ahead, and an aim (the fire key with the arrows, or the right stick) presses on the tank,
// drags and lets go, so every rule of driving and firing stays where it is.
//
//   keyboard                          gamepad
//   arrows / WASD   drive, or move    left stick, d-pad   drive, or move the focus
//                   the focus
//   Space held      aim: from where   right stick         aim; let it go, or pull the right
//                   the tank faces,                       trigger, to fire
//                   swinging towards
//                   the arrows held,
//                   charging up to the
//                   longest pull; let
//                   go: fire
//   Enter, Space    press the focused a                   press the focused control
//                   control
//   Escape          back, else the    b                   back
//                   options           start               back, else the options
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_gesture.h"
#include "app/script_input.h"
#include "platform/core/engine.h"
#include "platform/core/service.h"

namespace ta {

class FocusNavigator;
class Input;

/// A full deflection of the right stick, and the fire key held long enough, pull this far: the
/// longest pull that still adds speed to a rocket.
inline constexpr float kLongestPull = 5.0f;
/// Seconds the fire key takes to charge the longest pull.
inline constexpr double kKeyChargeSeconds = 0.6;
/// While the fire key is down the aim swings towards the arrows held at this rate, from where the
/// tank faces.
inline constexpr float kKeyAimDegreesPerSecond = 240;

/// Where a screen direction of the keys or a stick (x right, y up) points on the ground, as the
/// main camera looks: up is away from the camera. Its length is the direction's.
std::optional<Vec3> groundDirection(Engine& engine, Vec2 screen);
/// The other way round: the unit screen direction that points along a ground direction.
std::optional<Vec2> screenDirection(Engine& engine, Vec3 ground);

/// Add it after the focus navigator: it reads this frame's keys and pad, and what it feeds the
/// pointer shows from the next frame on.
class DeviceControls : public Service {
public:
    explicit DeviceControls(Engine& engine);

    void beginFrame() override;
    void sceneUnloading() override;

private:
    /// Screen direction of the drive keys (or the d-pad), x right and y up; zero when none is held.
    Vec2 heldKeyDirection(const Input& in) const;
    void navigate(const Input& in, FocusNavigator& focus);
    void play(const Input& in, SceneObject& tank);
    void holdAim(SceneObject& tank, Vec3 aim);
    void releaseAim();

    Engine& engine_;
    std::unique_ptr<ScriptInputTarget> hands_;
    Gesture drive_;
    double nextDriveTime_ = 0;
    /// The aim under way: the pointer went down on the tank and follows the pull.
    bool aiming_ = false;
    std::optional<Vec2> pointerAt_;
    /// Recent aims of the right stick (game time, aim on the ground): a stick let go springs back
    /// through shorter pulls on its way to the centre, and the shot is the one the player held.
    std::deque<std::pair<double, Vec3>> recentAims_;
    double keyAimStart_ = 0;
    Vec3 keyAimDirection_{0};
    bool triggerFired_ = false;
    Vec2 lastStickStep_{0};
};

}  // namespace ta
