#pragma once
#include <vector>

#include "platform/core/component.h"

namespace ta {

class MeshRenderer;

/// Shows a hit on whatever carries it: every mesh of the object glows in `flashColor` for
/// `flashSeconds`, and a copy of `spark` bursts at the object, so that a hit shows even on an
/// enemy that is gone in the same frame. It answers the same damage message as the object's own
/// health does; with `onDamageMessage` off only `flash` (called by the game) starts it.
class HitFlash : public Component {
public:
    static void describe(Describe<HitFlash>& d);

    Vec4 flashColor{1, 0.95f, 0.85f, 1};
    float flashSeconds = 0.15f;
    /// A burst played at the object on every flash; empty for none.
    Ref<SceneObject> spark;
    /// Height of the burst above the object's origin.
    float sparkHeight = 1.0f;
    bool onDamageMessage = true;

    /// Starts a flash now; a flash under way starts over.
    void flash();
    /// True while the meshes glow.
    bool flashing() const { return !saved_.empty(); }

    void doDamage(int damage);
    void onStart() override { lastPosition_ = object().position(); }
    void onUpdate() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    struct Saved {
        Ref<MeshRenderer> renderer;
        Vec4 emission;
    };
    void restore();
    std::vector<Saved> saved_;
    double until_ = 0;
    Vec3 lastPosition_{0};
};

}  // namespace ta
