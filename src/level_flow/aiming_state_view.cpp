#include "level_flow/aiming_state_view.h"

namespace ta {

void AimingStateView::describe(Describe<AimingStateView>& d) {
    d.field("playerData", &AimingStateView::playerData)
        .field("stateText", &AimingStateView::stateText)
        .field("stateImage", &AimingStateView::stateImage)
        .field("onColor", &AimingStateView::onColor)
        .field("offColor", &AimingStateView::offColor);
}

void AimingStateView::onUpdate() {
    bool on = playerData->isAiming;
    stateText->text = on ? "ON" : "OFF";
    stateImage->color = on ? onColor : offColor;
}

}  // namespace ta
