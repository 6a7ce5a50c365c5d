/*
 * Runs the panel that shows the three ability levels and, when opened for a star, lets the player
 * raise one. `show` freezes game time, reads the levels from the preferences and draws them as
 * rows of pips. Each add method raises and stores one level, then redraws and starts `close`,
 * which lets time run again and hides the panel after a short wait. `onStart` has to find the
 * player first, since `show` and `close` both use it.
 */
#include "pickups/skills.h"

#include "level_flow/manager.h"
#include "level_flow/progress_keys.h"
#include "platform/core/engine.h"
#include "platform/ui/controls.h"
#include "tank/player1.h"

namespace ta {

namespace {
constexpr int kMaxSkillLevel = 10;
constexpr float kSpellVolume = 0.3f;
constexpr float kCloseDelay = 0.5f;

// Rebuilds the row from nothing, so `count` is the full level and not a difference: level 3 gives
// three copies of `pip`, and zero leaves the row empty.
void refillPips(SceneObject& indicator, const SceneObject& pip, int count) {
    for (SceneObject* old : indicator.children()) indicator.scene().destroy(*old);
    for (int i = 0; i < count; ++i) indicator.scene().instantiate(pip, &indicator);
}

void setInteractable(SceneObject& button, bool interactable) {
    button.get<Button>()->interactable = interactable;
}
}  // namespace

Ref<skills> skills::Instance;

void skills::describe(Describe<skills>& d) {
    d.state("levelHealth", &skills::levelHealth)
        .state("levelFiring", &skills::levelFiring)
        .state("levelSpeed", &skills::levelSpeed)
        .field("gPanelAbilities", &skills::gPanelAbilities)
        .field("txtSelect", &skills::txtSelect)
        .field("item_green", &skills::item_green)
        .field("healthIndikator", &skills::healthIndikator)
        .field("speedIndikator", &skills::speedIndikator)
        .field("firingIndikator", &skills::firingIndikator)
        .field("btnHealth", &skills::btnHealth)
        .field("btnSpeed", &skills::btnSpeed)
        .field("btnFiring", &skills::btnFiring)
        .field("btnClose", &skills::btnClose)
        .state("isStar", &skills::isStar)
        .state("audio", &skills::audio)
        .field("soundSpell", &skills::soundSpell)
        .state("Player", &skills::Player)
        .message("show", &skills::show)
        .message("addHealth", &skills::addHealth)
        .message("addSpeed", &skills::addSpeed)
        .message("addFiring", &skills::addFiring)
        .message("closeFast", &skills::closeFast)
        .sequence("close", &skills::close);
}

void skills::onCreate() {
    Instance = this;
    audio = &object().add<AudioSource>();
}

void skills::onStart() {
    Player = scene().findWithTag("Player");
}

void skills::show(bool isStaring) {
    Player->get<Player1>()->stopSound();
    isStar = isStaring;
    time().setTimeScale(0);
    gPanelAbilities->setActive(true);
    levelHealth = prefs().getInt(progress::kLevelHealth, progress::kSkillLevelDefault);
    levelFiring = prefs().getInt(progress::kLevelFiring, progress::kSkillLevelDefault);
    levelSpeed = prefs().getInt(progress::kLevelSpeed, progress::kSkillLevelDefault);
    refreshIndicators();
}

void skills::refreshIndicators() {
    refillPips(*healthIndikator, *item_green, levelHealth);
    refillPips(*speedIndikator, *item_green, levelSpeed);
    refillPips(*firingIndikator, *item_green, levelFiring);
    for (SceneObject* button : {btnHealth.get(), btnSpeed.get(), btnFiring.get()}) setInteractable(*button, isStar);
    txtSelect->setActive(isStar);
    // Only a star makes the player choose. Without one the panel just shows the levels, and its
    // close button is the way out: the game stays frozen behind it until then.
    btnClose->setActive(!isStar);
}

// `level` refers to the member itself, so the redraw that follows shows the new value. At the cap
// it stays put but is still written: 9 becomes 10, while 10 is stored again as 10.
void skills::raise(int& level, const char* key) {
    if (level < kMaxSkillLevel) ++level;
    prefs().setInt(key, level);
}

void skills::addHealth() {
    raise(levelHealth, progress::kLevelHealth);
    finishChoice();
}

void skills::addSpeed() {
    raise(levelSpeed, progress::kLevelSpeed);
    finishChoice();
}

void skills::addFiring() {
    raise(levelFiring, progress::kLevelFiring);
    time().setTimeScale(1);
    if (Manager::Instance) Manager::Instance->startSequence("SoundSpell");
    finishChoice();
}

void skills::finishChoice() {
    refreshIndicators();
    startSequence("close");
}

Sequence skills::close() {
    Player->get<Player1>()->updateSkills();
    // Time must run before the wait below, which counts game time: at the zero scale set by
    // `show`, the half second would not pass.
    time().setTimeScale(1);
    audio->clip = nullptr;
    audio->volume = kSpellVolume;
    audio->playOneShot(soundSpell);
    co_await wait(kCloseDelay);
    closeFast();
}

// Also registered as a message, so it can run without `close` before it; it therefore ends the
// freeze from `show` itself.
void skills::closeFast() {
    time().setTimeScale(1);
    gPanelAbilities->setActive(false);
}

}  // namespace ta
