#pragma once
#include <vector>

#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/nav/nav_agent.h"

namespace ta {

/// The heavy melee enemy. It may start hidden underground and rise when it sees the tank, is hit
/// or is woken by a blast. Until then it keeps a standing order (stay, roam among four random
/// way points, patrol a route); then it chases at its agent's full speed, strikes within 3.3
/// units about every 1.6 s, flinches at hits, and at the end dies, sinks into the ground and is
/// removed six seconds later.
///
/// The class is split over two files: behaviour, and the animation mapping (minotavr_anim.cpp).
class Minotavr : public Component {
public:
    static void describe(Describe<Minotavr>& d);

    enum class order { Stay = 0, freeHunt = 1, Patrol = 2 };
    enum class AnimState { jump = 0, idle = 1, move = 2, attack = 3, damaged = 4, down = 5, death = 6, born = 7 };

    int Health = 90;
    /// Hidden below ground (scale zero) until it rises.
    bool isUnderground = false;
    Ref<SceneObject> target;
    /// Sight range, also the length of the sight ray.
    int distAtack = 12;
    /// How near the tank must come for a strike.
    static constexpr float kStrikeReach = 3.3f;
    Vec3 origScale{1};
    Ref<NavAgent> agent;
    /// Where the body is held while it is dead; it moves down as the body sinks.
    Vec3 deadPosition{0};
    Ref<AudioSource> audio;
    order Order = order::Stay;
    bool isAngry = false;
    std::vector<Ref<SceneObject>> patrolPoint;
    int destPoint = 0;
    /// The agent's speed from the scene: the chase speed.
    float origSpeed = 0;
    bool isCouterableEnemy = false;
    Ref<AudioClip> soundSkeleton;
    Ref<AudioClip> soundBam;
    Ref<AudioClip> soundMob1;
    std::vector<Vec3> wayPoints = std::vector<Vec3>(4, Vec3(0));
    AnimState State = AnimState::jump;
    /// The state whose animation is showing.
    AnimState lastState = AnimState::jump;
    Ref<AnimationController> myAnimator;
    /// The body is sinking into the ground towards `undegroundPosition`.
    bool toGround = false;
    Vec3 undegroundPosition{0};
    /// Shown while it takes a hit and from its death on.
    Ref<SceneObject> Fire;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void doDamage(int damage);
    void wakeUp();
    void createWayPoints();
    void GotoPoint();
    void GotoWayPoint();
    bool isPlayerVisible();
    Sequence attaking();
    Sequence damageAnim();
    Sequence dead();
    Sequence born();

    // ---- animation mapping ----
    void Anim();
    void ClearAllBool();
    void Pressed_damage();
    void Pressed_idle();
    void Pressed_defy();
    void Pressed_dizzy();
    void Pressed_run();
    void Pressed_walk();
    void Pressed_die();
    void Pressed_jump();
    void Pressed_jump_left();
    void Pressed_jump_right();
    void Pressed_attack_01();
    void Pressed_attack_02();
    void Pressed_attack_03();

private:
    bool idleOrMoving() const { return State == AnimState::idle || State == AnimState::move; }
    bool playerSeen(float distance);
    /// A hit reaction or death under way, which cancels a strike.
    bool struck() const { return State == AnimState::damaged || State == AnimState::down || State == AnimState::death; }
    void followOrder();
    void face();
    void faceTarget();
    void playOnce(const Ref<AudioClip>& clip, float volume);
    void showOnly(const char* parameter);
};

/// The name of a state as the log writes it ("idle", "attack").
const char* animStateName(Minotavr::AnimState state);

}  // namespace ta
