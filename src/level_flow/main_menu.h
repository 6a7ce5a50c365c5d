#pragma once
#include "platform/core/component.h"

namespace ta {

/// The controller of the menu scene: keeps game time frozen while the menu shows, and carries the
/// actions of its buttons: play on at the highest unlocked level, open the privacy policy, quit.
class MainMenu : public Component {
public:
    static void describe(Describe<MainMenu>& d);

    void onStart() override;

    void startGame();
    void Privacy_policy();
    void Quit();
};

}  // namespace ta
