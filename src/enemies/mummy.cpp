/*
 * Runs the frame-by-frame behaviour of a melee walker. onCreate stores the home pose, onStart
 * gathers target, agent, audio and animator, and onUpdate decides where to walk, then strikes,
 * turns and animates. Seeing the target in range, or being angry, outranks the standing order. The
 * strike lock is _danger: strike clears it, resetDanger sets it again after a cooldown, and
 * messages can change it through setDanger. The death and respawn methods of the class set died
 * and respawn, which onUpdate reads to halt the agent and to drive grow.
 */
#include "enemies/mummy.h"

#include "enemies/walker_habits.h"
#include "enemies/way_points.h"

#include "level_flow/manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

namespace {
constexpr int kStrikeDamage = 100;
constexpr float kStrikeRange = mummy::kStrikeReach;
constexpr float kStrikeCooldown = 2.0f;
constexpr float kStrikeVolume = 0.2f;
constexpr float kArrivedDistance = 0.5f;
constexpr float kRoamSpeed = 1.0f;
constexpr float kMarchStep = 2.0f;
}  // namespace

// The quoted names are what other code uses to reach these members: startSequence("afterDie"),
// startSequence("spawned") and the setDanger and doDamage messages find their methods by string,
// so renaming an entry here means changing those callers too.
void mummy::describe(Describe<mummy>& d) {
    d.field("Health", &mummy::Health)
        .field("respawning", &mummy::respawning)
        .field("respawnTime", &mummy::respawnTime)
        .field("isCouterableEnemy", &mummy::isCouterableEnemy)
        .state("_health", &mummy::_health)
        .state("died", &mummy::died)
        .state("audio", &mummy::audio)
        .state("soundSkeleton", &mummy::soundSkeleton)
        .field("MummyDestroed", &mummy::MummyDestroed)
        .state("target", &mummy::target)
        .field("distAtack", &mummy::distAtack)
        .state("animator", &mummy::animator)
        .state("moveSpeed", &mummy::moveSpeed)
        .state("_danger", &mummy::_danger)
        .state("agent", &mummy::agent)
        .state("origPosition", &mummy::origPosition)
        .state("origScale", &mummy::origScale)
        .state("origRotation", &mummy::origRotation)
        .field("spawnHome", &mummy::spawnHome)
        .field("onlyInHome", &mummy::onlyInHome)
        .state("respawn", &mummy::respawn)
        .state("isAngry", &mummy::isAngry)
        .field("Order", &mummy::Order)
        .field("patrolPoint", &mummy::patrolPoint)
        .state("destPoint", &mummy::destPoint)
        .state("wayPoints", &mummy::wayPoints)
        .field("freeHuntRadius", &mummy::freeHuntRadius)
        .message("wakeUp", &mummy::wakeUp)
        .message("setDanger", &mummy::setDanger)
        .message("doDamage", &mummy::doDamage)
        .sequence("resetDanger", &mummy::resetDanger)
        .sequence("destroy", &mummy::destroy)
        .sequence("afterDie", &mummy::afterDie)
        .sequence("spawned", &mummy::spawned);
}

// The home pose has to be taken before the agent moves the body, since afterDie puts the mummy
// back at this position and grow hands all three values to growBack.
void mummy::onCreate() {
    origPosition = object().position();
    origRotation = object().rotation();
    origScale = object().localScale();
}

void mummy::onStart() {
    // Anger lasts until set-up runs, so a mummy that has come back starts with its standing order
    // again.
    isAngry = false;
    if (!target) target = scene().findWithTag("Player");
    if (!target)
        // Nothing to chase or strike: the mummy stands where it is, and the next set-up (after a
        // respawn) looks again.
        Log::error("mummy '" + object().name() + "': no object tagged \"Player\" in scene '" + scene().name() +
                   "'; it stands still");
    animator = get<AnimationController>();
    if (!animator) Log::error("No animator component found.");
    agent = get<NavAgent>();
    if (target) agent->setDestination(target->position());
    agent->updatePosition = true;
    agent->updateRotation = true;
    // Without a target onUpdate returns before it reaches any movement decision, so this stop is
    // what keeps the mummy in place.
    agent->isStopped = !target;
    _health = Health;
    audio = get<AudioSource>();
    // The points are drawn around the place where the mummy stands at set-up, and they stay fixed
    // until set-up runs again.
    if (Order == order::freeHunt) createWayPoints();
    if (Order == order::Patrol && patrolPoint.empty())
        Log::warning("mummy '" + object().name() + "': Patrol without patrol points; it stands guard where it is");
    // A level without a sound manager strikes silently.
    soundSkeleton = Manager::Instance ? Manager::Instance->soundSkeleton : Ref<AudioClip>();
}

