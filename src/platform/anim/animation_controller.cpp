/*
 * Plays a controller asset's states on a model's children. Once a frame evaluate binds the asset,
 * looks for a transition unless a fade is running, advances the playheads, hands out the pose and
 * last sends the clip events passed. Posing is deferred: applyPose records the playheads and marks
 * the living targets, and poseOf works out one child from that record. Each moved child has one
 * channel, and trackChannels_ leads from a clip's tracks to those channels. Parameters set by name
 * feed the conditions and speeds.
 */
#include "platform/anim/animation_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

namespace {
/// A playhead that races through many lengths in one frame still sends each event at most this
/// many times, so a huge speed cannot stall the frame.
constexpr int kMaxLoopsPerFrame = 16;
}  // namespace

void AnimationController::describe(Describe<AnimationController>& d) {
    d.field("controller", &AnimationController::controller)
        .field("model", &AnimationController::model)
        .state("state", &AnimationController::stateName_)
        .state("nextState", &AnimationController::nextStateName_)
        .state("normalizedTime", &AnimationController::normalizedTime_)
        .state("parameters", &AnimationController::parameters_)
        .message("setTrigger", &AnimationController::setTrigger);
}

Json FieldCodec<ParameterValues>::write(const ParameterValues& p) {
    Json out = Json::object();
    // Values carry no names of their own; they are matched by index to the asset's declarations,
    // so without an asset there is nothing to write.
    if (!p.asset) return out;
    for (size_t i = 0; i < p.values.size(); ++i) {
        const ParameterDecl& decl = p.asset->parameters[i];
        float v = p.values[i];
        switch (decl.kind) {
            case ParameterKind::Bool:
            case ParameterKind::Trigger:
                out[decl.name] = v != 0;
                break;
            case ParameterKind::Int:
                out[decl.name] = static_cast<int>(v);
                break;
            case ParameterKind::Float:
                out[decl.name] = v;
                break;
        }
    }
    return out;
}

// Targets may still owe a pose that this controller has to work out, so it is settled while the
// channels exist.
AnimationController::~AnimationController() { settleTargets(); }

void AnimationController::onEnable() {
    if (auto* animation = engine().service<Animation>()) animation->join(*this);
}

void AnimationController::onDisable() {
    if (auto* animation = engine().service<Animation>()) animation->leave(*this);
}

int AnimationController::parameter(const std::string& name, std::initializer_list<ParameterKind> kinds,
                                   const char* use) const {
    const AnimationControllerAsset* asset = controller.get();
    int index = asset ? asset->parameterIndex(name) : -1;
    if (index >= 0 && std::find(kinds.begin(), kinds.end(), asset->parameters[index].kind) != kinds.end())
        return asset == bound_ ? index : -1;
    // One warning per name, however often it is asked for; the set is not cleared when another
    // asset is bound.
    if (warned_.insert(name).second) {
        std::string which = asset ? asset->assetName() : "no controller";
        std::string problem = index < 0 ? "declares no parameter '" + name + "'"
                                        : "declares '" + name + "' as a " +
                                              parameterKindName(asset->parameters[index].kind) + ", not a " + use;
        Log::warning("AnimationController of '" + object().name() + "': " + which + " " + problem + "; ignored");
    }
    return -1;
}

void AnimationController::setBool(const std::string& name, bool value) {
    // Binding first lets a value set before the first evaluated frame land in the parameters,
    // where a later bind to the same asset leaves it alone.
    bind();
    if (int i = parameter(name, {ParameterKind::Bool}, "bool"); i >= 0) parameters_.values[i] = value ? 1.f : 0.f;
}
void AnimationController::setFloat(const std::string& name, float value) {
    bind();
    if (int i = parameter(name, {ParameterKind::Float}, "float"); i >= 0) parameters_.values[i] = value;
}
void AnimationController::setInteger(const std::string& name, int value) {
    bind();
    // Ints are held as floats, which are exact up to 16,777,216 either side of zero.
    if (int i = parameter(name, {ParameterKind::Int}, "int"); i >= 0) parameters_.values[i] = static_cast<float>(value);
}
void AnimationController::setTrigger(const std::string& name) {
    bind();
    // Stays at 1 until a transition that tests it is taken or resetTrigger clears it, so two calls
    // before that count as one.
    if (int i = parameter(name, {ParameterKind::Trigger}, "trigger"); i >= 0) parameters_.values[i] = 1;
}
void AnimationController::resetTrigger(const std::string& name) {
    bind();
    if (int i = parameter(name, {ParameterKind::Trigger}, "trigger"); i >= 0) parameters_.values[i] = 0;
}
bool AnimationController::getBool(const std::string& name) const {
    int i = parameter(name, {ParameterKind::Bool, ParameterKind::Trigger}, "bool");
    return i >= 0 && parameters_.values[i] != 0;
}
float AnimationController::getFloat(const std::string& name) const {
    int i = parameter(name, {ParameterKind::Float}, "float");
    return i >= 0 ? parameters_.values[i] : 0.f;
}
int AnimationController::getInteger(const std::string& name) const {
    int i = parameter(name, {ParameterKind::Int}, "int");
    return i >= 0 ? static_cast<int>(parameters_.values[i]) : 0;
}

