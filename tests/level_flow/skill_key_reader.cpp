/*
 * Appends one triple of stored skill values to a shared static list for each reader created, with
 * 0 for an absent key; nothing here empties the list.
 */
#include "skill_key_reader.h"

#include "level_flow/progress_keys.h"
#include "platform/core/preference_store.h"

namespace ta::test {

std::vector<std::array<int, 3>> SkillKeyReader::readings;

void SkillKeyReader::onCreate() {
    readings.push_back({prefs().getInt(progress::kLevelHealth, 0), prefs().getInt(progress::kLevelFiring, 0),
                        prefs().getInt(progress::kLevelSpeed, 0)});
}

namespace {
const bool registered = (TypeRegistry::instance().add<SkillKeyReader>("SkillKeyReader"), true);
}

}  // namespace ta::test
