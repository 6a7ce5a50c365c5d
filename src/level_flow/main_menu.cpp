/*
 * Freezes game time when the menu scene starts and answers the button messages by loading a scene
 * or quitting. The way into a level goes through `continueLevel`, which picks the number, and sets
 * the time scale back to 1.
 */
#include "level_flow/main_menu.h"

#include "level_flow/continue_level.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

void MainMenu::describe(Describe<MainMenu>& d) {
    d.message("startGame", &MainMenu::startGame)
        .message("Privacy_policy", &MainMenu::Privacy_policy)
        .message("Quit", &MainMenu::Quit);
}

void MainMenu::onStart() {
    time().setTimeScale(0);
}

void MainMenu::startGame() {
    ContinueChoice choice = continueLevel(engine());
    // A stored level that names no scene is only logged; `choice.level` already holds the level to
    // open instead.
    if (choice.storedMissing)
        Log::warning("maxOpenedLevel " + std::to_string(choice.stored) + " names no level; opening level" +
                     std::to_string(choice.level));
    int level = choice.level;
    time().setTimeScale(1);
    // Level 3 gives the scene name "level3".
    std::string scene = "level" + std::to_string(level);
    Log::info(scene);
    engine().loadScene(scene);
}

void MainMenu::Privacy_policy() {
    Log::info("PrivacePolicy");
    engine().loadScene("PrivacePolicy");
}

void MainMenu::Quit() {
    engine().quit();
}

}  // namespace ta
