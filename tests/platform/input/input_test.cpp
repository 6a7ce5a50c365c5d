#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>

namespace ta {
namespace {

struct Latched {
    bool down, held, up;
};

TEST(Input, PointerStatesAreLatchedOncePerFrame) {
    struct Case {
        const char* what;
        std::function<void(Input&)> between;
        Latched expected;
    };
    const Vec2 at(10, 20);
    const Case cases[] = {
        {"a press", [&](Input& in) { in.pressPointer(at); }, {true, true, false}},
        {"a press and its release before one frame",
         [&](Input& in) {
             in.pressPointer(at);
             in.releasePointer(at);
         },
         {true, true, true}},
        {"nothing", [](Input&) {}, {false, false, false}},
    };
    for (const Case& c : cases) {
        Input in;
        c.between(in);
        in.beginFrame();
        EXPECT_EQ(in.pointerWentDown(), c.expected.down) << c.what;
        EXPECT_EQ(in.pointerHeld(), c.expected.held) << c.what;
        EXPECT_EQ(in.pointerCameUp(), c.expected.up) << c.what;
        in.beginFrame();
        EXPECT_FALSE(in.pointerWentDown() || in.pointerCameUp()) << c.what << ": edges last one frame";
    }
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
    in.beginFrame();
    EXPECT_TRUE(in.pointerCameUp());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), Vec2(7, 8));
}

}  // namespace
}  // namespace ta
