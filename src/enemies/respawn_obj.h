#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace ta {

/// Gives its object health: at 0 or less it breaks, hides, and `respawnTime` seconds later grows
/// back at its home, unless it is bound to a home object that is gone. Whatever else stands on
/// the object is disarmed (`setDanger` false) at the break and re-armed and set up again 3 s
/// after the return. It is never counted by the enemy counter.
class respawnObj : public Component {
public:
    static void describe(Describe<respawnObj>& d);

    int Health = 100;
    float respawnTime = 5.0f;
    int _health = 0;
    bool died = false;
    /// The growth of the return is running.
    bool respawn = false;
    Vec3 origPosition{0};
    Vec3 origScale{1};
    Quat origRotation = kIdentity;
    Ref<AudioSource> audio;
    Ref<AudioClip> soundExplosion;
    Ref<SceneObject> spawnHome;
    /// Comes back only while `spawnHome` exists.
    bool onlyInHome = false;
    /// Template of the pieces it breaks into (optional): children with a rigid body fly apart.
    Ref<SceneObject> debris;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void doDamage(int damage);
    void die();
    Sequence afterDie();
    Sequence spawned();
};

}  // namespace ta
