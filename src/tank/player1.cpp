/*
 * Turns pointer input into driving and aiming, and moves the tank after its navigation agent. Each
 * frame onUpdate picks one step: a press decides through meObj whether the tank was grabbed, hold
 * frames then aim the turret and set aiming, and the release reads both to choose between a drive
 * order and tankFire. Without such input the turret glides back to rest. Except in aim frames, the
 * tank then follows the agent, and engine sound and health get their turn. The agent's isStopped
 * links the steps: a grab sets it, a drive order clears it.
 */
#include "tank/player1.h"

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/picking/pointer_raycast.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "tank/log_number.h"

namespace ta {

namespace {
constexpr float kPointerRayLength = 100.0f;
constexpr float kTapSeconds = 0.6f;
constexpr float kAimHeight = 1.0f;
// Applied per call, not per second: being above 180 degrees, it completes any turn at once.
constexpr float kInstantTurnDegrees = 500.0f;
constexpr float kPullBackFraction = 10.0f;
constexpr float kMaxPullBack = 0.5f;
constexpr float kAimSliderScale = 10.0f;
constexpr float kAimCanvasThreshold = 5.0f;
constexpr float kTurretFollowSpeed = 10.0f;
constexpr float kTurretReturnSpeed = 3.0f;
constexpr float kTurretReturnDegrees = 500.0f;
constexpr float kDriveTurretDegrees = 10.0f;
constexpr float kBaseSpeed = 3.0f;
constexpr float kSpeedPerLevel = 0.2f;
// Compared with the length of a normalised vector, which is 1 for a moved pointer, so one pixel
// counts as movement.
constexpr float kPointerMovedLimit = 0.3f;
constexpr float kMarkerHeight = -0.3f;
constexpr float kMarkerLifetime = 0.5f;
constexpr float kArrivalDistance = 0.9f;
constexpr float kHullTurnDegrees = 360.0f;
constexpr float kEngineQuietDistance = 1.0f;
constexpr float kEngineVolume = 0.1f;
constexpr double kStartHealth = 100.0;
}  // namespace

// The names given to message and sequence are the ones used at run time: RocketScript sends
// "doDamage" and releaseStep starts "tankFire", so a rename must change both ends.
void Player1::describe(Describe<Player1>& d) {
    d.field("playerData", &Player1::playerData)
        .required()
        .field("healthPanel", &Player1::healthPanel)
        .field("heartIcon", &Player1::heartIcon)
        .required()
        .field("Pointer", &Player1::Pointer)
        .required()
        .state("agent", &Player1::agent)
        .state("lastPanPosition", &Player1::lastPanPosition)
        .state("newPanPosition", &Player1::newPanPosition)
        .state("_downTapTime", &Player1::_downTapTime)
        .state("_upTapTime", &Player1::_upTapTime)
        .field("Turret", &Player1::Turret)
        .required()
        .field("fireSource", &Player1::fireSource)
        .required()
        .state("meObj", &Player1::meObj)
        .state("directionFire", &Player1::directionFire)
        .state("startPos", &Player1::startPos)
        .state("origTurretPosition", &Player1::origTurretPosition)
        .state("died", &Player1::died)
        .state("aiming", &Player1::aiming)
        .field("layerMask", &Player1::layerMask)
        .state("audio", &Player1::audio)
        .field("soundEngine", &Player1::soundEngine)
        .field("soundShoot", &Player1::soundShoot)
        .field("soundExplosion", &Player1::soundExplosion)
        .field("CanvasAiming", &Player1::CanvasAiming)
        .field("AimingSlider", &Player1::AimingSlider)
        .state("bodyRocketModel", &Player1::bodyRocketModel)
        .state("soundIdle", &Player1::soundIdle)
        .state("soundPause", &Player1::soundPause)
        .state("HealthSlider", &Player1::HealthSlider)
        .state("maxHealth", &Player1::maxHealth)
        .state("_health", &Player1::_health)
        .state("levelHealth", &Player1::levelHealth)
        .state("levelFiring", &Player1::levelFiring)
        .state("levelSpeed", &Player1::levelSpeed)
        .state("canDamaged", &Player1::canDamaged)
        .message("tankMove", &Player1::tankMove)
        .message("doDamage", &Player1::doDamage)
        .message("addHeart", &Player1::addHeart)
        .message("stopSound", &Player1::stopSound)
        .message("die", &Player1::die)
        .message("updateHealthPanel", &Player1::updateHealthPanel)
        .message("updateSkills", &Player1::updateSkills)
        .message("addLevelHealth", &Player1::addLevelHealth)
        .message("addLevelFiring", &Player1::addLevelFiring)
        .message("addLevelSpeed", &Player1::addLevelSpeed)
        .sequence("tankFire", &Player1::tankFire)
        .sequence("reloadDamage", &Player1::reloadDamage);
}

void Player1::onStart() {
    bodyRocketModel = findRequired("rocket").get<RigidBody>();
    audio = get<AudioSource>();
    agent = get<NavAgent>();
    agent->updatePosition = false;  // the agent plans and simulates; the tank moves itself
    // Kept in local space, so that the rest place travels and turns with the hull.
    origTurretPosition = Turret->localPosition();
    updateHealthPanel();
    playerData->isAiming = false;
    _health = kStartHealth;
    HealthSlider = findRequired("HealthSlider").get<Slider>();
    updateSkills();
}

void Player1::onUpdate() {
    soundIdle = true;
    const Input& input = *engine().service<Input>();
    // Each condition makes its own interface test, so a press over a button or with a second
    // finger falls through to the rest step.
    if (input.pointerWentDown() && !IsPointerOverUIObject() && input.touchCount() <= 1) {
        pressStep();
    } else if (input.pointerHeld() && !IsPointerOverUIObject() && input.touchCount() <= 1) {
        if (holdStep()) return;  // an aim frame: the tank neither moves nor heals
    } else if (input.pointerCameUp() && !IsPointerOverUIObject() && input.touchCount() <= 1) {
        releaseStep();
    } else {
        restStep();
    }
    followAgent();
    engineSound();
    healthStep();
}

bool Player1::castPointerRay(Vec2 screen, RaycastHit& hit) const {
    auto found = pointerRaycast(scene(), screen, kPointerRayLength, layerMask);
    if (!found) return false;
    hit = *found;
    return true;
}

void Player1::pressStep() {
    const Input& input = *engine().service<Input>();
    _downTapTime = static_cast<float>(time().time());
    // Forgets the previous gesture, so a press off the tank leaves meObj null and its hold frames
    // cannot aim.
    meObj = nullptr;
    aiming = false;
    CanvasAiming->setActive(false);
    RaycastHit hit;
    if (!castPointerRay(input.pointerPosition(), hit)) return;
    SceneObject* struck = hit.owner();
    if (!struck || !struck->get<Player1>()) return;
    meObj = struck;
    // Halt where the tank stands: the agent's plan ends at its own simulated spot, and the
    // simulation is pulled back onto the tank.
    agent->setDestination(agent->nextPosition());
    agent->setNextPosition(object().position());
    // While this is set followAgent does nothing; the next drive order in tankMove clears it.
    agent->isStopped = true;
    // Makes engineSound drop the clip in this very frame, since the aim frames that follow return
    // before reaching it.
    soundIdle = false;
}

bool Player1::holdStep() {
    const Input& input = *engine().service<Input>();
    // Recorded before the meObj test because tankMove needs it for taps that did not start on the
    // tank.
    lastPanPosition = Vec3(input.pointerPosition(), 0);
    if (!meObj) return false;
    RaycastHit hit;
    if (!castPointerRay(input.pointerPosition(), hit)) return false;

    Vec3 target(hit.point.x, kAimHeight, hit.point.z);
    Vec3 tank = object().position();
    startPos = Vec3(tank.x, kAimHeight, tank.z);
    // Points from the finger to the tank: with the tank at x 2 and the finger at x 5, x becomes
    // -3. Both points lie at kAimHeight, so y stays 0.
    directionFire = startPos - target;
    Turret->setRotation(rotateTowards(Turret->rotation(), lookRotation(directionFire), kInstantTurnDegrees));

    // Like a slingshot: the turret is pulled towards the finger by a tenth of the drag.
    float cx = std::clamp(directionFire.x / kPullBackFraction, -kMaxPullBack, kMaxPullBack);
    float cz = std::clamp(directionFire.z / kPullBackFraction, -kMaxPullBack, kMaxPullBack);
    // Subtracting moves the goal to the finger's side: with -3 on x, cx is -0.3 and a tank at 2
    // gets its goal at 2.3. From 5 units of drag on an axis, the shift stays at 0.5.
    Vec3 turretGoal(startPos.x - cx, Turret->position().y, startPos.z - cz);

    float length = glm::length(directionFire);
    Log::info("directionFire.magnitude = " + logNumber(length));
    AimingSlider->setValue(kAimSliderScale * length);
    // The slider is given ten times the drag: 0.6 units give 6 and pass the threshold of 5, 0.4
    // units give 4 and do not, as long as the slider's range holds them.
    if (AimingSlider->value() > kAimCanvasThreshold && playerData->isAiming) CanvasAiming->setActive(true);

    Turret->setPosition(moveTowards(Turret->position(), turretGoal, kTurretFollowSpeed * time().deltaTime()));
    // From here on the release cannot count as a tap, however short the press was.
    aiming = true;
    return true;
}

void Player1::releaseStep() {
    const Input& input = *engine().service<Input>();
    CanvasAiming->setActive(false);
    _upTapTime = static_cast<float>(time().time());
    newPanPosition = Vec3(input.pointerPosition(), 0);
    soundIdle = true;
    soundPause = false;
    // A release after 0.4 seconds without aiming drives; with aiming, or after 0.8 seconds, it
    // fires if the press began on the tank and does nothing otherwise.
    if (_upTapTime - _downTapTime < kTapSeconds && !aiming) {
        tankMove();
    } else if (meObj) {
        meObj = nullptr;
        startSequence("tankFire");
    }
}

void Player1::restStep() {
    CanvasAiming->setActive(false);
    float dt = time().deltaTime();
    // Position returns in local space, rotation in world space towards the hull's. Both are scaled
    // by frame time: a half turn at 500 degrees per second takes 0.36 seconds.
    Turret->setLocalPosition(moveTowards(Turret->localPosition(), origTurretPosition, kTurretReturnSpeed * dt));
    Turret->setRotation(rotateTowards(Turret->rotation(), object().rotation(), kTurretReturnDegrees * dt));
}

void Player1::tankMove() {
    soundPause = false;
    // Worked out anew at each drive order; level 2 gives 3 + 0.2 * 2 = 3.4.
    agent->speed = kBaseSpeed + kSpeedPerLevel * static_cast<float>(levelSpeed);
    Turret->setRotation(rotateTowards(Turret->rotation(), object().rotation(), kDriveTurretDegrees * time().deltaTime()));
    // A pointer that moved between the latest hold frame and the release made no tap.
    if (glm::length(normalized(lastPanPosition - newPanPosition)) >= kPointerMovedLimit) return;
    RaycastHit hit;
    if (!castPointerRay(Vec2(lastPanPosition), hit)) return;
    agent->setDestination(hit.point);
    agent->isStopped = false;
    soundIdle = true;
    SceneObject& marker = scene().instantiate(*Pointer, Vec3(hit.point.x, kMarkerHeight, hit.point.z), Pointer->rotation());
    scene().destroy(marker, kMarkerLifetime);
}

void Player1::followAgent() {
    if (agent->isStopped) return;
    Vec3 position = object().position();
    Vec3 d = normalized(agent->nextPosition() - position);
    if (d.x == 0 && d.z == 0) return;
    // Close to the goal the heading is left alone, so that the hull does not spin on arrival.
    if (glm::distance(position, agent->destination()) > kArrivalDistance)
        object().setRotation(rotateTowards(object().rotation(), lookRotation(Vec3(d.x, 0, d.z)), kHullTurnDegrees));
    object().setPosition(agent->nextPosition());
}

// The engine sounds only while at least 1 unit of the route remains, soundIdle is true and
// soundPause is false; otherwise the clip is cleared, which is how it falls silent.
void Player1::engineSound() {
    if (agent->remainingDistance() < kEngineQuietDistance) {
        soundIdle = false;
        audio->clip = nullptr;
    } else if (!soundIdle || soundPause) {
        audio->clip = nullptr;
    } else {
        audio->volume = kEngineVolume;
        audio->clip = soundEngine;
        // Starts again whenever the clip has run out.
        if (!audio->isPlaying()) audio->play();
    }
}

bool Player1::IsPointerOverUIObject() const {
    auto* ui = engine().service<UiSystem>();
    if (!ui) return false;
    // Only widgets on kInterfaceLayer block the tank's input; others under the pointer let it
    // through.
    for (Widget* w : ui->pointerHits())
        if (w->object().layer() == kInterfaceLayer) return true;
    return false;
}

}  // namespace ta
