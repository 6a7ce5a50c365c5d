#pragma once
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// The count of enemy deaths a level still needs before its exit portal opens. Counted enemies
/// report each death through `minusOne`; at 0 or below the portal shows and the HUD reads
/// "Victory!". The count has no floor: extra deaths (respawning enemies) take it below zero.
class VictoryCounter : public Component {
public:
    static void describe(Describe<VictoryCounter>& d);

    /// The counter of the loaded level; the most recently created one wins.
    static Ref<VictoryCounter> Instance;
    /// The live count, shared by the whole program; each counter overwrites it before its first
    /// frame.
    static inline int _enemiesLeft = 30;

    /// Whether this level counts deaths at all.
    bool counting = false;
    /// Counted deaths the level requires.
    int EnemiesLeft = 30;
    Ref<SceneObject> VictoryPortal;
    Ref<Text> txtLeft;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    /// One counted enemy has died.
    void minusOne();
};

}  // namespace ta
