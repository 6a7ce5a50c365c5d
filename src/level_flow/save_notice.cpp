/*
 * Compares the notice with the preferences' save state each frame and switches it only when the
 * two differ.
 */
#include "level_flow/save_notice.h"

#include "platform/core/engine.h"

namespace ta {

void SaveNotice::describe(Describe<SaveNotice>& d) {
    d.field("notice", &SaveNotice::notice).required();
}

void SaveNotice::onUpdate() {
    const bool failing = prefs().savesFail();
    if (notice->activeSelf() != failing) notice->setActive(failing);
}

}  // namespace ta
