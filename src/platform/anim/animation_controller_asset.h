#pragma once
// The controller asset (assets/animation/NAME.json): parameters, states with their clips, the
// transitions between them and the state to begin in.
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/asset.h"

namespace ta {

enum class ParameterKind { Bool, Float, Int, Trigger };

/// A named parameter that the game sets and the transitions read. A trigger is a boolean that
/// the transition it fires clears again.
struct ParameterDecl {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultValue = 0;
};

/// One test of a transition: a bool or trigger `is` true or false, a float or int `greater`
/// or `less` than a threshold, an int `equals` a value.
struct Condition {
    enum class Test { IsTrue, IsFalse, Greater, Less, Equals };
    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0;
    int parameterIndex = -1;  // resolved after loading
};

/// Clips play at most this many times as fast: faster only overflows the counts of lengths played.
constexpr float kFastestStateSpeed = 100;

/// A state plays one clip at `speed`, multiplied by the float `speedParameter` when given;
/// `loop` repeats the clip, otherwise its last pose holds.
struct StateDef {
    std::string name;
    std::string clipName;
    /// A clip in its own file, when the state names one by its asset name.
    const ClipData* externalClip = nullptr;
    float speed = 1;  // -kFastestStateSpeed to kFastestStateSpeed
    std::string speedParameter;
    bool loop = true;
    int clipIndex = -1;  // resolved after loading
    int speedParameterIndex = -1;
};

/// From `from` ("*" for any state) to `to` once every condition holds and, when `exitTime` is
/// not negative, the source state has played that many lengths of its clip; the two states
/// cross-fade over `duration` seconds.
struct TransitionDef {
    std::string from, to;
    std::vector<Condition> conditions;
    float exitTime = -1;
    float duration = 0;
    int fromIndex = -1;  // -1 for any state
    int toIndex = -1;
};

/// The data record `{"type": "AnimationControllerAsset", ...}`. Loaded once, shared by every
/// controller that names it; never changed while playing.
class AnimationControllerAsset : public Asset {
public:
    static void describe(Describe<AnimationControllerAsset>& d);

    std::vector<ParameterDecl> parameters;
    std::vector<ClipData> clips;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
    std::string defaultState;

    void afterLoad() override;

    /// Every clip the states play: the asset's own, then those of their own files.
    const std::vector<const ClipData*>& allClips() const { return allClips_; }
    int defaultStateIndex() const { return defaultStateIndex_; }
    int parameterIndex(const std::string& name) const;
    int stateIndex(const std::string& name) const;
    /// Transitions that leave `state`, those of the state first, then those from any state.
    const std::vector<int>& transitionsFrom(int state) const { return transitionsFrom_[state]; }

private:
    std::vector<const ClipData*> allClips_;
    std::vector<std::vector<int>> transitionsFrom_;
    int defaultStateIndex_ = 0;
};

template <>
struct FieldCodec<ParameterDecl> {
    static ParameterDecl read(const Json& j, LoadContext& ctx);
    static Json write(const ParameterDecl& p);
    static void remap(ParameterDecl&, const Remap&) {}
};
template <>
struct FieldCodec<Condition> {
    static Condition read(const Json& j, LoadContext& ctx);
    static Json write(const Condition& c);
    static void remap(Condition&, const Remap&) {}
};
template <>
struct FieldCodec<StateDef> {
    static StateDef read(const Json& j, LoadContext& ctx);
    static Json write(const StateDef& s);
    static void remap(StateDef&, const Remap&) {}
};
template <>
struct FieldCodec<TransitionDef> {
    static TransitionDef read(const Json& j, LoadContext& ctx);
    static Json write(const TransitionDef& t);
    static void remap(TransitionDef&, const Remap&) {}
};

const char* parameterKindName(ParameterKind kind);

}  // namespace ta
