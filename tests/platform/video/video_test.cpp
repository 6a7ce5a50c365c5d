/*
 * Checks the video decoder on its own and then the player component that shows a clip in a
 * texture. The decoder tests read generated clips frame by frame and compare pixels, and offer it
 * files it must refuse. The player tests step a game at 60 frames a second and look at the
 * player's state, its count of shown frames, the target texture and the log. Each clip has a sky
 * of its own colour, so one pixel tells which clip is on screen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/video/video_decoder.h"
#include "platform/video/video_player.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

struct Rgb {
    int r, g, b;
};

/// The sky of each generated clip, which ta_make_clips paints in its language's colour.
struct ClipSky {
    const char* file;
    Rgb sky;
} const kClips[] = {{"videos/howto_en.mp4", {40, 70, 160}},
                    {"videos/howto_ru.mp4", {170, 40, 50}},
                    {"videos/howto_kk.mp4", {0, 150, 170}}};

// Pixels are rows of four bytes, red, green, blue and alpha, without padding between rows. At a
// width of 256, point (8, 136) starts at byte (136 × 256 + 8) × 4 = 139296. The index is not
// checked, so the point must lie inside the picture.
void expectColour(const std::vector<uint8_t>& pixels, int width, int x, int y, Rgb expected) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    // The encoder loses a little colour; the skies lie far further apart than that.
    EXPECT_NEAR(p[0], expected.r, 12) << x << "," << y;
    EXPECT_NEAR(p[1], expected.g, 12) << x << "," << y;
    EXPECT_NEAR(p[2], expected.b, 12) << x << "," << y;
    EXPECT_EQ(p[3], 255);
}

std::filesystem::path built(const std::string& name) {
    return std::filesystem::path(TA_BUILD_ASSETS) / name;
}

TEST(VideoDecoder, DecodedFramesOfTheGeneratedClipsShowTheirColours) {
    for (const ClipSky& clip : kClips) {
        SCOPED_TRACE(clip.file);
        VideoDecoder decoder(built(clip.file));
        EXPECT_EQ(decoder.width(), 256);
        EXPECT_EQ(decoder.height(), 144);
        EXPECT_NEAR(decoder.length(), 12.0, 0.1);  // four scenes of three seconds
        VideoFrame frame;
        int frames = 0;
        // Below zero, so that the first frame, at time 0, also counts as later than the last.
        double last = -1;
        while (decoder.next(frame)) {
            EXPECT_GT(frame.time, last);
            last = frame.time;
            // The sixth frame, at about 5/12 of a second, lies well within the first scene. Its
            // lower sample has the same colour in all the clips; only the sky differs.
            if (frames++ == 5) {
                expectColour(frame.pixels, frame.width, 8, 8, clip.sky);
                expectColour(frame.pixels, frame.width, 8, 136, {196, 176, 120});
            }
        }
        // 12 seconds at 12 frames a second.
        EXPECT_EQ(frames, 144);
        // The loop ended because the decoder ran out of frames, so this also shows that rewinding
        // works from the very end.
        decoder.rewind();
        ASSERT_TRUE(decoder.next(frame));
        EXPECT_NEAR(frame.time, 0.0, 1e-6);
    }
}

// Has no `playOnAwake`, and the tests using it never call `play()`: the clip starts by itself.
// They load the same target texture by name to see what was drawn.
const char* kPlayerScene = R"({"objects": [{"name": "Screen", "components": [
  {"type": "VideoPlayer", "clip": "videos/howto_ru.mp4", "targetTexture": "textures/test_video_screen.json"}]}]})";

TEST(VideoDecoder, OnlyAnMp4MatroskaOrWebmFileIsOpenedAndNothingItNames) {
    TempDir dir;
    // Each would have the library open another file or an address if it read files by name.
    const std::pair<const char*, const char*> files[] = {
        {"words.mp4", "this is not a video at all, only some words"},
        {"playlist.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:8765/x.ts\n#EXT-X-ENDLIST\n"},
        {"script.mp4", "ffconcat version 1.0\nfile /etc/hostname\n"},
    };
    for (auto& [name, text] : files) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the decoder opens the file.
        std::ofstream(dir.path() / name) << text;
        try {
            VideoDecoder decoder(dir.path() / name);
            // Records the failure without leaving the loop, so the remaining files are still
            // tried.
            ADD_FAILURE() << name << " was opened";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can only match at the start, so the message has
            // to begin with the file's full path.
            EXPECT_EQ(std::string(e.what()).rfind((dir.path() / name).string() + ": cannot open the video", 0), 0u)
                << e.what();
        }
    }
    // Must succeed before the next check: without the pipe, the decoder would throw for a missing
    // file and the test would prove nothing.
    ASSERT_EQ(mkfifo((dir.path() / "fifo.mp4").c_str(), 0600), 0);
    EXPECT_THROW(VideoDecoder(dir.path() / "fifo.mp4"), std::runtime_error);  // at once, without waiting for a writer
}

TEST(VideoPlayer, PlaysIntoItsTextureOnRealTimeAndStopsAtTheEnd) {
    GameFixture game;
    game.load(kPlayerScene);
    game.engine().time().setTimeScale(0);  // the menu's frozen game time does not hold a video back
    auto* player = game.object("Screen").get<VideoPlayer>();
    game.step(30);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5, 1e-3);
    EXPECT_EQ(player->framesShown(), 7);  // 12 frames a second: at 0, 1/12, ..., 6/12
    const Texture& screen = game.engine().assets().load<Texture>("textures/test_video_screen.json");
    expectColour(screen.pixels, screen.width, 8, 8, {170, 40, 50});
    // With the half second already played this passes the clip's 12 seconds. The count of 144 then
    // shows that no frame was skipped or counted twice.
    game.run(12);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->framesShown(), 144);
}

TEST(VideoPlayer, ALoopingVideoStartsAgainAndAnotherSourceIsTakenUpWhilePlaying) {
    GameFixture game;
    game.load(kPlayerScene);
    auto* player = game.object("Screen").get<VideoPlayer>();
    player->isLooping = true;
    // Two full passes of 12 seconds and 3 seconds of a third, about 324 frames; the bound of 300
    // is more than two passes can give.
    game.run(27);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GT(player->framesShown(), 300) << "past the clip's 144 frames: it started again";
    // Source and url are both set before the next frame, and `play()` is not called: the running
    // player has to notice the change itself.
    player->source = VideoSource::Url;
    player->url = "videos/howto_kk.mp4";
    game.step(2);
    EXPECT_TRUE(player->isPlaying());
    // Two frames into the new clip is about 0.03 s; the old one stood near 3 s, so the time must
    // have started over.
    EXPECT_LT(player->time(), 0.1);
    const Texture& screen = game.engine().assets().load<Texture>("textures/test_video_screen.json");
    expectColour(screen.pixels, screen.width, 8, 8, {0, 150, 170});
}

TEST(VideoPlayer, AVideoThatCannotBePlayedIsLoggedAndLeavesThePlayerStopped) {
    TempDir dir;
    // This file really exists, so the cases that name it fail because of the absolute name and not
    // because nothing is there.
    std::ofstream(dir.path() / "broken.mp4") << "this is not a video at all, only some words";
    struct Case {
        std::string url;
        std::string logged;
    } cases[] = {
        {"videos/missing.mp4", "asset 'videos/missing.mp4' not found"},
        {"file:videos/missing.mp4", "asset 'videos/missing.mp4' not found"},
        // A "file:" url names an asset too; nothing outside the assets is played.
        {"file:" + (dir.path() / "broken.mp4").string(), "absolute names are not allowed"},
        {"file://" + (dir.path() / "broken.mp4").string(), "absolute names are not allowed"},
        {"file:http://127.0.0.1:8765/x.mp4", "only files of the assets are played, nothing is fetched"},
        {"file:concat:a.mp4|b.mp4", "only files of the assets are played"},
        {"file:pipe:0", "only files of the assets are played"},
        {"https://example.com/clip.mp4", "only files of the assets are played"},
        {"../secrets/clip.mp4", "'..' may not leave the assets folder"},
        {"/etc/clip.mp4", "absolute names are not allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new game for each case keeps the log to that case's own lines.
        GameFixture game;
        // Without `playOnAwake` off, the player could start before the test has given it a url.
        game.load(
            R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer", "playOnAwake": false}]}]})");
        auto* player = game.object("Screen").get<VideoPlayer>();
        player->source = VideoSource::Url;
        player->url = c.url;
        player->play();
        game.step(3);
        EXPECT_FALSE(player->isPlaying());
        // Stops here on an empty log, since the failure message below reads its last line.
        ASSERT_EQ(game.log().lines().empty(), false);
        bool found = false;
        for (const LogLine& line : game.log().lines())
            if (line.level == LogLevel::Error && line.text.find("VideoPlayer on 'Screen': ") == 0 &&
                line.text.find(c.logged) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << game.log().lines().back().text;
    }
}

// The player starts by itself but has neither clip nor url. That counts as nothing to do rather
// than as a failure, so lines below the Error level are allowed.
TEST(VideoPlayer, NothingToPlayLeavesItQuietlyStopped) {
    GameFixture game;
    game.load(R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer"}]}]})");
    game.step(2);
    EXPECT_FALSE(game.object("Screen").get<VideoPlayer>()->isPlaying());
    for (const LogLine& line : game.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace ta::test
