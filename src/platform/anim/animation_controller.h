#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_controller_asset.h"
#include "platform/core/component.h"

namespace ta {

/// The live values of a controller's parameters, dumped as {name: value}.
struct ParameterValues {
    const AnimationControllerAsset* asset = nullptr;
    std::vector<float> values;
};

/// Plays a controller asset on its object's model: the game sets named parameters, the
/// transitions of the asset pick the state, the state's clip moves the model's children, and
/// clip events call operations of the object as named messages. Runs on scaled game time, after
/// every onUpdate and sequence step, so it stands still while the time scale is 0.
/// The pose is put on the model's children lazily (SceneObject::deferPose): each is worked out
/// when the child is next looked at, as it stood after the frame's evaluation.
class AnimationController : public Component, private PoseSource {
public:
    static void describe(Describe<AnimationController>& d);
    ~AnimationController() override;

    Ref<AnimationControllerAsset> controller;
    /// The object whose children the clips' paths name; empty for this object.
    Ref<SceneObject> model;

    /// Parameters the controller does not declare, or of another kind, are ignored with one
    /// warning per name.
    void setBool(const std::string& name, bool value);
    void setFloat(const std::string& name, float value);
    void setInteger(const std::string& name, int value);
    /// Sets a trigger; the transition that it fires clears it.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool getBool(const std::string& name) const;
    float getFloat(const std::string& name) const;
    int getInteger(const std::string& name) const;

    /// The state playing now (the source while a cross-fade runs).
    const std::string& currentState() const { return stateName_; }
    /// The state being faded to, or "".
    const std::string& nextState() const { return nextStateName_; }
    bool inTransition() const { return next_.state >= 0; }
    /// Lengths of its clip that the current state has played since it began.
    float normalizedTime() const { return normalizedTime_; }

    /// Advances by `seconds` of game time: picks a transition, moves the playheads, poses the
    /// model and sends the events passed. The Animation service calls it once a frame.
    void evaluate(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    struct Playhead {
        int state = -1;
        float time = 0;
    };
    struct Channel {
        Ref<SceneObject> target;
        /// The target as last found alive; see findLivingTargets().
        SceneObject* alive = nullptr;
        LocalPose rest;
        /// What some clip moves (SceneObject::PosePart flags).
        unsigned parts = 0;
    };

    /// The index among the bound parameter values of `name` when it is declared with one of
    /// `kinds`, warning once otherwise; -1 also while the asset set is not the one bound.
    int parameter(const std::string& name, std::initializer_list<ParameterKind> kinds, const char* use) const;
    void bind();
    void enter(int state);
    bool conditionsHold(const TransitionDef& t) const;
    void chooseTransition();
    float speedOf(int state) const;
    float clipTime(const Playhead& p) const;
    /// Puts the tracks of `p`'s clip that move channel `slot` on `pose`.
    void sampleChannel(const Playhead& p, int slot, LocalPose& pose) const;
    /// The pose of channel `slot` as the last applyPose() left the playheads.
    LocalPose poseOf(int slot) const override;
    bool retiring() const override;
    void applyPose();
    /// Puts the pose still owed on every target, before the controller forgets it or goes.
    void settleTargets();
    /// Brings each channel's `alive` up to date. Objects go only with a change of the scene's
    /// structure, so the targets are looked at again only after one: many models posed every
    /// frame would otherwise pay a trip to every target's reference for nothing.
    void findLivingTargets();
    void sendEvents(const Playhead& p, float from, float to, bool fresh);
    void updateDump();

    const AnimationControllerAsset* bound_ = nullptr;
    ParameterValues parameters_;
    std::vector<Channel> channels_;
    std::uint64_t targetsFoundAt_ = ~std::uint64_t{0};
    std::vector<std::vector<int>> trackChannels_;  // per clip of the asset, per track
    Playhead current_, next_;
    // The playheads and cross-fade weight as the targets were last posed.
    Playhead posedCurrent_, posedNext_;
    float posedWeight_ = 0;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    bool posed_ = false;
    bool currentFresh_ = false, nextFresh_ = false;
    std::string stateName_, nextStateName_;
    // The states whose names the two strings hold; kNotNamed after a change of asset.
    static constexpr int kNotNamed = -2;
    int namedState_ = kNotNamed, namedNextState_ = kNotNamed;
    float normalizedTime_ = 0;
    mutable std::set<std::string> warned_;
};

template <>
struct FieldCodec<ParameterValues> {
    static ParameterValues read(const Json&, LoadContext&) {
        throw FieldError("parameters are set by the game, not by files");
    }
    static Json write(const ParameterValues& p);
    static void remap(ParameterValues&, const Remap&) {}
};

}  // namespace ta
