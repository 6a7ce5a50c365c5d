/*
 * Runs the tank's health from hit to death. healthStep recomputes the ceiling from the skill
 * level, heals a little and refreshes the slider, while doDamage subtracts a hit and hands over to
 * die once nothing is left. Two flags shared between the methods hold the order: canDamaged is
 * closed by doDamage and opened again by reloadDamage, and died lets the death steps run once.
 */
#include "level_flow/bg_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/widget.h"
#include "tank/player1.h"

namespace ta {

namespace {
constexpr int kBaseMaxHealth = 170;
constexpr int kMaxHealthPerLevel = 30;
constexpr double kRegenerationPerLevel = 0.05;
constexpr double kHeartHealth = 100.0;
constexpr float kGraceSeconds = 3.0f;
constexpr int kHealthPerHeartIcon = 100;
constexpr float kHealthBarHeight = 50;
constexpr Vec3 kEffectOffset{0, 0.3f, 0};
constexpr float kEffectLifetime = 1.0f;
constexpr float kRemovalDelay = 0.5f;
}  // namespace

void Player1::updateHealthPanel() {
    for (SceneObject* icon : healthPanel->children()) scene().destroy(*icon);
    int hearts = playerData->Health;
    if (hearts < kHealthPerHeartIcon) return;
    // Counts whole hundreds of the stored Health, not of _health: 250 gives two icons.
    for (int i = 0; i < hearts / kHealthPerHeartIcon; ++i) scene().instantiate(*heartIcon, healthPanel.get());
}

void Player1::healthStep() {
    maxHealth = kBaseMaxHealth + kMaxHealthPerLevel * levelHealth;
    // Per frame, not per second, and scaled by the time scale, so a frozen game heals nothing.
    _health += levelHealth * kRegenerationPerLevel * static_cast<double>(time().timeScale());
    HealthSlider->setMaxValue(static_cast<float>(maxHealth));
    if (_health > maxHealth) _health = maxHealth;
    HealthSlider->setValue(static_cast<float>(static_cast<int>(_health)));
    // The bar grows with the ceiling: at level 2 maxHealth is 170 + 60 = 230, so the bar is 115
    // wide.
    HealthSlider->get<Widget>()->setSize(Vec2(static_cast<float>(maxHealth / 2), kHealthBarHeight));
}

void Player1::doDamage(int damage) {
    // A hit inside the three-second grace period is dropped whole, sound and effect included.
    if (!canDamaged) return;
    canDamaged = false;
    audio->playOneShot(soundExplosion);
    startSequence(reloadDamage(), "reloadDamage");
    playEffect("fireball");
    _health -= damage;
    if (_health <= 0) die();
}

Sequence Player1::reloadDamage() {
    co_await wait(kGraceSeconds);
    canDamaged = true;
}

// This may pass maxHealth; the next healthStep cuts it back before it sets the slider.
void Player1::addHeart() { _health += kHeartHealth; }

void Player1::stopSound() {
    audio->volume = 0;
    audio->clip = nullptr;
    soundIdle = false;
    soundPause = true;
    Log::info("stopSound");
}

void Player1::die() {
    if (died) return;
    died = true;
    if (auto* body = get<RigidBody>()) {
        // The object stays in the scene for another half second, so its body must stop moving and
        // colliding now.
        body->isKinematic = true;
        body->setDetectCollisions(false);
    }
    playEffect("Explosion1");
    scene().destroy(object(), kRemovalDelay);
    // The restart runs on the controller, so the tank's own removal does not cut it short.
    Ref<BG_Script>(findRequired("BG_Script").get<BG_Script>())->startSequence("Restarting1");
}

void Player1::playEffect(const std::string& templateName) {
    playEffectCopy(findRequired(templateName), object().transformPoint(kEffectOffset), object().rotation(),
                   kEffectLifetime);
}

}  // namespace ta
