/*
 * Checks how the Manager's sound cues, started by name as sequences, turn into voices on its audio
 * source. A cue needs a frame in which game time moves, so tests that expect sound call f.start()
 * to leave the start panel and then step. The last test covers the lifetime of the Manager itself
 * across a scene change.
 */
#include "level_flow/manager.h"

#include "level_test_support.h"

namespace ta::test {
namespace {

class SoundCues : public LevelTest {};

TEST_F(SoundCues, EachCuePlaysOnceOverTheManagersSourceAtItsVolume) {
    struct Case {
        const char* cue;
        float volume;
    };
    for (Case c : {Case{"SoundChavk", 0.2f}, Case{"SoundWin", 0.5f}, Case{"SoundLose", 0.5f}, Case{"SoundSpell", 0.3f}}) {
        SCOPED_TRACE(c.cue);
        open("level1");
        f.start();
        AudioSource& audio = *Manager::Instance->audio;
        EXPECT_EQ(audio.object().get<Manager>(), Manager::Instance.get());
        ASSERT_TRUE(Manager::Instance->startSequence(c.cue));
        EXPECT_EQ(audio.voiceCount(), 0) << "a cue waits for game time to move";
        f.step();
        EXPECT_EQ(audio.voiceCount(), 1);
        EXPECT_FLOAT_EQ(audio.volume, c.volume);
        // The voice plays while the source's own clip slot stays empty, so a cue does not occupy
        // or replace that clip.
        EXPECT_FALSE(audio.clip);
        EXPECT_EQ(Manager::Instance->runningSequences(c.cue), 0);
    }
}

TEST_F(SoundCues, ACueAskedForWhileFrozenSoundsOnlyWhenTimeRuns) {
    open("level1");  // frozen behind the start panel
    Manager::Instance->startSequence("SoundWin");
    // Thirty frames pass without sound, yet the request is kept and not dropped.
    f.step(30);
    EXPECT_EQ(Manager::Instance->audio->voiceCount(), 0);
    f.start();
    f.step();
    EXPECT_EQ(Manager::Instance->audio->voiceCount(), 1);
}

TEST_F(SoundCues, TwoRequestsInOneFramePlayOverlapped) {
    open("level1");
    f.start();
    Manager::Instance->startSequence("SoundSpell");
    Manager::Instance->startSequence("SoundSpell");
    f.step();
    EXPECT_EQ(Manager::Instance->audio->voiceCount(), 2);
}

TEST_F(SoundCues, EachLevelBringsItsOwnManager) {
    open("level1");
    Ref<Manager> first = Manager::Instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object().name(), "Manager");
    f.loadScene("level2");
    // The reference turns false once its Manager has gone with the old scene.
    EXPECT_FALSE(first);
    ASSERT_TRUE(Manager::Instance);
    EXPECT_EQ(&Manager::Instance->scene(), &f.scene());
}

}  // namespace
}  // namespace ta::test
