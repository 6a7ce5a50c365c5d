#pragma once
// The names that keys, gamepad buttons and gamepad axes go by in input scripts and recordings:
// SDL's own names, so that what a script says is what the window reports.
#include <optional>
#include <string>

namespace ta {

/// SDL's name of the key that `name` names, in SDL's spelling ("escape" gives "Escape");
/// nothing when no key has that name.
std::optional<std::string> keyName(const std::string& name);
/// SDL's game controller button name that `name` names, in SDL's spelling: "a", "b", "x", "y",
/// "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup",
/// "dpdown", "dpleft", "dpright" and the extra buttons SDL knows; nothing for any other name.
std::optional<std::string> padButtonName(const std::string& name);
/// SDL's game controller axis name: "leftx", "lefty", "rightx", "righty", "lefttrigger",
/// "righttrigger"; nothing for any other name.
std::optional<std::string> padAxisName(const std::string& name);

}  // namespace ta
