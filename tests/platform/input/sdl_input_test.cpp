/*
 * Feeds SDL events to an SdlInputFeed and checks what the Input behind it reports. The mouse,
 * finger, key and focus tests build their events by hand and call frame() to latch them, while the
 * pad tests attach virtual joysticks and let SDL produce the events. Pointer positions come out in
 * screen pixels with the origin at the bottom left. SDL counts from the top, so the expected y
 * values are flipped.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace ta {
namespace {

// The screen size in pixels that feed() passes along, at one pixel to a unit.
const Vec2 kWindow(800, 600);

// A which of 0 stands for an ordinary mouse here; a test passes SDL_TOUCH_MOUSEID for a mouse
// event that SDL made out of a touch.
SDL_Event mouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInput : public ::testing::Test {
protected:
    void feed(const SDL_Event& e) { sdl.handle(e, Vec2(1), kWindow); }
    void frame() { input.beginFrame(); }
    Input input;
    // Declared after input because members are built in order and destroyed in reverse: the feed
    // needs an Input that exists before it and outlives it.
    SdlInputFeed sdl{input};
};

TEST_F(SdlInput, LeftButtonIsThePrimaryPointerWithTheOriginAtTheBottomLeft) {
    feed(mouseButton(true, SDL_BUTTON_LEFT, 100, 0));
    frame();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(100.5f, 599.5f));  // the top row of pixels
    EXPECT_EQ(input.touchCount(), 1);
    feed(mouseMotion(200, 599));
    frame();
    EXPECT_TRUE(input.pointerHeld());
    // The middle of the pixel is meant, so half a pixel is added before the flip: x = 200 + 0.5
    // and y = 600 - (599 + 0.5) = 0.5.
    EXPECT_EQ(input.pointerPosition(), Vec2(200.5f, 0.5f));
    feed(mouseButton(false, SDL_BUTTON_LEFT, 200, 599));
    frame();
    EXPECT_TRUE(input.pointerCameUp());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(SdlInputMapping, PointerPositionsAreScreenPixelsAtTheScreensSizeAndDensity) {
    struct Case {
        const char* what;
        Vec2 pixelsPerUnit, screen;
        SDL_Event event;
        Vec2 expected;
    };
    // For the mouse the half unit is added before scaling: on the doubled screen x = (100 + 0.5) *
    // 2 = 201 and y = 1200 - (0 + 0.5) * 2 = 1199. A finger is a fraction of the screen, so the
    // density does not enter: x = 0.25 * 1600 = 400 and y = 1200 - 0.25 * 1200 = 900.
    const Case cases[] = {
        {"the mouse, one pixel a unit",
         Vec2(1),
         Vec2(800, 600),
         mouseButton(true, SDL_BUTTON_LEFT, 100, 0),
         {100.5f, 599.5f}},
        {"the mouse after a resize",
         Vec2(1),
         Vec2(1280, 720),
         mouseButton(true, SDL_BUTTON_LEFT, 640, 360),
         {640.5f, 359.5f}},
        {"the mouse on a doubled screen",
         Vec2(2),
         Vec2(1600, 1200),
         mouseButton(true, SDL_BUTTON_LEFT, 100, 0),
         {201, 1199}},
        {"a finger on a doubled screen",
         Vec2(2),
         Vec2(1600, 1200),
         finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f),
         {400, 900}},
    };
    for (const Case& c : cases) {
        Input input;
        SdlInputFeed feed(input);
        feed.handle(c.event, c.pixelsPerUnit, c.screen);
        input.beginFrame();
        EXPECT_TRUE(input.pointerWentDown()) << c.what;
        EXPECT_EQ(input.pointerPosition(), c.expected) << c.what;
    }
}

TEST_F(SdlInput, HeldRightButtonCountsAsASecondTouchWithoutMovingThePointer) {
    feed(mouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    feed(mouseButton(true, SDL_BUTTON_RIGHT, 300, 300));
    frame();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pointerPosition(), Vec2(10.5f, 589.5f));
    // Letting go of the second button lowers the count only; the pointer belongs to the left
    // button, which is still down.
    feed(mouseButton(false, SDL_BUTTON_RIGHT, 300, 300));
    frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerCameUp());
}

TEST_F(SdlInput, FirstFingerIsThePrimaryPointerAndALaterOneOnlyCounts) {
    feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    frame();
    EXPECT_TRUE(input.pointerWentDown());
    // A quarter from the left and from the top: 0.25 * 800 = 200 and 600 - 0.25 * 600 = 450.
    EXPECT_EQ(input.pointerPosition(), Vec2(200, 450));
    feed(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    // Finger 7 was down first and owns the pointer, so a move of finger 8 must not drag it along.
    feed(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    frame();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pointerPosition(), Vec2(200, 450));
    feed(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    feed(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(400, 300));
    feed(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    frame();
    EXPECT_TRUE(input.pointerCameUp());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInput, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // SDL can report a touch a second time as a left click. Taking both would count two touches
    // for one finger.
    feed(mouseButton(true, SDL_BUTTON_LEFT, 400, 300, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_EQ(input.touchCount(), 1);
    feed(finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    frame();
    // The finger's release was already shown in the frame before, so another one now would be the
    // mouse copy getting through.
    feed(mouseButton(false, SDL_BUTTON_LEFT, 400, 300, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_FALSE(input.pointerCameUp());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInput, LosingTheWindowFocusLetsGoOfEverything) {
    feed(mouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    feed(mouseButton(true, SDL_BUTTON_RIGHT, 10, 10));
    frame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up is fed for either button, so the feed itself has to release both when the focus
    // goes.
    feed(lost);
    frame();
    EXPECT_TRUE(input.pointerCameUp());
    EXPECT_EQ(input.touchCount(), 0);
}

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(SdlInput, KeysGoBySdlsNamesAndARepeatIsNoNewPress) {
    feed(key(true, SDLK_ESCAPE));
    feed(key(true, SDLK_w));
    frame();
    EXPECT_TRUE(input.keyWentDown("Escape"));
    // SDL names letter keys in upper case, so SDLK_w goes by "W".
    EXPECT_TRUE(input.keyHeld("W"));
    EXPECT_EQ(input.lastDevice(), Input::Device::Keyboard);
    feed(key(true, SDLK_ESCAPE, true));
    frame();
    EXPECT_FALSE(input.keyWentDown("Escape")) << "a held key's repeats are not presses";
    EXPECT_TRUE(input.keyHeld("Escape"));
    feed(key(false, SDLK_ESCAPE));
    frame();
    EXPECT_FALSE(input.keyHeld("Escape"));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(lost);
    frame();
    EXPECT_FALSE(input.keyHeld("W")) << "a key let go outside the window never reports back";
}

/// Pads made by SDL's virtual joystick driver: what SDL reports of them goes through the feed.
class VirtualPads : public SdlInput {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Passes on whatever the start of the subsystem has queued, so that a test begins with an
        // empty queue.
        pump();
    }
    // The pads go first, because closing and detaching them needs the subsystem running. Each
    // unplug(0) shortens the list by one, which ends the loop.
    void TearDown() override {
        while (!pads.empty()) unplug(0);
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    /// Plugs in a pad; its index among the plugged ones.
    size_t plug() {
        int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(device, 0) << SDL_GetError();
        // A device index can shift when pads come and go, so the open handle is kept and the index
        // is looked up again in unplug.
        pads.push_back(SDL_JoystickOpen(device));
        pump();
        return pads.size() - 1;
    }
    void unplug(size_t pad) {
        // The instance id stays with this pad while it is plugged in. It is read before the close,
        // since the handle is no use afterwards, and then leads to the device index that detaching
        // asks for.
        SDL_JoystickID id = SDL_JoystickInstanceID(pads[pad]);
        int device = -1;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) device = i;
        SDL_JoystickClose(pads[pad]);
        SDL_JoystickDetachVirtual(device);
        // Later pads move down by one, so an index that plug() gave out for any of them no longer
        // fits.
        pads.erase(pads.begin() + static_cast<long>(pad));
        pump();
    }
    void button(size_t pad, SDL_GameControllerButton b, bool down) {
        // The pad was attached with SDL_CONTROLLER_BUTTON_MAX buttons, so a controller button's
        // number is also a valid joystick button.
        SDL_JoystickSetVirtualButton(pads[pad], b, down ? 1 : 0);
        pump();
    }
    void axis(size_t pad, SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(pads[pad], a, value);
        pump();
    }
    /// What SDL has to report goes to the feed, and a frame latches it.
    void pump() {
        // The state set on a virtual pad turns into events only on an update. The loop then
        // empties the queue, so nothing is left over for the next pump.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) feed(e);
        // Each helper pumps once and so uses up one frame: a test has to ask about an edge right
        // after the call that caused it.
        frame();
    }
    std::vector<SDL_Joystick*> pads;
};

TEST_F(VirtualPads, APadPluggedInIsOpenedAndItsButtonsAndSticksGoBySdlsNames) {
    size_t pad = plug();
    EXPECT_EQ(sdl.padCount(), 1);
    button(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.padWentDown("a"));
    EXPECT_EQ(input.lastDevice(), Input::Device::Pad);
    // A Sint16 reaches one further below zero than above it, yet both ends must come out as a full
    // push, 1 and -1.
    axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(pad, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    EXPECT_FLOAT_EQ(input.padAxis("leftx"), 1);
    EXPECT_FLOAT_EQ(input.padAxis("righty"), -1);
    button(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(input.padHeld("a"));
}

TEST_F(VirtualPads, SeveralPadsPlayAsOneAndAPadPulledOutLetsGoOfWhatItHeld) {
    size_t first = plug(), second = plug();
    EXPECT_EQ(sdl.padCount(), 2);
    button(first, SDL_CONTROLLER_BUTTON_B, true);
    button(second, SDL_CONTROLLER_BUTTON_B, true);
    button(first, SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_TRUE(input.padHeld("b")) << "the other pad still holds it";
    axis(second, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    EXPECT_FLOAT_EQ(input.padAxis("lefty"), 1);

    // The second pad still holds the button and its stick, and no event of their release was set
    // up, so the feed has to drop both. It is the last in the list, so first stays a valid index.
    unplug(second);
    EXPECT_EQ(sdl.padCount(), 1);
    EXPECT_FALSE(input.padHeld("b"));
    EXPECT_FLOAT_EQ(input.padAxis("lefty"), 0) << "the stick of a pad that is gone rests";
    button(first, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(input.padWentDown("start")) << "the pad left in play still plays";
}

}  // namespace
}  // namespace ta
