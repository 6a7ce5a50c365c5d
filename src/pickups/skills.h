#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace ta {

/// The skills panel. A star opens it: the game freezes, the three upgrade tracks show as rows of
/// pips, and the player raises one track by a level (up to 10). The choice is stored, the tank
/// takes it at once, the spell sounds and the panel closes half a second later.
///
/// Opened with `isStaring` false the panel only shows the levels: the upgrade buttons are not
/// interactable, the prompt is hidden, and `btnClose` is shown so that the player can close it.
class skills : public Component {
public:
    static void describe(Describe<skills>& d);

    /// The panel of the loaded scene; the most recently created one wins.
    static Ref<skills> Instance;

    int levelHealth = 0;
    int levelFiring = 0;
    int levelSpeed = 0;
    /// The panel itself, hidden while closed.
    Ref<SceneObject> gPanelAbilities;
    /// The prompt that asks the player to choose.
    Ref<SceneObject> txtSelect;
    /// Template of one pip of a track.
    Ref<SceneObject> item_green;
    /// Containers that hold one pip per level.
    Ref<SceneObject> healthIndikator;
    Ref<SceneObject> speedIndikator;
    Ref<SceneObject> firingIndikator;
    Ref<SceneObject> btnHealth;
    Ref<SceneObject> btnSpeed;
    Ref<SceneObject> btnFiring;
    Ref<SceneObject> btnClose;
    /// Opened by a star: the player must choose.
    bool isStar = false;
    Ref<AudioSource> audio;
    Ref<AudioClip> soundSpell;
    /// The tank.
    Ref<SceneObject> Player;

    void onCreate() override;
    void onStart() override;

    void show(bool isStaring);
    void addHealth();
    void addSpeed();
    void addFiring();
    void closeFast();

    Sequence close();

private:
    void refreshIndicators();
    void raise(int& level, const char* key);
    void finishChoice();
};

}  // namespace ta
