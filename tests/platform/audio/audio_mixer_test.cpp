/*
 * Checks how audio sources and the mixer work together, mostly without a device: a null output is
 * installed, and samples are pulled by calling mix directly. Sources start looped clips or
 * one-shots as voices, mix sums them and moves them on, and stepping the engine moves them on as
 * well when nobody listens. Clips of constant or rising samples make the sums and positions
 * predictable. The last tests cover opening a real device in the background and the headless
 * mixer, judged by what they log.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "support/fixture.h"

namespace ta {
namespace {

/// A clip of `count` samples all at `level`, so that mixed sums can be checked exactly.
AudioClip flatClip(size_t count, float level) {
    AudioClip clip;
    clip.samples.assign(count, level);
    return clip;
}

// Gives each test an engine with a silent mixer and one speaker. The mixer belongs to the engine
// and the source to the scene, so the raw pointers are good only as long as the fixture `f`. The
// two clips are declared before `f` and therefore destroyed after it.
class Mixer : public ::testing::Test {
protected:
    Mixer() {
        registerAudioTypes();
        mixer = &f.engine().addService(std::make_unique<AudioMixer>(f.engine(), makeNullAudioOutput()));
        source = &f.scene().create("Speaker").add<AudioSource>();
    }
    std::vector<float> pull(size_t count) {
        // The fill value is far from anything the clips add up to, so a sample that mix fails to
        // overwrite stands out.
        std::vector<float> out(count, -9.0f);
        mixer->mix(out);
        return out;
    }
    AudioClip quarter = flatClip(100, 0.25f), half = flatClip(50, 0.5f);
    test::Fixture f;
    AudioMixer* mixer;
    AudioSource* source;
};

TEST_F(Mixer, OneShotsOverlapAndEachEndsAfterItsOwnLength) {
    source->playOneShot(quarter);
    source->playOneShot(quarter);
    // The sum is 0.25 + 0.25 + 0.5 * 0.5 = 0.75 for the 50 samples of `half`, then 0.5 from the
    // other two.
    source->playOneShot(half, 0.5f);
    EXPECT_EQ(source->voiceCount(), 3);
    std::vector<float> mixed = pull(60);
    EXPECT_FLOAT_EQ(mixed[0], 0.75f);
    EXPECT_FLOAT_EQ(mixed[49], 0.75f);
    EXPECT_FLOAT_EQ(mixed[50], 0.5f);
    EXPECT_EQ(source->voiceCount(), 2);
    // The two longer shots have 100 - 60 = 40 samples left, so index 39 is their last.
    mixed = pull(60);
    EXPECT_FLOAT_EQ(mixed[39], 0.5f);
    EXPECT_FLOAT_EQ(mixed[40], 0.0f);
    EXPECT_EQ(source->voiceCount(), 0);
}

TEST_F(Mixer, VolumeScalesEveryVoiceAsItSounds) {
    AudioClip loop = flatClip(10, 0.2f);
    source->clip = &loop;
    source->loop = true;
    source->play();
    source->playOneShot(half, 0.8f);  // 0.4 at full volume
    struct Case {
        float volume, expected;
    };
    // At full volume the sum is 0.2 + 0.4 = 0.6. The volume changes while both voices sound, so it
    // has to act at mixing time and not only at the start, and 2 gives no more than 1 does.
    for (Case c : {Case{1, 0.6f}, Case{0.5f, 0.3f}, Case{0, 0}, Case{2, 0.6f}}) {
        source->volume = c.volume;
        EXPECT_NEAR(pull(1)[0], c.expected, 1e-6f) << "volume " << c.volume;
    }
}

TEST_F(Mixer, GlobalPauseSilencesTheMixAndHoldsEveryVoiceWhereItWas) {
    source->playOneShot(quarter);
    pull(30);
    mixer->setPaused(true);
    // Far more than the 70 samples left in the clip, so a voice that moved on during the pause
    // would have ended.
    std::vector<float> paused = pull(500);
    EXPECT_EQ(paused, std::vector<float>(500, 0.0f));
    EXPECT_EQ(source->voiceCount(), 1);
    mixer->setPaused(false);
    std::vector<float> resumed = pull(80);
    EXPECT_FLOAT_EQ(resumed[69], 0.25f);
    EXPECT_FLOAT_EQ(resumed[70], 0.0f);
}

TEST_F(Mixer, DumpSeesAClipTakenAwayWhileSoundIsPaused) {
    source->clip = &quarter;
    source->play();
    mixer->setPaused(true);
    // A paused mix moves no voice on, so the dump can't depend on mixing to notice that the clip
    // is gone.
    source->clip = nullptr;
    f.step();
    EXPECT_EQ(dumpFields(*source)["_playing"], false);
}

TEST_F(Mixer, ClipThatDoesNotLoopStopsOnceItsLengthHasPassedInRealTimeEvenWhenTheGameIsFrozen) {
    // Half a second is 30 frames at 60 per second: after 29 the clip must still play, and the 30th
    // ends it. With the time scale at 0, game time can't be what moves it on.
    AudioClip halfSecond = flatClip(kAudioSampleRate / 2, 0.1f);
    source->clip = &halfSecond;
    source->play();
    f.engine().time().setTimeScale(0);
    f.step(29);
    EXPECT_TRUE(source->isPlaying());
    f.step(1);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    // Two seconds, enough for four rounds of the clip.
    f.step(120);
    EXPECT_TRUE(source->isPlaying());
}

TEST(MixerOutput, FramesThatNobodyHearsMoveEveryVoiceOnAsFarAsMixedOnes) {
    // Samples that tell their own place, so that the next one mixed shows where a voice is.
    auto ramp = [](size_t count) {
        AudioClip clip;
        // Counting from 1 keeps the first sample apart from silence, and dividing by a power of
        // two keeps the values exact, so the results can be compared with plain equality.
        for (size_t i = 0; i < count; ++i) clip.samples.push_back(static_cast<float>(i + 1) / 4096);
        return clip;
    };
    // A frame is 735 samples at 44100 Hz. The loop wraps in each run: after one frame it stands at
    // 735 - 7 * 100 = 35. The song and the shot outlast one frame but not two (1470), so the runs
    // cover both sides of their end.
    AudioClip loop = ramp(100), song = ramp(1000), shot = ramp(800);
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> start;
    };
    const Case cases[] = {
        {"a looped clip wraps round", [&](AudioSource& s) { s.clip = &loop, s.loop = true, s.play(); }},
        {"a clip ends", [&](AudioSource& s) { s.clip = &song, s.play(); }},
        {"a one-shot over a loop", [&](AudioSource& s) { s.clip = &loop, s.loop = true, s.play(), s.playOneShot(shot, 0.5f); }},
    };
    for (const Case& c : cases)
        for (int frames = 1; frames <= 3; ++frames) {
            SCOPED_TRACE(std::string(c.name) + ", frames " + std::to_string(frames));
            registerAudioTypes();
            // Unheard: the frames move the voices on over the null output.
            test::Fixture unheard;
            AudioMixer& quiet = unheard.engine().addService(std::make_unique<AudioMixer>(unheard.engine(), makeNullAudioOutput()));
            AudioSource& a = unheard.scene().create("Speaker").add<AudioSource>();
            c.start(a);
            unheard.step(frames);
            // Heard: the same samples pulled through the mix.
            test::Fixture heard;
            AudioMixer& loud = heard.engine().addService(std::make_unique<AudioMixer>(heard.engine(), makeNullAudioOutput()));
            AudioSource& b = heard.scene().create("Speaker").add<AudioSource>();
            c.start(b);
            // As many samples as the stepped frames last, so both sources should now stand at the
            // same place.
            std::vector<float> pulled(static_cast<size_t>(kAudioSampleRate / 60 * frames));
            loud.mix(pulled);

            EXPECT_EQ(a.isPlaying(), b.isPlaying());
            EXPECT_EQ(a.voiceCount(), b.voiceCount());
            // The samples that follow reveal the position: equal values mean equal places, and a
            // voice that has ended adds nothing on either side.
            std::vector<float> next(2), expected(2);
            quiet.mix(next);
            loud.mix(expected);
            EXPECT_EQ(next, expected);
        }
}

TEST_F(Mixer, ChangingTheClipStopsTheCurrentOneButNotTheOneShots) {
    AudioClip other = flatClip(100, 0.125f);
    source->clip = &quarter;
    source->play();
    source->playOneShot(half);
    source->clip = &other;
    // Assigning another clip is enough to stop the old one, and the new one waits for play. The
    // 0.5 mixed below is the one-shot alone.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 1);
    EXPECT_FLOAT_EQ(pull(1)[0], 0.5f);
    source->clip = nullptr;
    // With no clip set, play leaves the source stopped.
    source->play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Mixer, InactiveSourceFallsSilentAndPlaysOnAwakeWhenShownAgain) {
    source->clip = &quarter;
    source->playOnAwake = true;
    source->playOneShot(half);
    // Hiding the object drops the one-shot for good. Once shown again only the clip sounds, which
    // gives 0.25 and not 0.75.
    source->object().setActive(false);
    EXPECT_EQ(source->voiceCount(), 0);
    EXPECT_FLOAT_EQ(pull(1)[0], 0.0f);
    source->object().setActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(pull(1)[0], 0.25f);
}

TEST_F(Mixer, SpeakersThatComeAndGoAreEachMixedOnceForAsLongAsTheyAreActive) {
    // Levels of distinct powers of two, so that each sum names the speakers it holds.
    std::vector<AudioClip> clips;
    // In 64ths the speakers weigh 1, 2, 4 and 8, so a sum of 10 can only be the second and the
    // fourth. A speaker mixed twice or left out gives a different sum.
    for (float level : {1.0f, 2.0f, 4.0f, 8.0f}) clips.push_back(flatClip(10, level / 64));
    std::vector<SceneObject*> speakers;
    for (AudioClip& clip : clips) {
        SceneObject& o = f.scene().create("Speaker");
        auto& s = o.add<AudioSource>();
        s.clip = &clip;
        s.loop = true;
        s.playOnAwake = true;  // shown again, it plays from the start
        s.play();
        speakers.push_back(&o);
    }
    // The index and the flag are captured by value because the returned function runs after this
    // call has ended.
    auto show = [&](int i, bool on) { return [&, i, on] { speakers[i]->setActive(on); }; };
    struct Step {
        const char* what;
        std::function<void()> act;
        float mixed;  // in 64ths
    };
    // Each step builds on the state left by the one before, so their order matters. A removed
    // speaker's pointer dangles and isn't used by later steps. The frame stepped after destroy
    // carries out the removal.
    std::vector<Step> steps = {
        {"all four", [] {}, 15},
        {"first hidden", show(0, false), 14},
        {"second hidden", show(1, false), 12},
        {"third hidden", show(2, false), 8},
        {"second back", show(1, true), 10},
        {"first back", show(0, true), 11},
        {"fourth hidden", show(3, false), 3},
        {"fourth removed while hidden", [&] { f.scene().destroy(*speakers[3]); f.step(); }, 3},
        {"first removed", [&] { f.scene().destroy(*speakers[0]); f.step(); }, 2},
        {"third back", show(2, true), 6},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_FLOAT_EQ(pull(1)[0], step.mixed / 64) << step.what;
    }
}

TEST_F(Mixer, SceneFileSourcePlaysAGeneratedSoundOnAwake) {
    f.load(R"({"objects": [{"name": "Tank", "components": [
        {"type": "AudioSource", "clip": "sounds/engine.wav", "loop": true, "volume": 0.1, "playOnAwake": true}]}]})");
    auto* tank = f.object("Tank").get<AudioSource>();
    ASSERT_TRUE(tank->clip);
    EXPECT_EQ(tank->clip->assetName(), "sounds/engine.wav");
    // A second and a half. The loop flag keeps the source playing however short the sound is.
    f.step(90);
    EXPECT_TRUE(tank->isPlaying());
    Json dump = dumpFields(*tank);
    EXPECT_EQ(dump["clip"], "sounds/engine.wav");
    EXPECT_EQ(dump["_playing"], true);
    EXPECT_EQ(dump["_voices"], 1);
}

}  // namespace
}  // namespace ta

namespace ta {
namespace {

/// Lines of the log that begin with `start`.
int linesStarting(const LogCapture& log, const std::string& start) {
    // Searching backwards from position 0 can match only at the very start of the line, which
    // makes rfind a prefix test.
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const LogLine& l) { return l.text.rfind(start, 0) == 0; }));
}

TEST(MixerDevice, TheDeviceIsOpenedOnlyWhenAskedAndWaitedForWhenClosing) {
    // A driver that does not exist: opening fails at once, and says so.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may overwrite or free what getenv pointed to. Afterwards
    // `before` serves only to tell whether the variable was set.
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // This scope ends the engine and its mixer before the environment is put back, so the
        // device is never looked for under the restored driver name.
        test::Fixture f;
        auto mixer = AudioMixer::create(f.engine(), false);
        AudioMixer& m = f.engine().addService(std::move(mixer));
        f.step(3);  // frames before the device is asked for mix silently
        EXPECT_EQ(linesStarting(f.log(), "no sound device"), 0);
        m.openDeviceInBackground();
        m.openDeviceInBackground();  // once is enough
        // The device is opened in the background, so its failure can be counted on only after this
        // wait.
        m.waitForDevice();
        EXPECT_EQ(linesStarting(f.log(), "no sound device"), 1);
        f.step(2);
        m.waitForDevice();
        EXPECT_EQ(linesStarting(f.log(), "no sound device"), 1);
    }
    if (before)
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerDevice, AHeadlessMixerNeverOpensADevice) {
    test::Fixture f;
    // The flag asks for a headless mixer: requests to open or wait for a device then have no
    // effect, and the log has one line about the headless run.
    AudioMixer& m = f.engine().addService(AudioMixer::create(f.engine(), true));
    m.openDeviceInBackground();
    m.waitForDevice();
    EXPECT_EQ(linesStarting(f.log(), "no sound device"), 0);
    EXPECT_EQ(linesStarting(f.log(), "headless run"), 1);
}

}  // namespace
}  // namespace ta
