/*
 * Runs a level through two shared things: the stored preferences and the time scale. Creation
 * resets the skill levels, and the start publishes the level's number and the level count for the
 * level exit, then freezes the game until beginGame. The zoom buttons only move and store a
 * target, which onUpdate limits and the camera follows. Leaving for another level goes through
 * loadLevel, while a restart is a sequence that waits before it reloads the scene.
 */
#include "level_flow/bg_script.h"

#include <algorithm>

#include "level_flow/manager.h"
#include "level_flow/progress_keys.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace ta {

namespace {
// Degrees of field of view for one press of a zoom button.
constexpr float kZoomStep = 2.0f;
// Rate per second at which the gap to the target closes.
constexpr float kZoomEasing = 5.0f;
}  // namespace

void BG_Script::describe(Describe<BG_Script>& d) {
    d.field("maxLevels", &BG_Script::maxLevels)
        .field("playerData", &BG_Script::playerData)
        .field("currentLevel", &BG_Script::currentLevel)
        .field("soundButton", &BG_Script::soundButton)
        .field("zoom", &BG_Script::zoom)
        .field("minZoom", &BG_Script::minZoom)
        .field("maxZoom", &BG_Script::maxZoom)
        .field("maxOpenedLevel", &BG_Script::maxOpenedLevel)
        .field("btnZoomPlus", &BG_Script::btnZoomPlus)
        .field("btnZoomMinus", &BG_Script::btnZoomMinus)
        .field("btnNextLevel1", &BG_Script::btnNextLevel1)
        .field("btnPrevLevel1", &BG_Script::btnPrevLevel1)
        .field("btnAiming", &BG_Script::btnAiming)
        .field("btnAimingImage", &BG_Script::btnAimingImage)
        .field("captionAiming", &BG_Script::captionAiming)
        .field("AimingReady", &BG_Script::AimingReady)
        .field("gOptionsPanel", &BG_Script::gOptionsPanel)
        .field("beginPanel", &BG_Script::beginPanel)
        .message("beginGame", &BG_Script::beginGame)
        .message("showOptions", &BG_Script::showOptions)
        .message("hideOptions", &BG_Script::hideOptions)
        .message("SoundFX", &BG_Script::SoundFX)
        .message("zoomPlus", &BG_Script::zoomPlus)
        .message("zoomMinus", &BG_Script::zoomMinus)
        .message("AimingOnOff", &BG_Script::AimingOnOff)
        .message("Restart", &BG_Script::Restart)
        .message("replay", &BG_Script::replay)
        .message("nextLevel", &BG_Script::nextLevel)
        .message("prevLevel", &BG_Script::prevLevel)
        .message("toMainMenu", &BG_Script::toMainMenu)
        .message("Quit", &BG_Script::Quit)
        .sequence("Restarting1", &BG_Script::Restarting1)
        // Created ahead of the rest of its scene: the skill reset must land before anyone reads it.
        .createOrder(-100);
}

// Overwrites whatever is stored, so a reloaded level begins with all three skills at 1 again.
void BG_Script::onCreate() {
    prefs().setInt(progress::kLevelHealth, 1);
    prefs().setInt(progress::kLevelFiring, 1);
    prefs().setInt(progress::kLevelSpeed, 1);
}

void BG_Script::onStart() {
    // The stored zoom may lie outside this scene's limits; onUpdate brings it back into range
    // before using it.
    zoom = prefs().getFloat(progress::kZoom, progress::kZoomDefault);
    maxOpenedLevel = prefs().getInt(progress::kMaxOpenedLevel, progress::kMaxOpenedLevelDefault);
    // The level exit reads these two keys to decide whether a next level exists, so they must be
    // stored before the tank can reach it.
    prefs().setInt(progress::kCurrentLevel, currentLevel);
    prefs().setInt(progress::kMaxLevels, maxLevels);

    Log::info("captionAiming = false");
    captionAiming->object().setActive(false);

    // Only the exact value kSoundOn counts as on.
    bool soundOn = prefs().getInt(progress::kSoundFX, progress::kSoundFXDefault) == progress::kSoundOn;
    applySound(soundOn);
    // Showing the stored state is not the player's switch: SoundFX would store it again and
    // turn an odd stored value (off all the same) into 0.
    soundButton->get<Toggle>()->setIsOnWithoutNotify(soundOn);

    Log::info("maxOpenedLevel=" + std::to_string(maxOpenedLevel));
    // With currentLevel 2, the next button shows when level 3 is open and the previous one leads
    // to level 1. Level 1 has no previous level.
    btnNextLevel1->object().setActive(currentLevel + 1 <= maxOpenedLevel);
    btnPrevLevel1->object().setActive(currentLevel >= 2);

    beginPanel->setActive(true);
    time().setTimeScale(0);
}

