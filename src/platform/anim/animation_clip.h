#pragma once
// Key-framed motion of a model's named children, with events at times along the clip.
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/describe.h"

namespace ta {

struct VectorKey {
    float time = 0;
    Vec3 value{0};
};
struct RotationKey {
    float time = 0;
    Quat value = kIdentity;
};

/// The turn from one rotation key to the next, worked out once: sampling between two keys then
/// takes two sines where the whole slerp takes an arc cosine and three.
struct RotationArc {
    /// The next key, on the same side of the sphere as this one.
    Quat to = kIdentity;
    float angle = 0;
    float sinAngle = 0;
    /// Keys this close are blended linearly.
    bool straight = false;
};

/// The keys of one child of the model, found by its path below the model ("ArmL", "Body/Head").
/// Each property is optional; a child keeps its rest value for a property without keys.
struct ClipTrack {
    std::string path;
    std::vector<VectorKey> position;
    std::vector<RotationKey> rotation;
    std::vector<VectorKey> scale;
    /// From each rotation key to the next; ClipData::validate fills them in.
    std::vector<RotationArc> rotationArcs;
};

/// At `time` seconds into the clip the controller sends `operation` to its object as a named
/// message, with `argument` when one is given.
struct ClipEvent {
    float time = 0;
    std::string operation;
    MessageArg argument;
};

/// Clips last at least this long.
constexpr float kShortestClip = 0.01f;

/// One clip: its length in seconds, its tracks and its events.
struct ClipData {
    std::string name;
    float length = 0;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    /// Checks the keys and events and fills in `length` when the file leaves it out; throws
    /// FieldError with the pointer of the bad value.
    void validate();
};

/// Position or scale of a track at `time` (linear between keys, held beyond the ends).
Vec3 sampleVector(const std::vector<VectorKey>& keys, float time);
/// Rotation of a track at `time` (spherical between keys, held beyond the ends).
Quat sampleRotation(const std::vector<RotationKey>& keys, float time);
/// The arcs between successive keys, one fewer than the keys.
std::vector<RotationArc> rotationArcs(const std::vector<RotationKey>& keys);
/// The same rotation as sampleRotation(track.rotation, time), to the last bit, from the arcs
/// the track holds (worked out anew when they do not match its keys).
Quat sampleRotation(const ClipTrack& track, float time);

/// A clip in its own file, `{"type": "AnimationClip", "length": ..., "tracks": [...], "events": [...]}`,
/// that controllers name by its asset name.
class AnimationClip : public Asset {
public:
    static void describe(Describe<AnimationClip>& d);
    ClipData clip;
    void afterLoad() override;

private:
    float length_ = 0;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

/// Keys are [time, x, y, z]; rotation keys give Euler degrees.
template <>
struct FieldCodec<VectorKey> {
    static VectorKey read(const Json& j, LoadContext&);
    static Json write(const VectorKey& k) { return Json::array({k.time, k.value.x, k.value.y, k.value.z}); }
    static void remap(VectorKey&, const Remap&) {}
};
template <>
struct FieldCodec<RotationKey> {
    static RotationKey read(const Json& j, LoadContext&);
    static Json write(const RotationKey& k);
    static void remap(RotationKey&, const Remap&) {}
};
template <>
struct FieldCodec<ClipTrack> {
    static ClipTrack read(const Json& j, LoadContext& ctx);
    static Json write(const ClipTrack& t);
    static void remap(ClipTrack&, const Remap&) {}
};
template <>
struct FieldCodec<ClipEvent> {
    static ClipEvent read(const Json& j, LoadContext& ctx);
    static Json write(const ClipEvent& e);
    static void remap(ClipEvent&, const Remap&) {}
};
template <>
struct FieldCodec<ClipData> {
    static ClipData read(const Json& j, LoadContext& ctx);
    static Json write(const ClipData& c);
    static void remap(ClipData&, const Remap&) {}
};

/// Reads `j[key]` with its codec when present, putting the key in front of any error's pointer.
template <class V>
void readKey(const Json& j, const char* key, V& out, LoadContext& ctx) {
    if (!j.contains(key)) return;
    try {
        out = FieldCodec<V>::read(j[key], ctx);
    } catch (FieldError& e) {
        e.pointer = std::string("/") + key + e.pointer;
        throw;
    }
}

/// Throws FieldError unless `j` is an object whose keys are all among `allowed`.
void checkKeys(const Json& j, std::initializer_list<const char*> allowed);

}  // namespace ta
