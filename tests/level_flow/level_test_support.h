#pragma once
// What the level flow tests share: a loaded level and quick access to its controller.
#include <gtest/gtest.h>

#include "level_flow/bg_script.h"
#include "platform/audio/audio_mixer.h"
#include "support/game_fixture.h"

namespace ta::test {

class LevelTest : public ::testing::Test {
protected:
    BG_Script& controller() { return *f.object("BG_Script").get<BG_Script>(); }
    Toggle& soundToggle() { return *f.named("SoundToggle").get<Toggle>(); }
    AudioMixer& mixer() { return *f.engine().service<AudioMixer>(); }
    PreferenceStore& prefs() { return f.engine().prefs(); }
    float timeScale() { return f.engine().time().timeScale(); }
    /// Loads a level and runs its first frame (the controller's set-up).
    void open(const std::string& level) {
        f.loadScene(level);
        f.step();
    }
    /// Opens the options panel, which freezes the level.
    void openOptions() { f.click("OptionsButton"); }

    GameFixture f{testGameAssets()};
};

}  // namespace ta::test