void AnimationController::bind() {
    const AnimationControllerAsset* asset = controller.get();
    // Going away, the controller keeps the binding it posed with: removed parts that it can no
    // longer reach may still owe it their pose.
    if (asset == bound_ || retiring()) return;
    // Must come before anything below is replaced: owed poses are worked out from the old asset
    // and channels, and the rest poses read further down should see them applied.
    settleTargets();
    bound_ = asset;
    channels_.clear();
    // All bits set stands for "not looked up yet", which makes findLivingTargets resolve the new
    // channels.
    targetsFoundAt_ = ~std::uint64_t{0};
    trackChannels_.clear();
    parameters_ = {asset, {}};
    current_ = next_ = {};
    // Forces updateDump to copy the names even if the new asset starts at the same state index as
    // the old one.
    namedState_ = namedNextState_ = kNotNamed;
    posed_ = false;
    if (!asset) {
        stateName_.clear();
        nextStateName_.clear();
        return;
    }
    for (auto& p : asset->parameters) parameters_.values.push_back(p.defaultValue);

    SceneObject& root = model ? *model : object();
    for (const ClipData* clip : asset->allClips()) {
        // One list per clip in allClips order, with one entry per track. sampleChannel indexes
        // both the same way, which is why a track without a target gets -1 instead of being
        // skipped.
        auto& channelsOfClip = trackChannels_.emplace_back();
        for (const ClipTrack& track : clip->tracks) {
            SceneObject* target = root.child(track.path);
            if (!target) {
                // The "path:" prefix keeps these entries apart from parameter names in the same
                // set.
                if (warned_.insert("path:" + track.path).second)
                    Log::error("AnimationController of '" + object().name() + "': " + asset->assetName() + " moves '" +
                               track.path + "', which '" + root.name() + "' does not have; that track is left out");
                channelsOfClip.push_back(-1);
                continue;
            }
            // Tracks of several clips that move the same child share a channel, so its rest pose
            // is taken once and `parts` collects what any of them moves. If one clip moves it and
            // another only turns it, both parts are posed in either state, the unkeyed one at
            // rest.
            auto found = std::find_if(channels_.begin(), channels_.end(),
                                      [&](const Channel& c) { return c.target.get() == target; });
            if (found == channels_.end()) {
                channels_.push_back({target, target, {target->localPosition(), target->localRotation(), target->localScale()}});
                // Taken again because push_back may have moved the storage.
                found = channels_.end() - 1;
            }
            if (!track.position.empty()) found->parts |= SceneObject::kPosePosition;
            if (!track.rotation.empty()) found->parts |= SceneObject::kPoseRotation;
            if (!track.scale.empty()) found->parts |= SceneObject::kPoseScale;
            channelsOfClip.push_back(static_cast<int>(found - channels_.begin()));
        }
    }
    enter(asset->defaultStateIndex());
}

// Drops a running fade and starts at time 0. The fresh flag lets an event at time 0 be heard.
void AnimationController::enter(int state) {
    current_ = {state, 0};
    next_ = {};
    currentFresh_ = true;
    updateDump();
}

