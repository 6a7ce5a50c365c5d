#pragma once
// What the input script drives: the pointer, the touch count, the keys and the gamepad, the main camera's projection and
// the interface's widgets. The input and interface services provide it.
#include <memory>
#include <optional>
#include <string>

#include "app/input_script.h"

namespace ta {

class Engine;

class ScriptInputTarget {
public:
    virtual ~ScriptInputTarget() = default;
    /// The primary pointer goes down, moves or comes up at a screen point this frame.
    virtual void pointer(PointerPhase phase, Vec2 screen) = 0;
    /// The touch count from this frame on.
    virtual void touches(int count) = 0;
    /// A key, by SDL's name, goes down or up this frame.
    virtual void key(const std::string& name, bool down) = 0;
    /// A gamepad button, by SDL's name, goes down or up this frame.
    virtual void padButton(const std::string& name, bool down) = 0;
    /// A gamepad axis, by SDL's name, stands at `value` (-1 to 1) from this frame on.
    virtual void padAxis(const std::string& name, float value) = 0;
    /// Where a world point appears on the screen through the main camera, if it can be seen.
    virtual std::optional<Vec2> worldToScreen(Vec3 world) = 0;
    /// The screen centre of the first active interface object with that name, if there is one.
    virtual std::optional<Vec2> widgetCentre(const std::string& name) = 0;
    /// The screen rectangle of the control that has the keys' and the pad's focus, if one has.
    virtual std::optional<Vec4> focusedRect() = 0;
};

/// The target for `engine`'s services. A `derived` target's pointer events are what a key or a
/// pad made of the pointer: a recording leaves them out, since the replay makes them again.
std::unique_ptr<ScriptInputTarget> makeScriptInputTarget(Engine& engine, bool derived = false);

}  // namespace ta
