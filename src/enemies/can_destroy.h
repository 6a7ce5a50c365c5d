#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace ta {

/// Gives its object health: at 0 or less it breaks once, with a sound and the level's explosion,
/// and the object is removed half a second later. A counted one also counts down the level's
/// enemy counter.
class canDestroy : public Component {
public:
    static void describe(Describe<canDestroy>& d);

    int Health = 90;
    bool isCouterableEnemy = false;
    int _health = 0;
    bool died = false;
    Ref<AudioSource> audio;
    Ref<AudioClip> soundExplosion;
    /// Template of the pieces it breaks into (optional): children with a rigid body fly apart.
    Ref<SceneObject> debris;

    void onStart() override;
    void doDamage(int damage);
    void die();
};

}  // namespace ta
