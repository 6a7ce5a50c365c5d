#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/physics/rigid_body.h"

namespace ta {

/// A stationary turret. While the tank is nearer than `minDistance` to the tower, the tower
/// faces it and fires a copy of the rocket template every `fireInterval` seconds; each rocket
/// lives 0.9 of the interval, so at most one is in flight. The cannon deals no damage itself:
/// what its rockets do is up to the rocket template. An animation controller on the cannon gets
/// the trigger "shoot" at every shot, for the model's recoil.
class cannon : public Component {
public:
    static void describe(Describe<cannon>& d);

    /// The part that aims and from which rockets leave.
    Ref<SceneObject> tower;
    float fireInterval = 0;
    /// Engagement range from the tower to the tank; idle at this distance or beyond.
    float minDistance = 0;
    Ref<AudioClip> soundShoot;
    Ref<RigidBody> bodyRocketModel;
    /// Game time of the last shot.
    float lastTime = 0;
    Ref<SceneObject> target;
    /// A shot was fired and 0.9 of the interval has not passed yet.
    bool isFiring = false;
    Ref<RigidBody> cloneRocket;
    Ref<AudioSource> audio;

    void onStart() override;
    void onUpdate() override;

private:
    void fire();
};

}  // namespace ta
