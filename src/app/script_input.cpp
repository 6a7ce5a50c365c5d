/*
 * Connects scripted input to the engine's services. Pointer, touch, key and gamepad calls go
 * through one lookup of the Input service, which drops them with a single warning when the service
 * is absent. The other calls answer where something is on the screen, from the main camera, the
 * scene's widgets or the focused widget, and return nothing when it cannot be found. Services,
 * camera and objects are looked up at each call, so no pointer to them is kept between frames.
 */
#include "app/script_input.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/widget.h"

namespace ta {

namespace {

/// Drives the Input service as the window would, and finds points through the main camera and
/// the interface's widgets.
class ServiceInputTarget : public ScriptInputTarget {
public:
    // `derived` goes along with every pointer event this target feeds; SessionRecorder skips
    // events that carry it.
    ServiceInputTarget(Engine& engine, bool derived) : engine_(engine), derived_(derived) {}

    void pointer(PointerPhase phase, Vec2 screen) override {
        Input* in = input();
        if (!in) return;
        switch (phase) {
            case PointerPhase::Down:
                in->pressPointer(screen, derived_);
                return;
            case PointerPhase::Move:
                in->movePointer(screen, derived_);
                return;
            case PointerPhase::Up:
                in->releasePointer(screen, derived_);
                return;
        }
    }

    void touches(int count) override {
        if (Input* in = input()) in->setTouchCount(count);
    }

    void key(const std::string& name, bool down) override {
        if (Input* in = input()) in->setKey(name, down);
    }

    void padButton(const std::string& name, bool down) override {
        if (Input* in = input()) in->setPadButton(name, down);
    }

    void padAxis(const std::string& name, float value) override {
        if (Input* in = input()) in->setPadAxis(name, value);
    }

    std::optional<Vec2> worldToScreen(Vec3 world) override {
        Camera* camera = Camera::main(engine_.scene());
        // A scene without a main camera gives no point, which the caller has to handle just like a
        // point out of view.
        if (!camera) return std::nullopt;
        return camera->worldToScreenPoint(world);
    }

    std::optional<Vec2> widgetCentre(const std::string& name) override {
        for (SceneObject* o : engine_.scene().objects()) {
            // Inactive objects are passed over, as are those without a widget, so a later object
            // of the same name can still match.
            if (o->name() != name || !o->activeInHierarchy()) continue;
            if (auto* w = o->get<Widget>()) {
                Vec4 r = w->screenRect();
                // The rectangle holds x, y, width and height: (10, 20, 100, 40) has its centre at
                // (60, 40).
                return Vec2(r.x + r.z / 2, r.y + r.w / 2);
            }
        }
        return std::nullopt;
    }

    std::optional<Vec4> focusedRect() override {
        auto* focus = engine_.service<FocusNavigator>();
        Widget* w = focus ? focus->focusedWidget() : nullptr;
        if (!w) return std::nullopt;
        return w->screenRect();
    }

private:
    Input* input() {
        Input* in = engine_.service<Input>();
        // Warns once per target, as a script may feed events in every frame.
        if (!in && !warned_) {
            warned_ = true;
            Log::warning("the engine has no input service; the input script's events are ignored");
        }
        return in;
    }

    Engine& engine_;
    bool derived_;
    bool warned_ = false;
};

}  // namespace

// The caller owns the target, which keeps a reference to the engine and so must not outlive it.
std::unique_ptr<ScriptInputTarget> makeScriptInputTarget(Engine& engine, bool derived) {
    return std::make_unique<ServiceInputTarget>(engine, derived);
}

}  // namespace ta