// Dereferences target unchecked; onUpdate calls it after its early return for a missing target,
// and a new caller needs the same guard.
bool mummy::isPlayerVisible() { return isInPlainView(*this, *target, distAtack); }

void mummy::createWayPoints() {
    ta::createWayPoints(*this, object().position(), freeHuntRadius, wayPoints, "mummy '" + object().name() + "'");
}

// Sends the agent to the current point without advancing. The index destPoint is shared with
// GotoPoint, and onUpdate moves it on before calling either.
void mummy::GotoWayPoint() {
    if (wayPoints.empty()) return;
    agent->setDestination(wayPoints[destPoint]);
}

void mummy::GotoPoint() {
    if (patrolPoint.empty()) return;
    // A patrol point removed from the level is skipped: the mummy keeps its last destination.
    if (SceneObject* point = patrolPoint[destPoint].get()) agent->setDestination(point->position());
}

void mummy::onUpdate() {
    if (!target) {
        // A return already under way must still finish when there is nobody to chase, or the mummy
        // would stay partly grown.
        if (respawn) grow();
        return;
    }
    Vec3 here = object().position();
    Vec3 player = target->position();
    float d = glm::distance(player, here);

    // The cheap distance test stands first, so the sight ray is not cast for a distant target.
    // With distAtack 12 a tank at 11.9 needs a clear view and one at exactly 12 is ignored, while
    // an angry mummy chases at any distance and through cover.
    if ((d < static_cast<float>(distAtack) && isPlayerVisible() && !died) || (isAngry && !died)) {
        agent->setDestination(player);
        moveSpeed = agent->speed;
        agent->isStopped = false;
    } else if (Order == order::Forward) {
        // Level with the player or beyond on the z axis, and with a clear view, the marcher gets
        // no new destination and walks on to its last one.
        if (here.z <= player.z && isPlayerVisible() && !died) {
            moveSpeed = agent->speed;
            agent->isStopped = false;
        } else if (died) {
            moveSpeed = 0;
            agent->isStopped = true;
        } else {
            // The goal is renewed each frame and so stays 2 units ahead: from z 10 it is z 8, from
            // z 9 it is z 7. The march runs towards negative z.
            agent->setDestination({here.x, here.y, here.z - kMarchStep});
            moveSpeed = agent->speed;
            agent->isStopped = false;
        }
    } else if (Order == order::freeHunt && !died) {
        // Under half a unit from the goal counts as arrival, because an agent may never stand
        // exactly on the point. The modulo closes the loop: with four points, index 3 is followed
        // by (3 + 1) % 4 = 0.
        if (agent->remainingDistance() < kArrivedDistance)
            destPoint = (destPoint + 1) % static_cast<int>(wayPoints.size());
        GotoWayPoint();
        moveSpeed = kRoamSpeed;
        agent->speed = kRoamSpeed;
        agent->isStopped = false;
    } else if (Order == order::Patrol && !died && !patrolPoint.empty()) {
        // The emptiness test in the branch condition protects this modulo from dividing by zero.
        if (agent->remainingDistance() < kArrivedDistance)
            destPoint = (destPoint + 1) % static_cast<int>(patrolPoint.size());
        GotoPoint();
        moveSpeed = kRoamSpeed;
        agent->speed = kRoamSpeed;
        agent->isStopped = false;
    } else {
        // Stay, dead, or a patrol with no points to walk.
        moveSpeed = 0;
        agent->isStopped = true;
    }

    // Has to follow the movement decision: strike sets isStopped, and a branch above would
    // otherwise switch it back to false in the same frame.
    if (d < kStrikeRange && _danger) strike();

    faceTravel(object(), agent->velocity(), player);

    if (animator) animator->setFloat("moveSpeed", moveSpeed);
    // Called once a frame while respawn is set, since grow advances the return by a single frame's
    // time.
    if (respawn) grow();
}

void mummy::strike() {
    // Stopped for this frame only: the next frame's decision sets the flag again.
    agent->isStopped = true;
    // Locked before the cooldown starts, so the following frames in reach do not strike again. A
    // strike at second 10 lets resetDanger reopen the lock at second 12.
    _danger = false;
    startSequence(resetDanger(), "resetDanger");
    audio->clip = nullptr;
    audio->volume = kStrikeVolume;
    audio->playOneShot(soundSkeleton);
    if (animator) animator->setTrigger("strike");
    target->sendMessage("doDamage", kStrikeDamage);
}

Sequence mummy::resetDanger() {
    co_await wait(kStrikeCooldown);
    _danger = true;
}

// Overrides both range and sight in onUpdate; a dead mummy keeps the flag but does not move for
// it.
void mummy::wakeUp() {
    isAngry = true;
}

void mummy::setDanger(bool danger) {
    _danger = danger;
    logSetDanger(danger);
}

}  // namespace ta
