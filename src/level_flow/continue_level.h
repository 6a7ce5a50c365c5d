#pragma once

namespace ta {

class Engine;

/// The level that continuing the game opens.
struct ContinueChoice {
    int level = 1;
    /// The stored "maxOpenedLevel", when it names no level that exists.
    bool storedMissing = false;
    int stored = 1;
};

/// The highest unlocked level: the stored "maxOpenedLevel", or, when that level does not exist
/// (progress from a version with more levels, a hand-edited file), the highest one that does,
/// counting up from level 1 while the next scene file is there.
ContinueChoice continueLevel(Engine& engine);

}  // namespace ta
