#pragma once
// An engine with the screen, the input and the interface, and a component whose operations
// the widgets bind to.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/view/screen.h"
#include "platform/ui/controls.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "platform/ui/widget.h"
#include "support/fixture.h"

namespace ta::test {

/// Records the calls that reach it.
class Recorder : public Component {
public:
    static void describe(Describe<Recorder>& d) {
        d.message("beginGame", &Recorder::beginGame).message("SoundFX", &Recorder::SoundFX);
    }
    void beginGame() { ++begun; }
    void SoundFX(bool on) { sounds.push_back(on); }
    int begun = 0;
    std::vector<bool> sounds;
};

inline FixtureOptions uiOptions() {
    registerUiTypes();
    TypeRegistry::instance().add<Recorder>("Recorder");
    FixtureOptions options;
    options.setUpEngine = [](Engine& engine) {
        engine.addService(std::make_unique<Screen>(1280, 720));
        engine.addService(std::make_unique<Input>());
        engine.addService(std::make_unique<UiSystem>(engine));
    };
    return options;
}

class UiTest : public ::testing::Test {
protected:
    UiSystem& ui() { return *f.engine().service<UiSystem>(); }
    Input& input() { return *f.engine().service<Input>(); }
    Screen& screen() { return *f.engine().service<Screen>(); }
    Vec4 rectOf(const std::string& name) { return f.object(name).get<Widget>()->screenRect(); }
    Vec2 centreOf(const std::string& name) {
        Vec4 r = rectOf(name);
        return {r.x + r.z / 2, r.y + r.w / 2};
    }
    /// A press at `from`, the next frame a release at `to`.
    void pressAndRelease(Vec2 from, Vec2 to) {
        input().pressPointer(from);
        f.step();
        input().releasePointer(to);
        f.step();
    }
    Fixture f{uiOptions()};
};

}  // namespace ta::test