void BG_Script::onUpdate() {
    // Not std::clamp, which requires minZoom <= maxZoom; a scene may set them the other way round.
    if (zoom < minZoom)
        zoom = minZoom;
    else if (zoom > maxZoom)
        zoom = maxZoom;
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    // The cap at 1 keeps a long frame from overshooting. A frame of 0.02 s gives 0.1, so a view of
    // 40 with a target of 30 moves to 39; a frame of 0.5 s would give 2.5 and is cut to 1, landing
    // on 30.
    float t = std::min(kZoomEasing * time().deltaTime(), 1.0f);
    camera->fieldOfView += (zoom - camera->fieldOfView) * t;
}

void BG_Script::onPhysicsStep() {
    // True here means that the aiming button has not been used yet: until the first press the
    // image keeps the state the scene gave it.
    if (AimingReady) return;
    btnAimingImage->setActive(!playerData->isAiming);
}

void BG_Script::beginGame() {
    beginPanel->setActive(false);
    time().setTimeScale(1);
}

void BG_Script::showOptions() {
    gOptionsPanel->setActive(true);
    time().setTimeScale(0);
}

void BG_Script::hideOptions() {
    gOptionsPanel->setActive(false);
    time().setTimeScale(1);
}

void BG_Script::SoundFX(bool) {
    bool on = soundButton->get<Toggle>()->isOn();
    Log::info(std::string("sound=") + (on ? "True" : "False"));
    prefs().setInt(progress::kSoundFX, on ? progress::kSoundOn : progress::kSoundOff);
    applySound(on);
}

void BG_Script::applySound(bool on) {
    // Pauses or resumes the mixer as a whole; without a mixer service the switch is stored but
    // nothing is applied.
    if (auto* mixer = engine().service<AudioMixer>()) mixer->setPaused(!on);
}

void BG_Script::zoomPlus() {
    // A narrower field of view magnifies, so "plus" subtracts. The limits are not applied here: at
    // a minimum of 4 this stores 2, and the next onUpdate returns the target to 4.
    zoom -= kZoomStep;
    prefs().setFloat(progress::kZoom, zoom);
}

void BG_Script::zoomMinus() {
    zoom += kZoomStep;
    prefs().setFloat(progress::kZoom, zoom);
}

void BG_Script::AimingOnOff() {
    playerData->isAiming = !playerData->isAiming;
    AimingReady = false;
}

void BG_Script::Restart() { startSequence(Restarting1(), "Restarting1"); }

Sequence BG_Script::Restarting1() {
    Log::info("Loaded");
    if (Manager::Instance) Manager::Instance->startSequence("SoundLose");
    // The delay counts game time, so a panel that freezes the game also holds back the reload.
    co_await wait(kRestartDelay);
    engine().loadScene(scene().name());
}

void BG_Script::replay() { loadLevel(currentLevel); }

void BG_Script::nextLevel() {
    // Re-read: the level exit may have opened the next level since the set-up.
    maxOpenedLevel = prefs().getInt(progress::kMaxOpenedLevel, progress::kMaxOpenedLevelDefault);
    // Does nothing while the next level is still locked: on level 2 with a stored maximum of 2 the
    // player stays, with 3 "level3" loads.
    if (currentLevel < maxOpenedLevel) loadLevel(currentLevel + 1);
}

void BG_Script::prevLevel() {
    if (currentLevel >= 2) loadLevel(currentLevel - 1);
}

void BG_Script::loadLevel(int number) {
    // Lifts the freeze left by the options or level-complete panel before changing scene; the new
    // level's onStart sets its own.
    time().setTimeScale(1);
    engine().loadScene("level" + std::to_string(number));
}

void BG_Script::toMainMenu() {
    Log::info("toMainMenu");
    engine().loadScene("MainMenu");
}

void BG_Script::Quit() { engine().quit(); }

}  // namespace ta
