// The aiming button of the shipped level frame shows the switch's state in the frame it changes,
// although the options panel freezes the game.
#include "level_flow/aiming_state_view.h"
#include "level_test_support.h"

namespace ta::test {
namespace {

TEST(AimingStateView, TheAimingButtonShowsItsStateAtOnceBehindTheFrozenOptionsPanel) {
    GameFixture f;
    f.load(R"({"objects": [{"prefab": "level_frame"}]})", "FrameOnly");
    f.step();
    f.click("StartButton");
    f.click("OptionsButton");
    ASSERT_EQ(f.engine().time().timeScale(), 0);
    Text& state = *f.named("AimingStateText").get<Text>();
    Text& caption = *f.named("AimingButton").child("Label")->get<Text>();
    AimingStateView& view = *f.named("AimingState").get<AimingStateView>();
    EXPECT_EQ(state.text, "OFF");
    EXPECT_EQ(caption.color, view.captionOffColor);
    for (const char* expected : {"ON", "OFF", "ON"}) {
        f.click("AimingButton");
        EXPECT_EQ(state.text, expected);
        // The caption reads as switched on, too, in the same frame.
        EXPECT_EQ(caption.color, std::string(expected) == "ON" ? view.captionOnColor : view.captionOffColor);
    }
    // The button's image keeps to the physics step, which waits for the game to run again.
    EXPECT_TRUE(f.named("AimingImage").activeSelf());
    f.click("CloseOptions");
    f.step(2);
    EXPECT_FALSE(f.named("AimingImage").activeSelf());
    EXPECT_EQ(state.text, "ON");
}

}  // namespace
}  // namespace ta::test