bool AnimationController::conditionsHold(const TransitionDef& t) const {
    // A transition without conditions passes at once. Triggers are tested like bools, and Equals
    // compares the floats exactly.
    for (const Condition& c : t.conditions) {
        float v = parameters_.values[c.parameterIndex];
        bool holds = false;
        switch (c.test) {
            case Condition::Test::IsTrue:
                holds = v != 0;
                break;
            case Condition::Test::IsFalse:
                holds = v == 0;
                break;
            case Condition::Test::Greater:
                holds = v > c.threshold;
                break;
            case Condition::Test::Less:
                holds = v < c.threshold;
                break;
            case Condition::Test::Equals:
                holds = v == c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void AnimationController::chooseTransition() {
    // The first transition that fits wins, so the order of transitionsFrom is the priority.
    for (int index : bound_->transitionsFrom(current_.state)) {
        const TransitionDef& t = bound_->transitions[index];
        // A negative exit time means none. The time is counted in clip lengths as of the last
        // updateDump: 0.9 on a 2 s clip opens at 1.8 s. It does not wrap, so in a loop it stays
        // open from then on. The small margin absorbs rounding.
        if (t.exitTime >= 0 && normalizedTime_ + 1e-6f < t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are used up only by the transition taken; a rejected one leaves them set for
        // later frames.
        for (const Condition& c : t.conditions)
            if (bound_->parameters[c.parameterIndex].kind == ParameterKind::Trigger)
                parameters_.values[c.parameterIndex] = 0;
        // A jump without a fade also keeps applyPose from dividing by a zero duration.
        if (t.duration <= 0) {
            enter(t.toIndex);
        } else {
            next_ = {t.toIndex, 0};
            nextFresh_ = true;
            fadeElapsed_ = 0;
            fadeDuration_ = t.duration;
        }
        return;
    }
}

float AnimationController::speedOf(int state) const {
    const StateDef& s = bound_->states[state];
    // A state without a speed parameter uses a factor of 1. A negative or NaN product fails the
    // test below and holds the clip still.
    float speed = s.speed * (s.speedParameterIndex >= 0 ? parameters_.values[s.speedParameterIndex] : 1.f);
    // Clips play forwards only: events and exit times count forward time.
    return speed > 0 ? std::min(speed, kFastestStateSpeed) : 0.f;
}

float AnimationController::clipTime(const Playhead& p) const {
    const StateDef& s = bound_->states[p.state];
    float length = bound_->allClips()[s.clipIndex]->length;
    // With a 2 s clip and a playhead at 5 s, a loop samples at 1 s and a single run holds at 2 s.
    return s.loop ? std::fmod(p.time, length) : std::min(p.time, length);
}

void AnimationController::sampleChannel(const Playhead& p, int slot, LocalPose& pose) const {
    int clipIndex = bound_->states[p.state].clipIndex;
    const ClipData& clip = *bound_->allClips()[clipIndex];
    const auto& channelOf = trackChannels_[clipIndex];
    float t = clipTime(p);
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
        if (channelOf[k] != slot) continue;
        const ClipTrack& track = clip.tracks[k];
        // Properties without keys are left as passed in, which is the rest pose. The empty tests
        // are also required by the samplers, which read the first key.
        if (!track.position.empty()) pose.position = sampleVector(track.position, t);
        if (!track.rotation.empty()) pose.rotation = sampleRotation(track, t);
        if (!track.scale.empty()) pose.scale = sampleVector(track.scale, t);
    }
}

LocalPose AnimationController::poseOf(int slot) const {
    const LocalPose& rest = channels_[static_cast<size_t>(slot)].rest;
    LocalPose pose = rest;
    sampleChannel(posedCurrent_, slot, pose);
    // Both sides start from rest, so a property keyed on one side only fades to or from its rest
    // value: position 4 against a rest of 0 at weight 0.25 gives 3.
    if (posedNext_.state >= 0) {
        LocalPose next = rest;
        sampleChannel(posedNext_, slot, next);
        pose.position = lerp(pose.position, next.position, posedWeight_);
        pose.rotation = slerp(pose.rotation, next.rotation, posedWeight_);
        pose.scale = lerp(pose.scale, next.scale, posedWeight_);
    }
    return pose;
}

bool AnimationController::retiring() const { return !alive() || object().removed(); }

void AnimationController::applyPose() {
    if (channels_.empty()) return;
    // Copies, because evaluate may make the next state the current one right after this, while
    // poseOf must still see the playheads and weight of this pose.
    posedCurrent_ = current_;
    posedNext_ = next_;
    if (next_.state >= 0) posedWeight_ = std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
    findLivingTargets();
    for (size_t i = 0; i < channels_.size(); ++i)
        if (SceneObject* target = channels_[i].alive) target->deferPose(*this, static_cast<int>(i), channels_[i].parts);
}

void AnimationController::settleTargets() {
    // Looks each target up anew instead of using the cached `alive` pointers, which may be out of
    // date here. Poses owed to other controllers are left alone.
    for (Channel& c : channels_)
        if (SceneObject* target = c.target.get(); target && target->owesPose(*this)) target->settlePose();
}

void AnimationController::findLivingTargets() {
    // The raw `alive` pointers hold only while the scene's structure version stays the same;
    // targets that are gone become null and are passed over.
    std::uint64_t version = scene().structureVersion();
    if (version == targetsFoundAt_) return;
    for (Channel& c : channels_) c.alive = c.target.get();
    targetsFoundAt_ = version;
}

void AnimationController::sendEvents(const Playhead& p, float from, float to, bool fresh) {
    const StateDef& s = bound_->states[p.state];
    const ClipData& clip = *bound_->allClips()[s.clipIndex];
    if (clip.events.empty()) return;
    // The window excludes `from` and includes `to`, so an event on the border of two frames is
    // sent once. A fresh state includes `from` as well.
    auto passed = [&](float t) { return (t > from || (fresh && t >= from)) && t <= to; };
    std::vector<const ClipEvent*> due;
    if (s.loop) {
        // Laps are counted from the unwrapped time. On a 1 s loop going from 0.9 to 1.1, laps 0
        // and 1 are tried and an event at 0 is due at 1.0. Laps beyond the cap are dropped, not
        // caught up, since the next frame starts from `to`.
        int first = static_cast<int>(std::floor(from / clip.length));
        int last = std::min(static_cast<int>(std::floor(to / clip.length)), first + kMaxLoopsPerFrame);
        for (int k = first; k <= last; ++k)
            for (const ClipEvent& e : clip.events)
                if (passed(static_cast<float>(k) * clip.length + e.time)) due.push_back(&e);
    } else {
        for (const ClipEvent& e : clip.events)
            if (passed(e.time)) due.push_back(&e);
    }
    // Collected first: a handler may change the state or the parameters.
    for (const ClipEvent* e : due) object().sendMessage(e->operation, e->argument);
}

void AnimationController::updateDump() {
    // The names are copied only when the states change, which most frames do not.
    if (current_.state != namedState_) stateName_ = bound_->states[current_.state].name;
    if (next_.state != namedNextState_) nextStateName_ = next_.state >= 0 ? bound_->states[next_.state].name : std::string();
    namedState_ = current_.state;
    namedNextState_ = next_.state;
    float length = bound_->allClips()[bound_->states[current_.state].clipIndex]->length;
    // Not wrapped: a 2 s loop at 5 s gives 2.5. Exit times read this value, so it has to be
    // renewed whenever the current playhead changes.
    normalizedTime_ = current_.time / length;
}

void AnimationController::evaluate(float seconds) {
    bind();
    if (!bound_) return;
    if (seconds <= 0) {
        // Frozen: the first pose is still put on, so a level held behind its start panel shows it.
        if (!posed_) applyPose();
        posed_ = true;
        return;
    }
    // No transition is considered during a fade; a trigger set meanwhile waits. Choosing before
    // the playheads advance lets a new state move in this same frame.
    if (next_.state < 0) chooseTransition();

    Playhead before = current_;
    bool fresh = currentFresh_;
    currentFresh_ = false;
    current_.time += seconds * speedOf(current_.state);
    Playhead events = current_;
    float eventsFrom = before.time;
    if (next_.state >= 0) {
        // While fading, the state faded to is the one whose events are heard.
        eventsFrom = next_.time;
        fresh = nextFresh_;
        nextFresh_ = false;
        next_.time += seconds * speedOf(next_.state);
        events = next_;
        fadeElapsed_ += seconds;
    }
    applyPose();
    // The state faded to keeps its time, so it plays on without a restart and its event at time 0
    // is not repeated. The margin stops rounding in the summed frame times from adding a frame.
    if (next_.state >= 0 && fadeElapsed_ >= fadeDuration_ - 1e-6f) {
        current_ = next_;
        next_ = {};
    }
    updateDump();
    posed_ = true;
    // Sent last, from copies of the playhead and window, so a handler that sets parameters or
    // changes the state finds this frame's work finished.
    sendEvents(events, eventsFrom, events.time, fresh);
}

}  // namespace ta
