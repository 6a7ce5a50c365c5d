#include "level_flow/continue_level.h"

#include <string>

#include "level_flow/progress_keys.h"
#include "platform/core/engine.h"

namespace ta {

namespace {
bool levelExists(Engine& engine, int number) {
    return engine.assets().find("scenes/level" + std::to_string(number) + ".json").has_value();
}
}  // namespace

ContinueChoice continueLevel(Engine& engine) {
    ContinueChoice choice;
    choice.stored = engine.prefs().getInt(progress::kMaxOpenedLevel, progress::kMaxOpenedLevelDefault);
    if (choice.stored >= 1 && levelExists(engine, choice.stored)) {
        choice.level = choice.stored;
        return choice;
    }
    // Counting up stops at the stored level, so a huge stored number costs no more than the
    // levels there are.
    choice.storedMissing = true;
    choice.level = 1;
    while (choice.level < choice.stored && levelExists(engine, choice.level + 1)) ++choice.level;
    return choice;
}

}  // namespace ta
