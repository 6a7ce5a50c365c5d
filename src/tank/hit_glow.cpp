#include "tank/hit_glow.h"

#include "platform/core/scene.h"
#include "platform/ui/controls.h"
#include "tank/hit_flash.h"
#include "tank/player1.h"

namespace ta {

void HitGlow::describe(Describe<HitGlow>& d) {
    d.field("glowSeconds", &HitGlow::glowSeconds).field("peakAlpha", &HitGlow::peakAlpha).state("strength_", &HitGlow::strength_);
}

void HitGlow::onStart() {
    if (SceneObject* tank = scene().findWithTag("Player")) tank_ = tank->get<Player1>();
    show(0);
}

void HitGlow::onLateUpdate() {
    if (tank_) {
        // An accepted hit closes the tank to damage until it has recovered; a hit it ignores
        // changes nothing, so the closing itself is the hit.
        if (couldBeDamaged_ && !tank_->canDamaged) {
            hitAt_ = time().time();
            if (auto* flash = tank_->get<HitFlash>()) flash->flash();
        }
        couldBeDamaged_ = tank_->canDamaged;
    }
    float since = static_cast<float>(time().time() - hitAt_);
    float alpha = since < glowSeconds ? peakAlpha * (1 - since / glowSeconds) : 0;
    // Most frames the glow is out and stays out: its edges are already as it left them.
    if (alpha != strength_) show(alpha);
}

void HitGlow::show(float alpha) {
    strength_ = alpha;
    for (SceneObject* edge : object().children()) {
        edge->setActive(alpha > 0);
        if (auto* image = edge->get<Image>()) image->color.a = alpha;
    }
}

}  // namespace ta
