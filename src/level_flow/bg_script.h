#pragma once
#include "level_flow/scriptable_object_player_data.h"
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// The level controller: holds the level behind its start panel, pauses it behind the options
/// panel, applies the sound switch and the stored zoom, restarts the level after the tank's death
/// and moves between levels. The interface's controls are bound to its operations.
class BG_Script : public Component {
public:
    static void describe(Describe<BG_Script>& d);

    /// Game seconds from the start of a restart to the reload.
    static constexpr float kRestartDelay = 4.0f;

    int maxLevels = 4;
    Ref<ScriptableObjectPlayerData> playerData;
    /// Must equal the number in the scene's name.
    int currentLevel = 0;
    /// Carries the sound on/off toggle.
    Ref<SceneObject> soundButton;
    /// Target field of view in degrees.
    float zoom = 0;
    float minZoom = 4.0f;
    float maxZoom = 50.0f;
    int maxOpenedLevel = 0;
    Ref<Button> btnZoomPlus;
    Ref<Button> btnZoomMinus;
    Ref<Button> btnNextLevel1;
    Ref<Button> btnPrevLevel1;
    Ref<Button> btnAiming;
    /// Shown while the aiming display is off, once the aiming button has been used.
    Ref<SceneObject> btnAimingImage;
    Ref<Text> captionAiming;
    bool AimingReady = true;
    Ref<SceneObject> gOptionsPanel;
    Ref<SceneObject> beginPanel;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

    void beginGame();
    void showOptions();
    void hideOptions();
    /// The toggle passes its new state; the toggle itself is read instead, so that any caller
    /// applies what the player sees.
    void SoundFX(bool sound);
    void zoomPlus();
    void zoomMinus();
    void AimingOnOff();
    void Restart();
    void replay();
    void nextLevel();
    void prevLevel();
    void toMainMenu();
    void Quit();

    Sequence Restarting1();

private:
    void applySound(bool on);
    void loadLevel(int number);
};

}  // namespace ta
