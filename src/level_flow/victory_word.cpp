/*
 * Reads the shared victory count each frame and shows exactly one of the two objects, the caption
 * or the row.
 */
#include "level_flow/victory_word.h"

#include "level_flow/victory_counter.h"

namespace ta {

void VictoryWord::describe(Describe<VictoryWord>& d) {
    d.field("victoryCaption", &VictoryWord::victoryCaption).required().field("countRow", &VictoryWord::countRow).required();
}

void VictoryWord::onLateUpdate() {
    // Without a counter, or with counting off, the row stays visible whatever the count is.
    const bool met = VictoryCounter::Instance && VictoryCounter::Instance->counting && VictoryCounter::_enemiesLeft <= 0;
    victoryCaption->setActive(met);
    countRow->setActive(!met);
}

}  // namespace ta
