#include "app/script_input.h"

#include "platform/core/log.h"

namespace ta {

namespace {
/// Used until the input and interface services are part of the program: the script's pointer
/// events have nothing to drive, and each kind says so once.
class NoInputTarget : public ScriptInputTarget {
public:
    void pointer(PointerPhase, Vec2) override { once(pointerSaid_, "pointer"); }
    void touches(int) override { once(touchesSaid_, "touch"); }
    std::optional<Vec2> worldToScreen(Vec3) override { return std::nullopt; }
    std::optional<Vec2> widgetCentre(const std::string&) override { return std::nullopt; }

private:
    static void once(bool& said, const char* what) {
        if (said) return;
        said = true;
        Log::warning(std::string("this build has no input service; ") + what + " events of the input script are ignored");
    }
    bool pointerSaid_ = false, touchesSaid_ = false;
};
}  // namespace

std::unique_ptr<ScriptInputTarget> makeScriptInputTarget(Engine&) { return std::make_unique<NoInputTarget>(); }

}  // namespace ta
