#pragma once
#include "level_flow/scriptable_object_player_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/controls.h"

namespace ta {

struct RaycastHit;

/// The player's tank. A tap on the ground drives it there; a press on the tank and a drag aims
/// the turret like a slingshot, and the release fires away from the finger. It keeps its health,
/// answers damage, hearts and silence requests, and carries the three skill levels.
///
/// The class is split over files along its concerns: input and movement, firing, health, skills.
class Player1 : public Component {
public:
    static void describe(Describe<Player1>& d);

    Ref<ScriptableObjectPlayerData> playerData;
    /// Holds the heart icons.
    Ref<SceneObject> healthPanel;
    Ref<SceneObject> heartIcon;
    /// Template of the destination marker.
    Ref<SceneObject> Pointer;
    Ref<NavAgent> agent;
    /// Pointer position (pixels) at the latest hold frame and at the latest release.
    Vec3 lastPanPosition{0};
    Vec3 newPanPosition{0};
    float _downTapTime = 0;
    float _upTapTime = 0;
    Ref<SceneObject> Turret;
    /// The launch point, moved by every shot.
    Ref<SceneObject> fireSource;
    /// The tank's object while the current press began on the tank.
    Ref<SceneObject> meObj;
    /// From the drag point to the tank, on the plane of height 1.
    Vec3 directionFire{0};
    Vec3 startPos{0};
    Vec3 origTurretPosition{0};
    bool died = false;
    bool aiming = false;
    /// Layers the pointer rays can hit: by default the ground's alone.
    int layerMask = kDefaultPointerLayerMask;
    Ref<AudioSource> audio;
    Ref<AudioClip> soundEngine;
    Ref<AudioClip> soundShoot;
    Ref<AudioClip> soundExplosion;
    Ref<SceneObject> CanvasAiming;
    Ref<Slider> AimingSlider;
    Ref<RigidBody> bodyRocketModel;
    bool soundIdle = false;
    /// Silences the engine until the next release or drive order.
    bool soundPause = false;
    Ref<Slider> HealthSlider;
    int maxHealth = 0;
    double _health = 0;
    int levelHealth = 0;
    int levelFiring = 0;
    int levelSpeed = 0;
    bool canDamaged = true;

    void onStart() override;
    void onUpdate() override;

    // ---- input and movement ----
    void tankMove();
    bool IsPointerOverUIObject() const;

    // ---- firing ----
    Sequence tankFire();

    // ---- health ----
    void doDamage(int damage);
    void addHeart();
    void stopSound();
    void die();
    void updateHealthPanel();
    Sequence reloadDamage();

    // ---- skills ----
    void updateSkills();
    void addLevelHealth();
    void addLevelFiring();
    void addLevelSpeed();

private:
    void pressStep();
    /// True when the frame was an aim frame, which ends the frame's work.
    bool holdStep();
    void releaseStep();
    void restStep();
    void followAgent();
    void engineSound();
    void healthStep();
    /// The pointer ray through a screen point against `layerMask`.
    bool castPointerRay(Vec2 screen, RaycastHit& hit) const;
    void playEffect(const std::string& templateName);
    int raiseSkill(const char* key);
};

}  // namespace ta
