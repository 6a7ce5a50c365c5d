/*
 * Checks which values the game stores, which defaults apply when nothing is stored, and what
 * survives a restart or a change of level. Preferences are kept in a file and come back after
 * f.restart(). The player record is loaded from an asset and shared by the levels, so changes to
 * it last from one level to the next without being saved.
 */
#include "level_flow/progress_keys.h"

#include "level_flow/scriptable_object_player_data.h"
#include "level_test_support.h"
#include "platform/render/camera.h"
#include "platform/ui/controls.h"

namespace ta::test {
namespace {

class ProgressKeys : public LevelTest {};

TEST_F(ProgressKeys, AFreshStoreGivesTheFirstLevelItsDefaults) {
    open("level1");
    EXPECT_FLOAT_EQ(controller().zoom, 26.0f);
    EXPECT_EQ(controller().maxOpenedLevel, 1);
    EXPECT_TRUE(soundToggle().isOn());
    EXPECT_FALSE(mixer().paused());
    // The set-up writes these keys itself, and the fallback of -1 would expose a missing one.
    for (const char* key : {progress::kLevelHealth, progress::kLevelFiring, progress::kLevelSpeed}) EXPECT_EQ(prefs().getInt(key, -1), 1) << key;
    EXPECT_EQ(prefs().getInt(progress::kCurrentLevel, -1), 1);
    EXPECT_EQ(prefs().getInt(progress::kMaxLevels, -1), 4);
    // Nothing the player has not done is stored.
    EXPECT_FALSE(prefs().hasKey(progress::kZoom));
    EXPECT_FALSE(prefs().hasKey(progress::kSoundFX));
    EXPECT_FALSE(prefs().hasKey(progress::kMaxOpenedLevel));

    f.start();
    f.run(3);
    EXPECT_NEAR(Camera::main(f.scene())->fieldOfView, 26.0f, 0.01f);
}

TEST(SaveNotice, TheShippedLevelTellsThePlayerWhenProgressCannotBeSaved) {
    // The shared fixture uses the test game's assets, so this test builds its own over the shipped
    // ones.
    GameFixture f({TA_SOURCE_ASSETS, TA_BUILD_ASSETS});
    f.loadScene("level1");
    f.step(2);
    EXPECT_FALSE(f.named("SaveFailedNotice").activeSelf());
    // A preferences file the game cannot read is never written: what the player does now is lost.
    const std::filesystem::path file = f.engine().prefs().file();
    std::filesystem::remove(file);
    // A directory under the file's name can't be read as a file, whatever rights the user running
    // the test has.
    std::filesystem::create_directory(file);
    // The preferences are read when the program starts, so the broken file shows only after a
    // restart.
    f.restart();
    f.loadScene("level1");
    f.step(2);
    ASSERT_TRUE(f.named("SaveFailedNotice").activeInHierarchy());
    EXPECT_EQ(f.named("SaveFailedNoticeText").get<Text>()->text, "Progress cannot be saved");
}

TEST_F(ProgressKeys, ProgressAndSettingsOutliveARestartOfTheProgram) {
    prefs().setInt(progress::kMaxOpenedLevel, 3);
    prefs().setFloat(progress::kZoom, 30.0f);
    prefs().setInt(progress::kSoundFX, 0);
    f.restart();
    open("level2");
    EXPECT_EQ(controller().maxOpenedLevel, 3);
    EXPECT_FLOAT_EQ(controller().zoom, 30.0f);
    EXPECT_FALSE(soundToggle().isOn());
}

TEST(PlayerRecord, ANewRecordHasItsDocumentedValues) {
    ScriptableObjectPlayerData record;
    EXPECT_EQ(record.Health, 999);
    EXPECT_TRUE(record.testingz);
    EXPECT_FALSE(record.isAiming);
    EXPECT_EQ(record.EnemiesLeft, 0);
}

class SharedRecord : public LevelTest {};

TEST_F(SharedRecord, EveryLevelSharesTheOneRecordLoadedFromItsAsset) {
    open("level1");
    ScriptableObjectPlayerData* first = controller().playerData.get();
    ASSERT_NE(first, nullptr);
    // The asset's 300 replaces the 999 that a new record starts with.
    EXPECT_EQ(first->Health, 300);
    first->EnemiesLeft = 7;  // changed in play, never written back
    f.loadScene("level2");
    f.step();
    // The same address means the record was not loaded again with level2, which is why the 7 is
    // still there.
    EXPECT_EQ(controller().playerData.get(), first);
    EXPECT_EQ(controller().playerData->EnemiesLeft, 7);
}

}  // namespace
}  // namespace ta::test
