/*
 * Checks the way from a WAV file on disk to a clip the mixer can play: channels averaged to mono,
 * the rate converted, and parse errors reported with the file's path. The first tests write their
 * own files into a temporary directory, while the last loads the game's sounds through the
 * engine's asset store and checks their length and loudness.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/wav_file.h"
#include "support/fixture.h"

namespace ta {
namespace {

void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClip, LoadingAveragesChannelsAndConvertsTheRate) {
    test::TempDir dir;
    // The encoder writes mono; its header is made stereo by hand, left 0.5 and right -0.25.
    std::vector<uint8_t> bytes = encodeWav(std::vector<float>(2000, 0.0f), 22050);
    // Two channels of two bytes make a block of 4, so the 2000 mono samples now read as 1000
    // stereo frames.
    bytes[22] = 2;  // channels
    bytes[32] = 4;  // block size
    // Samples start after the 44 header bytes, low byte first: 0x4000 is 16384 / 32768 = 0.5 and
    // 0xE000 is -8192 / 32768 = -0.25. Their average is the 0.125 expected below.
    for (size_t i = 44; i < bytes.size(); i += 4) {
        bytes[i] = 0x00, bytes[i + 1] = 0x40;      // 0.5
        bytes[i + 2] = 0x00, bytes[i + 3] = 0xE0;  // -0.25
    }
    writeFile(dir.path() / "stereo.wav", bytes);
    auto clip = loadAudioClip(dir.path() / "stereo.wav");
    EXPECT_EQ(clip->samples.size(), 2000u);  // 1000 frames at half the rate
    EXPECT_NEAR(clip->length(), 1000.0f / 22050, 1e-4f);
    for (float s : clip->samples) ASSERT_FLOAT_EQ(s, 0.125f);
}

TEST(AudioClip, BrokenFileErrorNamesTheFileAndTheByte) {
    test::TempDir dir;
    // The RIFF size of 4 covers just the word WAVE, so the file ends at byte 12, where the first
    // chunk would begin.
    writeFile(dir.path() / "broken.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    try {
        loadAudioClip(dir.path() / "broken.wav");
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir.path() / "broken.wav").string() + ": at byte 12: the file ends without a 'fmt ' chunk");
    }
}

TEST(AudioClip, EveryGameSoundIsMadeByTheBuildAndLoadsThroughTheAssetStore) {
    test::Fixture f;
    f.engine().addService(std::make_unique<AudioMixer>(f.engine(), makeNullAudioOutput()));
    const char* names[] = {"engine", "shot",   "hit",      "explosion", "win", "lose",
                           "spell",  "crunch", "skeleton", "roar",      "bang"};
    for (const char* name : names) {
        auto& clip = f.engine().assets().load<AudioClip>(std::string("sounds/") + name + ".wav");
        EXPECT_GT(clip.length(), 0.3f) << name;
        EXPECT_LT(clip.length(), 3.0f) << name;
        // The peak is taken over absolute values, so a sound whose largest swing is negative is
        // judged by it too.
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.7f) << name << " is too quiet";
        EXPECT_LE(peak, 0.95f) << name << " leaves no headroom";
    }
}

}  // namespace
}  // namespace ta
