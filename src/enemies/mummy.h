#pragma once
#include <vector>

#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/nav/nav_agent.h"

namespace ta {

/// The walking melee enemy: keeps a standing order (stand, roam, patrol, march) until it sees the
/// tank within its range or a blast wakes it, then chases and strikes at close range. A rocket
/// bursts it into debris; a respawning mummy grows back at its home after a while.
class mummy : public Component {
public:
    static void describe(Describe<mummy>& d);

    enum class order { Stay = 0, freeHunt = 1, Patrol = 2, Forward = 3 };

    int Health = 90;
    bool respawning = false;
    float respawnTime = 5.0f;
    bool isCouterableEnemy = false;
    int _health = 0;
    bool died = false;
    Ref<AudioSource> audio;
    Ref<AudioClip> soundSkeleton;
    Ref<SceneObject> MummyDestroed;
    Ref<SceneObject> target;
    /// Sight and chase range, world units.
    int distAtack = 12;
    /// How near the tank must come for a strike.
    static constexpr float kStrikeReach = 2.0f;
    Ref<AnimationController> animator;
    float moveSpeed = 0;
    bool _danger = true;
    Ref<NavAgent> agent;
    Vec3 VectorZero{0, 0, 0};
    Vec3 origPosition{0};
    Vec3 origScale{1};
    Quat origRotation = kIdentity;
    Ref<SceneObject> spawnHome;
    bool onlyInHome = false;
    bool respawn = false;
    bool isAngry = false;
    order Order = order::Stay;
    std::vector<Ref<SceneObject>> patrolPoint;
    int destPoint = 0;
    std::vector<Vec3> wayPoints = std::vector<Vec3>(4, Vec3(0));
    float freeHuntRadius = 10.0f;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    bool isPlayerVisible();
    void createWayPoints();
    void GotoWayPoint();
    void GotoPoint();
    Sequence resetDanger();

    void wakeUp();
    void setDanger(bool danger);
    void doDamage(int amount);
    void die();
    Sequence destroy();
    Sequence afterDie();
    Sequence spawned();

private:
    void grow();
    void strike();
};

}  // namespace ta
