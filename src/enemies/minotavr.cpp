/*
 * Runs an enemy as a state machine over State. Each frame onUpdate picks one course in a fixed
 * order: strike, rise from underground, chase, or follow the standing order. Strikes, flinches,
 * death and rising are sequences that set State and wait between their steps, while idleOrMoving
 * gates the strike, the chase and the routes. Damage arrives as a message between frames' choices
 * and can change State while a sequence waits, which is why sequences look at it again afterwards.
 * The object must carry a NavAgent and an AudioSource.
 */
#include "enemies/minotavr.h"

#include "enemies/walker_habits.h"
#include "enemies/way_points.h"
#include "level_flow/manager.h"
#include "level_flow/victory_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/capsule_collider.h"

namespace ta {

namespace {
constexpr float kStrikeRange = Minotavr::kStrikeReach;
constexpr float kWayPointHalfWidth = 20.0f;
constexpr float kArrived = 0.5f;
constexpr float kRouteSpeed = 1.0f;
constexpr int kDamage = 100;
constexpr float kRiseGrowth = 10.0f;
constexpr float kTurnRate = 3.0f;
constexpr float kStrikeWindUp = 0.6f;
constexpr float kStrikeRecovery = 1.0f;
constexpr float kFlinch = 0.4f;
constexpr float kDeathPose = 3.0f;
constexpr float kSinking = 3.0f;
constexpr float kRiseLength = 0.5f;
constexpr float kJumpLength = 0.8f;
// The body sinks towards a point 7 units below its own feet, slowly enough to be seen going down:
// at 0.6 units a second the body, lying after its fall, is 1.8 units deep and long out of sight
// when it is removed.
constexpr Vec3 kBuried{0, -7, 0};
constexpr float kSinkSpeed = 0.6f;
}  // namespace

// The sequence names given here are the strings startSequence is called with, so the two must
// change together.
void Minotavr::describe(Describe<Minotavr>& d) {
    d.field("Health", &Minotavr::Health)
        .field("isUnderground", &Minotavr::isUnderground)
        .field("target", &Minotavr::target)
        .field("distAtack", &Minotavr::distAtack)
        .state("origScale", &Minotavr::origScale)
        .state("agent", &Minotavr::agent)
        .state("deadPosition", &Minotavr::deadPosition)
        .state("audio", &Minotavr::audio)
        .field("Order", &Minotavr::Order)
        .state("isAngry", &Minotavr::isAngry)
        .field("patrolPoint", &Minotavr::patrolPoint)
        .state("destPoint", &Minotavr::destPoint)
        .state("origSpeed", &Minotavr::origSpeed)
        .field("isCouterableEnemy", &Minotavr::isCouterableEnemy)
        .state("soundSkeleton", &Minotavr::soundSkeleton)
        .state("soundBam", &Minotavr::soundBam)
        .state("soundMob1", &Minotavr::soundMob1)
        .state("wayPoints", &Minotavr::wayPoints)
        .state("State", &Minotavr::State)
        .state("lastState", &Minotavr::lastState)
        .state("myAnimator", &Minotavr::myAnimator)
        .state("toGround", &Minotavr::toGround)
        .state("undegroundPosition", &Minotavr::undegroundPosition)
        .field("Fire", &Minotavr::Fire)
        .message("doDamage", &Minotavr::doDamage)
        .message("wakeUp", &Minotavr::wakeUp)
        .message("Anim", &Minotavr::Anim)
        .message("ClearAllBool", &Minotavr::ClearAllBool)
        .message("Pressed_damage", &Minotavr::Pressed_damage)
        .message("Pressed_idle", &Minotavr::Pressed_idle)
        .message("Pressed_defy", &Minotavr::Pressed_defy)
        .message("Pressed_dizzy", &Minotavr::Pressed_dizzy)
        .message("Pressed_run", &Minotavr::Pressed_run)
        .message("Pressed_walk", &Minotavr::Pressed_walk)
        .message("Pressed_die", &Minotavr::Pressed_die)
        .message("Pressed_jump", &Minotavr::Pressed_jump)
        .message("Pressed_jump_left", &Minotavr::Pressed_jump_left)
        .message("Pressed_jump_right", &Minotavr::Pressed_jump_right)
        .message("Pressed_attack_01", &Minotavr::Pressed_attack_01)
        .message("Pressed_attack_02", &Minotavr::Pressed_attack_02)
        .message("Pressed_attack_03", &Minotavr::Pressed_attack_03)
        .sequence("attaking", &Minotavr::attaking)
        .sequence("damageAnim", &Minotavr::damageAnim)
        .sequence("dead", &Minotavr::dead)
        .sequence("born", &Minotavr::born);
}

void Minotavr::onCreate() {
    isAngry = false;
}

void Minotavr::onStart() {
    audio = get<AudioSource>();
    myAnimator = get<AnimationController>();
    if (!target) target = scene().findWithTag("Player");
    agent = get<NavAgent>();
    if (target) agent->setDestination(target->position());
    agent->updatePosition = true;
    agent->updateRotation = true;
    agent->isStopped = true;
    // Kept because followOrder slows the agent to 1 on a route; a chase puts this speed back.
    origSpeed = agent->speed;
    State = AnimState::idle;
    // Read before the scale may be set to 0 below, since born grows the body back to this size.
    origScale = object().localScale();
    if (isUnderground) object().setLocalScale(Vec3(0));
    if (Order == order::freeHunt) createWayPoints();
    if (Order == order::Patrol && patrolPoint.empty())
        Log::warning(object().name() + " has the Patrol order and no patrol points: it stays where it stands");
    // As the mummy: a level without a sound manager fights silently.
    if (Manager* sounds = Manager::Instance.get()) {
        soundSkeleton = sounds->soundSkeleton;
        soundMob1 = sounds->soundMob1;
        soundBam = sounds->soundBam;
    }
    audio->clip = nullptr;
    audio->volume = 0.5f;
    toGround = false;
    isAngry = false;
}

void Minotavr::createWayPoints() {
    // The ta:: prefix reaches the free function; without it the name would find this member, which
    // takes no arguments.
    ta::createWayPoints(*this, object().position(), kWayPointHalfWidth, wayPoints,
                        "Minotavr '" + object().name() + "'");
}

bool Minotavr::isPlayerVisible() {
    // Needs a target, which onUpdate makes sure of before any check of sight.
    return isInPlainView(*this, *target, distAtack);
}

bool Minotavr::playerSeen(float distance) {
    // The distance is compared first, so the view is tested only for a tank within distAtack.
    return distance < static_cast<float>(distAtack) && isPlayerVisible();
}

void Minotavr::GotoWayPoint() {
    if (wayPoints.empty()) return;
    agent->setDestination(wayPoints[destPoint]);
}

void Minotavr::GotoPoint() {
    if (patrolPoint.empty()) return;
    // As the mummy: a patrol point removed from the level is skipped, the last destination kept.
    if (SceneObject* point = patrolPoint[destPoint].get()) agent->setDestination(point->position());
}

void Minotavr::onUpdate() {
    // The tank is removed half a second after its death; until the level restarts there is no one to hunt.
    if (!target) return;
    float distance = glm::distance(target->position(), object().position());
    // Covers a share of the remaining growth each frame: at 0.02 s that is 0.2, so after half a
    // second under 1% is left, and born then sets the exact size.
    if (State == AnimState::born)
        object().setLocalScale(lerp(object().localScale(), origScale, kRiseGrowth * time().deltaTime()));

    if (distance < kStrikeRange && idleOrMoving()) {
        startSequence("attaking");
    } else if (isUnderground && (isAngry || playerSeen(distance))) {
        // isUnderground stays true through the rise, so this line is reached on many frames; born
        // returns at once when it is already under way. Nothing starts while game time is frozen.
        if (time().timeScale() > 0) startSequence("born");
    } else if (!isUnderground && (isAngry || playerSeen(distance)) && idleOrMoving()) {
        agent->setDestination(target->position());
        agent->isStopped = false;
        agent->speed = origSpeed;
        agent->autoBraking = true;
        State = AnimState::move;
        Anim();
    } else {
        followOrder();
    }

    // Turns the body only towards a tank it can see; on a route out of sight of the tank the
    // agent's own rotation applies.
    if (idleOrMoving() && playerSeen(distance)) face();
    if (State == AnimState::death) {
        if (toGround) deadPosition = moveTowards(deadPosition, undegroundPosition, kSinkSpeed * time().deltaTime());
        // Written every frame of the death state, so the body stays where it fell until toGround
        // lets deadPosition sink.
        object().setPosition(deadPosition);
    }
}

void Minotavr::followOrder() {
    // A patrol without points has nowhere to go: it stands as if told to stay.
    order standing = (Order == order::Patrol && patrolPoint.empty()) ? order::Stay : Order;
    if (standing == order::freeHunt && idleOrMoving()) {
        // Within half a unit of the goal the index moves on and wraps after the last point: with 4
        // points, 3 becomes (3 + 1) % 4 = 0.
        if (agent->remainingDistance() < kArrived) destPoint = (destPoint + 1) % static_cast<int>(wayPoints.size());
        GotoWayPoint();
    } else if (standing == order::Patrol && idleOrMoving()) {
        // The list can't be empty here, because an empty patrol was turned into Stay above; the
        // remainder therefore has a divisor of at least 1.
        if (agent->remainingDistance() < kArrived) destPoint = (destPoint + 1) % static_cast<int>(patrolPoint.size());
        GotoPoint();
    } else {
        // Ends a chase once the tank is out of range or sight and the enemy isn't angry: one told
        // to stay stops where it is, and since State becomes idle this runs once per chase.
        if (standing == order::Stay && State == AnimState::move) {
            agent->isStopped = true;
            agent->autoBraking = true;
            agent->setDestination(target->position());
            State = AnimState::idle;
            Anim();
        }
        // Leaves before the route settings below, which would otherwise set a standing or busy
        // enemy walking.
        return;
    }
    agent->speed = kRouteSpeed;
    agent->isStopped = false;
    State = AnimState::move;
    Anim();
}

void Minotavr::face() {
    Vec3 velocity = agent->velocity();
    // Normalizing a zero velocity would give NaN, so a standing body faces the target instead.
    if (velocity == Vec3(0)) {
        faceTarget();
        return;
    }
    Quat from = object().rotation();
    Quat to = lookRotation(glm::normalize(velocity), kUp);
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    if (glm::dot(from, to) < 0) to = -to;
    // The factor grows with the game time since the start, so after the first third of a second it turns at once.
    float t = std::min(1.0f, kTurnRate * static_cast<float>(time().time()));
    // The blend of two unit quaternions can be shorter than unit length, so it is normalized
    // before use.
    object().setRotation(glm::normalize(glm::lerp(from, to, t)));
}

void Minotavr::faceTarget() {
    object().setRotation(lookRotation(target->position() - object().position(), kUp));
}

void Minotavr::playOnce(const Ref<AudioClip>& clip, float volume) {
    // The source is shared, so this volume stays in force until another sound sets its own.
    audio->volume = volume;
    audio->playOneShot(clip);
}

// One strike: 0.6 s of wind-up, the blow, then 1 s of recovery. struck is asked after each wait;
// if it is true the sequence ends there, without the blow or without setting State back to idle.
Sequence Minotavr::attaking() {
    Log::info(std::string("State=") + animStateName(State));
    audio->volume = 0.3f;
    agent->isStopped = true;
    faceTarget();
    State = AnimState::attack;
    Anim();
    co_await wait(kStrikeWindUp);
    if (struck()) co_return;
    audio->playOneShot(soundBam);
    // The target is checked again because it may have been removed during the wind-up.
    if (target) target->sendMessage("doDamage", kDamage);
    co_await wait(kStrikeRecovery);
    if (struck()) co_return;
    State = AnimState::idle;
    Anim();
}

// With Health 150, a hit of 100 leaves 50 and starts a flinch; a second one gives -50 and starts
// the death.
void Minotavr::doDamage(int damage) {
    isAngry = true;
    Health -= damage;
    Log::info(object().name() + "  health=" + std::to_string(Health));
    if (Health > 0) {
        startSequence("damageAnim");
    } else if (State != AnimState::death) {
        // Set before the sequence starts, so that another hit on the dying body doesn't start dead
        // again and count the enemy down twice.
        State = AnimState::death;
        startSequence("dead");
    }
}

Sequence Minotavr::damageAnim() {
    if (Fire) Fire->setActive(true);
    if (State != AnimState::death) {
        playOnce(soundBam, 0.2f);
        if (target) faceTarget();
        State = AnimState::damaged;
        Anim();
        agent->isStopped = true;
    }
    co_await wait(kFlinch);
    if (Fire) Fire->setActive(false);
    // Asked again because a fatal hit may land during the 0.4 s wait; setting idle then would undo
    // the death state.
    if (State != AnimState::death) {
        State = AnimState::idle;
        Anim();
    }
}

Sequence Minotavr::dead() {
    State = AnimState::death;
    if (Fire) Fire->setActive(true);
    if (isCouterableEnemy && VictoryCounter::Instance) VictoryCounter::Instance->minusOne();
    playOnce(soundMob1, 0.4f);
    if (target) faceTarget();
    // Stored at once, because onUpdate puts the body at this position throughout the death state.
    deadPosition = object().position();
    Anim();
    co_await wait(kDeathPose);
    // Collider and agent are switched off before the body sinks, so that neither takes part in the
    // descent.
    if (auto* capsule = get<CapsuleCollider>()) capsule->setEnabled(false);
    agent->setEnabled(false);
    undegroundPosition = object().transformPoint(kBuried);
    // From here onUpdate lowers deadPosition towards undegroundPosition, which must be set first.
    toGround = true;
    co_await wait(kSinking);
    scene().destroy(object());
}

Sequence Minotavr::born() {
    // Turns away the repeated starts from onUpdate, which would otherwise restart the rise and its
    // sound.
    if (State == AnimState::jump || State == AnimState::born) co_return;
    Log::info("born");
    State = AnimState::born;
    Anim();
    co_await wait(kRiseLength);
    playOnce(soundMob1, 0.4f);
    // Cleared only after the rise, so onUpdate stays out of the chase branch until the body is up.
    isUnderground = false;
    object().setLocalScale(origScale);
    State = AnimState::jump;
    Anim();
    co_await wait(kJumpLength);
    State = AnimState::idle;
}

void Minotavr::wakeUp() {
    if (!isAngry) playOnce(soundSkeleton, 0.2f);
    // Anger makes the enemy rise or chase without seeing the tank; the sound above plays only on
    // the change from calm.
    isAngry = true;
}

}  // namespace ta
