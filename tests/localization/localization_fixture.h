#pragma once
#include <gtest/gtest.h>

#include "localization/language_manager.h"
#include "support/game_fixture.h"

namespace ta::test {

/// A game engine on a fresh process state of the language: no language chosen yet, no manager,
/// no subscriber, and a device that reports `LANG` (SDL reads the same variables).
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageManager::resetProcessState();
        setDeviceLanguage("en_US.UTF-8");
        game = std::make_unique<GameFixture>();
    }
    void TearDown() override {
        game.reset();
        LanguageManager::resetProcessState();
    }
    static void setDeviceLanguage(const std::string& lang) {
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang.c_str(), 1);
    }
    std::unique_ptr<GameFixture> game;
};

}  // namespace ta::test
