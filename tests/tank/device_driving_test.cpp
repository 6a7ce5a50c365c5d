// The tank driven by a gamepad, as SDL reports it: the left stick's orders find their way around
// the wall, and a pad pulled out mid-drive leaves the game running without it.
#include <SDL.h>

#include "platform/input/sdl_input.h"
#include "tank_test_support.h"

namespace ta::test {
namespace {

class PadDriving : public TankTest {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        TankTest::SetUp();
        feed.emplace(f.input());
        int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);
        padDevice = device;
        pump();
        ASSERT_EQ(feed->padCount(), 1);
    }
    void TearDown() override {
        if (pad) unplug();
        feed.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    /// What SDL reports goes to the window's feed, as the windowed loop hands it on.
    void pump() {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) feed->handle(e, Vec2(1), Vec2(1280, 720));
    }
    void stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, y);
        pump();
    }
    void unplug() {
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(padDevice);
        pad = nullptr;
        pump();
    }
    std::optional<SdlInputFeed> feed;
    SDL_Joystick* pad = nullptr;
    int padDevice = -1;
};

TEST_F(PadDriving, TheLeftStickHeldAwayFromTheCameraTakesTheTankAroundTheWall) {
    stick(0, -32768);
    float widest = 0;
    for (int i = 0; i < 60 * 12 && tankObject().position().z < 2; ++i) {
        f.step();
        widest = std::max(widest, std::abs(tankObject().position().x));
    }
    EXPECT_GT(tankObject().position().z, 2) << "past the wall";
    EXPECT_GT(widest, 5) << "the wall was in the way";
}

TEST_F(PadDriving, APadPulledOutMidDriveLeavesTheGameRunning) {
    stick(32767, 0);
    f.run(1);
    Vec3 driving = tankObject().position();
    EXPECT_GT(driving.x, 1) << "the stick drives";
    unplug();
    EXPECT_EQ(feed->padCount(), 0);
    double before = f.engine().time().time();
    f.run(3);
    EXPECT_GT(f.engine().time().time(), before + 2.9);
    EXPECT_EQ(f.scene().name(), "level1");
    EXPECT_LT(glm::distance(tankObject().position(), driving), 4) << "no order came after the pad went";
    EXPECT_FLOAT_EQ(f.input().padAxis("leftx"), 0);
    for (const LogLine& l : f.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace ta::test
