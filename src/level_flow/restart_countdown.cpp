/*
 * Polls the controller's "Restarting1" sequence each frame, notes the time at which it first sees
 * it running, and writes the seconds left into the caption.
 */
#include "level_flow/restart_countdown.h"

#include <cmath>
#include <string>

#include "level_flow/label_text.h"
#include "localization/language_manager.h"

namespace ta {

void RestartCountdown::describe(Describe<RestartCountdown>& d) {
    d.field("controller", &RestartCountdown::controller)
        .required()
        .field("caption", &RestartCountdown::caption)
        .required()
        .field("text", &RestartCountdown::text)
        .required()
        .field("labelID", &RestartCountdown::labelID)
        .field("yieldsTo", &RestartCountdown::yieldsTo);
}

void RestartCountdown::onStart() { caption->setActive(false); }

void RestartCountdown::onLateUpdate() {
    const bool running = controller->runningSequences("Restarting1") > 0;
    // Only the change from idle to running sets the start time. This comes before the early return
    // below, so a caption hidden by `yieldsTo` still resumes with the right number.
    if (running && !wasRunning_) startedAt_ = time().time();
    wasRunning_ = running;
    const bool show = running && !(yieldsTo && yieldsTo->activeInHierarchy());
    caption->setActive(show);
    if (!show) return;
    const double left = BG_Script::kRestartDelay - (time().time() - startedAt_);
    // Rounds up, so 2.3 seconds left reads 3; the floor of 1 keeps 0 from showing while the
    // sequence is still finishing.
    const std::string seconds = std::to_string(std::max(1, static_cast<int>(std::ceil(left))));
    text->text = labelID >= 0 ? withValue(LanguageManager::GetString(scene(), labelID), seconds) : seconds;
}

}  // namespace ta
