/*
 * Checks how pointer, key, pad and axis events become the state that a frame sees. Events are fed
 * in between frames, and beginFrame latches them for the queries that follow. Pointer presses and
 * releases that pile up are spread over several frames so that none is lost, whereas a key shows
 * its press at once and keeps only its latest held state.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ta {
namespace {

// The answers expected in one frame from pointerWentDown, pointerHeld and pointerCameUp, in that
// order.
struct Latched {
    bool down, held, up;
};

TEST(Input, PointerStatesAreLatchedOncePerFrameWithOneEdgeAFrame) {
    struct Case {
        const char* what;
        std::function<void(Input&)> between;
        std::vector<Latched> frames;  // then a frame without edges
    };
    const Vec2 at(10, 20);
    // A click that fits between two frames is played back over three: down and held, held alone,
    // then up. Two such clicks take six frames, since the second press waits until the first
    // release has been shown. If the pointer is already held, a release and a new press take two
    // frames, up and then down.
    const Case cases[] = {
        {"a press", [&](Input& in) { in.pressPointer(at); }, {{true, true, false}}},
        {"a press and its release before one frame",
         [&](Input& in) {
             in.pressPointer(at);
             in.releasePointer(at);
         },
         {{true, true, false}, {false, true, false}, {false, false, true}}},
        {"a release and a new press before one frame",
         [&](Input& in) {
             in.pressPointer(at);
             // This frame uses up the first press, so the expected frames begin with the release.
             in.beginFrame();
             in.releasePointer(at);
             in.pressPointer(at);
         },
         {{false, false, true}, {true, true, false}}},
        {"two quick clicks",
         [&](Input& in) {
             for (int i = 0; i < 2; ++i) {
                 in.pressPointer(at);
                 in.releasePointer(at);
             }
         },
         {{true, true, false},
          {false, true, false},
          {false, false, true},
          {true, true, false},
          {false, true, false},
          {false, false, true}}},
        {"nothing", [](Input&) {}, {{false, false, false}}},
    };
    for (const Case& c : cases) {
        Input in;
        c.between(in);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            in.beginFrame();
            EXPECT_EQ(in.pointerWentDown(), c.frames[i].down) << c.what << ", frame " << i;
            EXPECT_EQ(in.pointerHeld(), c.frames[i].held) << c.what << ", frame " << i;
            EXPECT_EQ(in.pointerCameUp(), c.frames[i].up) << c.what << ", frame " << i;
        }
        // One frame more than the table lists: an event still waiting in the queue would show up
        // here as an edge.
        in.beginFrame();
        EXPECT_FALSE(in.pointerWentDown() || in.pointerCameUp()) << c.what << ": edges last one frame";
    }
}

TEST(Input, AQuickClickShowsWhereItPressedAndWhereItReleasedWithItsTouches) {
    Input in;
    in.pressPointer({1, 2});
    in.setTouchCount(1);
    in.movePointer({3, 4});
    in.releasePointer({5, 6});
    in.setTouchCount(0);
    in.beginFrame();
    // The move came before the release, so the press frame already shows (3, 4) and not the (1, 2)
    // where the press landed. The touch count is also the one from before the release, although it
    // was set to 0 before this frame began.
    EXPECT_EQ(in.pointerPosition(), Vec2(3, 4));
    EXPECT_EQ(in.touchCount(), 1);
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), Vec2(3, 4)) << "held where it was before the release";
    in.beginFrame();
    EXPECT_TRUE(in.pointerCameUp());
    // The release position and the touch count of 0 appear together with the release itself, two
    // frames after the press.
    EXPECT_EQ(in.pointerPosition(), Vec2(5, 6));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, HeldPointerStaysHeldAndFollowsMovesUntilReleased) {
    Input in;
    in.pressPointer({1, 1});
    in.beginFrame();
    in.movePointer({5, 6});
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerWentDown());
    EXPECT_EQ(in.pointerPosition(), Vec2(5, 6));
    in.releasePointer({7, 8});
    // The press was shown two frames ago, so the release appears at once, without the extra held
    // frame that a quick click gets.
    in.beginFrame();
    EXPECT_TRUE(in.pointerCameUp());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), Vec2(7, 8));
}

TEST(Input, KeysAndPadButtonsShowTheFrameTheyWentDownAndStayHeldUntilTheyComeUp) {
    struct Case {
        const char* what;
        std::function<void(Input&)> between;
        bool wentDown, held;
    };
    // Unlike the pointer, a key pressed and let go between two frames is not spread out: the same
    // frame says that it went down and that it is not held.
    const Case cases[] = {
        {"a press", [](Input& in) { in.setKey("Escape", true); }, true, true},
        {"a press and its release in one frame",
         [](Input& in) {
             in.setKey("Escape", true);
             in.setKey("Escape", false);
         },
         true, false},
        {"a second press while held",
         [](Input& in) {
             in.setKey("Escape", true);
             // Latches the first press, so that the second one meets a key that is already held
             // and must not count as new.
             in.beginFrame();
             in.setKey("Escape", true);
         },
         false, true},
    };
    for (const Case& c : cases) {
        Input in;
        c.between(in);
        in.beginFrame();
        EXPECT_EQ(in.keyWentDown("Escape"), c.wentDown) << c.what;
        EXPECT_EQ(in.keyHeld("Escape"), c.held) << c.what;
        EXPECT_FALSE(in.padHeld("Escape")) << "keys and pad buttons are apart";
        in.beginFrame();
        EXPECT_FALSE(in.keyWentDown("Escape")) << c.what << ": the next frame";
    }
}

TEST(Input, TheLastDeviceIsWhatThePlayerLastPressedOrPushed) {
    struct Case {
        const char* what;
        std::function<void(Input&)> feed;
        Input::Device device;
    };
    // A push of 0.9 to either side of zero would be a choice of device, while a drift of 0.1 is
    // not, so the threshold lies between them. The second argument of pressPointer marks a press
    // that a key made, which must leave the keyboard as the last device.
    const Case cases[] = {
        {"a key", [](Input& in) { in.setKey("Up", true); }, Input::Device::Keyboard},
        {"a pad button", [](Input& in) { in.setPadButton("a", true); }, Input::Device::Pad},
        {"a stick pushed", [](Input& in) { in.setPadAxis("leftx", -0.9f); }, Input::Device::Pad},
        {"a resting stick's drift", [](Input& in) { in.setPadAxis("leftx", 0.1f); }, Input::Device::Keyboard},
        {"the mouse", [](Input& in) { in.pressPointer({1, 1}); }, Input::Device::Pointer},
        {"a press that a key made", [](Input& in) { in.pressPointer({1, 1}, true); }, Input::Device::Keyboard},
    };
    for (const Case& c : cases) {
        Input in;
        // Each case starts from the keyboard, so an event that is rightly ignored leaves Keyboard
        // as the answer.
        in.setKey("Space", true);
        in.beginFrame();
        c.feed(in);
        in.beginFrame();
        EXPECT_EQ(in.lastDevice(), c.device) << c.what;
    }
    Input in;
    in.setPadAxis("righttrigger", 3);
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.padAxis("righttrigger"), 1) << "axes stay within -1 and 1";
}

}  // namespace
}  // namespace ta
