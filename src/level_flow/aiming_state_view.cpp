/*
 * Polls the player record's aiming flag on each update and writes the result to the button: a
 * word, an image colour and, if there is a caption, its colour. Nothing is cached between updates.
 */
#include "level_flow/aiming_state_view.h"

#include "localization/language_manager.h"

namespace ta {

void AimingStateView::describe(Describe<AimingStateView>& d) {
    d.field("playerData", &AimingStateView::playerData)
        .field("stateText", &AimingStateView::stateText)
        .field("stateImage", &AimingStateView::stateImage)
        .field("caption", &AimingStateView::caption)
        .field("captionOnColor", &AimingStateView::captionOnColor)
        .field("captionOffColor", &AimingStateView::captionOffColor)
        .field("onColor", &AimingStateView::onColor)
        .field("offColor", &AimingStateView::offColor)
        .field("onLabelID", &AimingStateView::onLabelID)
        .field("offLabelID", &AimingStateView::offLabelID);
}

void AimingStateView::onUpdate() {
    bool on = playerData->isAiming;
    const int label = on ? onLabelID : offLabelID;
    // The conditional groups to the right: a label of 0 or more is looked up, a negative one falls
    // back to the English word. Each state is decided by its own label, so only one of them may be
    // translated.
    stateText->text = label >= 0 ? LanguageManager::GetString(scene(), label) : on ? "ON" : "OFF";
    stateImage->color = on ? onColor : offColor;
    if (caption) caption->color = on ? captionOnColor : captionOffColor;
}

}  // namespace ta
