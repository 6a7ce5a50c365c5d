/*
 * Makes an object's meshes glow for a moment and sets off a spark when it is hit. The list saved_
 * holds each renderer's own emission and doubles as the flag that a glow is on: flash fills it,
 * and restore, reached from onUpdate or onDisable, puts the colours back and empties it.
 */
#include "tank/hit_flash.h"

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace ta {

namespace {
constexpr float kSparkLifetime = 0.6f;

void collectRenderers(SceneObject& o, std::vector<MeshRenderer*>& out) {
    for (MeshRenderer* r : o.getAll<MeshRenderer>()) out.push_back(r);
    for (SceneObject* child : o.children()) collectRenderers(*child, out);
}
}  // namespace

void HitFlash::describe(Describe<HitFlash>& d) {
    d.field("flashColor", &HitFlash::flashColor)
        .field("flashSeconds", &HitFlash::flashSeconds)
        .field("spark", &HitFlash::spark)
        .field("sparkHeight", &HitFlash::sparkHeight)
        .field("onDamageMessage", &HitFlash::onDamageMessage)
        .message("doDamage", &HitFlash::doDamage)
        .message("flash", &HitFlash::flash);
}

void HitFlash::doDamage(int) {
    if (onDamageMessage) flash();
}

void HitFlash::flash() {
    // Emissions are saved only when no glow is on; saving again would record flashColor as the
    // original. A second hit just moves the end: hits at 2.00 and 2.10 with 0.15 seconds end the
    // glow at 2.25.
    if (!flashing()) {
        std::vector<MeshRenderer*> renderers;
        collectRenderers(object(), renderers);
        for (MeshRenderer* r : renderers) {
            saved_.push_back({r, r->emission});
            r->emission = flashColor;
        }
    }
    until_ = time().time() + flashSeconds;
    // A blow that kills may have hidden the object already (moved away, scaled to nothing), so
    // the burst goes where it stood in the last frame.
    const bool hidden = object().localScale() == Vec3(0);
    const Vec3 at = hidden ? lastPosition_ : object().position();
    if (spark) playEffectCopy(*spark, at + Vec3(0, sparkHeight, 0), Quat(1, 0, 0, 0), kSparkLifetime);
}

void HitFlash::onUpdate() {
    if (flashing() && time().time() >= until_) restore();
}

// Zero scale marks a hidden object, whose position no longer tells where it stood.
void HitFlash::onLateUpdate() {
    if (object().localScale() != Vec3(0)) lastPosition_ = object().position();
}

void HitFlash::onDisable() { restore(); }

void HitFlash::restore() {
    for (Saved& s : saved_)
        if (s.renderer) s.renderer->emission = s.emission;
    saved_.clear();
}

}  // namespace ta
