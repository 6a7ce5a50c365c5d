/*
 * Turns clip JSON into checked tracks and events, and samples the tracks at a given time. A clip
 * in its own asset file and one embedded through its codec both end in ClipData::validate, which
 * settles the length, refuses bad keys, builds the rotation arcs and sorts the events. Sampling
 * leans on that work: it needs at least one key per sampled property and strictly increasing
 * times. Errors rise as FieldError, with the outer levels putting their part of the JSON pointer
 * in front.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace ta {

// An unknown key is refused rather than skipped, so a misspelt "rotaton" fails the load instead of
// quietly giving a track that never turns.
void checkKeys(const Json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) throwWrongType("object", j);
    for (auto& [key, value] : j.items()) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&key = key](const char* a) { return key == a; });
        if (!known) throw FieldError("unknown key '" + key + "'", "/" + key);
    }
}

namespace {

template <class K>
void checkAscending(const std::vector<K>& keys, const char* name, float length) {
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string at = std::string("/") + name + "/" + std::to_string(i);
        if (keys[i].time < 0 || keys[i].time > length)
            throw FieldError("key time " + std::to_string(keys[i].time) + " lies outside the clip (0 to " +
                                 std::to_string(length) + ")",
                             at);
        // Equal times are refused too, because bracket divides by the gap between neighbouring
        // keys. Position times 0, 0.5, 0.5 fail at "/position/2".
        if (i > 0 && keys[i].time <= keys[i - 1].time) throw FieldError("key times must increase", at);
    }
}

// Looks at the last key only, before the order has been checked. If times 0, 2, 1 alone decide the
// length it becomes 1, and checkAscending then refuses the key at 2.
template <class K>
float lastTime(const std::vector<K>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

/// The pair of keys around `time` and the fraction between them.
template <class K>
std::tuple<const K*, const K*, float> bracket(const std::vector<K>& keys, float time) {
    // Outside the keys both pointers name the same end key, which holds its value. These two exits
    // also ensure that upper_bound lands strictly inside the list, so that `next` and `next - 1`
    // both exist. The list must not be empty.
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    const K& b = *next;
    const K& a = *(next - 1);
    // Keys at 1 and 3 sampled at 1.5 give (1.5 - 1) / (3 - 1) = 0.25.
    return {&a, &b, (time - a.time) / (b.time - a.time)};
}

}  // namespace

Vec3 sampleVector(const std::vector<VectorKey>& keys, float time) {
    auto [a, b, t] = bracket(keys, time);
    return lerp(a->value, b->value, t);
}

Quat sampleRotation(const std::vector<RotationKey>& keys, float time) {
    auto [a, b, t] = bracket(keys, time);
    return slerp(a->value, b->value, t);
}

// The arcs follow the steps of glm::slerp, so that a sample from them matches slerp() exactly.
std::vector<RotationArc> rotationArcs(const std::vector<RotationKey>& keys) {
    std::vector<RotationArc> arcs;
    // Written as `i + 1 < size` because `size() - 1` would wrap around for an empty list.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        RotationArc arc;
        arc.to = keys[i + 1].value;
        float cosTheta = glm::dot(keys[i].value, arc.to);
        // A quaternion and its negative are the same rotation; a negative dot product means the
        // blend would go the long way round. Only the arc's copy is flipped, the key stays as it
        // was.
        if (cosTheta < 0) {
            arc.to = -arc.to;
            cosTheta = -cosTheta;
        }
        // Near a cosine of 1 the sine approaches 0 and sampling would divide by it, so such arcs
        // leave the angle and sine at 0 and are mixed linearly.
        arc.straight = cosTheta > 1.0f - glm::epsilon<float>();
        if (!arc.straight) {
            arc.angle = std::acos(cosTheta);
            arc.sinAngle = std::sin(arc.angle);
        }
        arcs.push_back(arc);
    }
    return arcs;
}

Quat sampleRotation(const ClipTrack& track, float time) {
    const std::vector<RotationKey>& keys = track.rotation;
    // Only the counts are compared, so after changing a rotation key in place validate must run
    // again to renew the arcs.
    if (track.rotationArcs.size() + 1 != keys.size()) return sampleRotation(keys, time);
    auto [a, b, t] = bracket(keys, time);
    // At or beyond an end there is no arc to use: the last key's index would be one past the arcs.
    if (a == b) return slerp(a->value, b->value, t);
    const RotationArc& arc = track.rotationArcs[static_cast<size_t>(a - keys.data())];
    const Quat& x = a->value;
    const Quat& z = arc.to;
    if (arc.straight)
        return glm::normalize(Quat(glm::mix(x.w, z.w, t), glm::mix(x.x, z.x, t), glm::mix(x.y, z.y, t), glm::mix(x.z, z.z, t)));
    return glm::normalize((std::sin((1.0f - t) * arc.angle) * x + std::sin(t * arc.angle) * z) / arc.sinAngle);
}

// The length is settled first because the key checks compare against it. Arcs and event order are
// results of this call, so it has to be repeated after tracks or events change.
void ClipData::validate() {
    if (length < 0) throw FieldError("a clip's length cannot be negative", "/length");
    float longest = 0;
    for (auto& track : tracks)
        longest = std::max({longest, lastTime(track.position), lastTime(track.rotation), lastTime(track.scale)});
    for (auto& event : events) longest = std::max(longest, event.time);
    // A length of 0 counts as left out: tracks ending at 0.8 and an event at 1.2 give a length of
    // 1.2.
    if (length == 0) length = longest;
    if (length <= 0)
        throw FieldError("a clip needs a length above 0 (give \"length\" or keys after time 0)", "/length");
    // A looping clip counts the lengths it has played; a length of a few microseconds overflows them.
    if (length < kShortestClip)
        throw FieldError("a clip must last at least 0.01 s, got " + std::to_string(length), "/length");
    for (size_t i = 0; i < tracks.size(); ++i) {
        try {
            if (tracks[i].path.empty()) throw FieldError("a track needs the \"path\" of a child of the model", "/path");
            checkAscending(tracks[i].position, "position", length);
            checkAscending(tracks[i].rotation, "rotation", length);
            checkAscending(tracks[i].scale, "scale", length);
            tracks[i].rotationArcs = rotationArcs(tracks[i].rotation);
        } catch (FieldError& e) {
            // The pointer grows on the way out: "/position/2" becomes "/tracks/0/position/2". The
            // bare `throw` passes on this same altered error.
            e.pointer = "/tracks/" + std::to_string(i) + e.pointer;
            throw;
        }
    }
    for (size_t i = 0; i < events.size(); ++i) {
        std::string at = "/events/" + std::to_string(i);
        if (events[i].operation.empty())
            throw FieldError("an event needs the name of an \"operation\"", at + "/operation");
        if (events[i].time < 0 || events[i].time > length)
            throw FieldError("event time lies outside the clip", at + "/time");
    }
    // A stable sort keeps events with equal times in file order, which is also the order they are
    // sent in.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

void AnimationClip::describe(Describe<AnimationClip>& d) {
    // The clip's own keys are those of ClipData; the record's fields mirror them.
    d.field("length", &AnimationClip::length_)
        .field("tracks", &AnimationClip::tracks_)
        .field("events", &AnimationClip::events_);
}

// Tracks and events are moved, so the record's own fields no longer hold them afterwards; `clip`
// is the copy to read. The name is the asset's name, not a key of the file.
void AnimationClip::afterLoad() {
    clip.length = length_;
    clip.tracks = std::move(tracks_);
    clip.events = std::move(events_);
    clip.name = assetName();
    clip.validate();
}

VectorKey FieldCodec<VectorKey>::read(const Json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 4) throw FieldError("a key is [time, x, y, z]");
    float n[4];
    readNumbers(j, n, 4);
    return {n[0], Vec3(n[1], n[2], n[3])};
}

RotationKey FieldCodec<RotationKey>::read(const Json& j, LoadContext& ctx) {
    VectorKey k = FieldCodec<VectorKey>::read(j, ctx);
    return {k.time, fromEuler(k.value)};
}

Json FieldCodec<RotationKey>::write(const RotationKey& k) {
    // Angles are worked out from the quaternion and may differ from the numbers read, for example
    // after a full turn.
    Vec3 e = toEuler(k.value);
    return Json::array({k.time, e.x, e.y, e.z});
}

ClipTrack FieldCodec<ClipTrack>::read(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"path", "position", "rotation", "scale"});
    ClipTrack t;
    readKey(j, "path", t.path, ctx);
    readKey(j, "position", t.position, ctx);
    readKey(j, "rotation", t.rotation, ctx);
    readKey(j, "scale", t.scale, ctx);
    return t;
}

// The arcs are not written, since validate rebuilds them from the keys.
Json FieldCodec<ClipTrack>::write(const ClipTrack& t) {
    return {{"path", t.path},
            {"position", FieldCodec<std::vector<VectorKey>>::write(t.position)},
            {"rotation", FieldCodec<std::vector<RotationKey>>::write(t.rotation)},
            {"scale", FieldCodec<std::vector<VectorKey>>::write(t.scale)}};
}

ClipEvent FieldCodec<ClipEvent>::read(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"time", "operation", "argument"});
    ClipEvent e;
    readKey(j, "time", e.time, ctx);
    readKey(j, "operation", e.operation, ctx);
    if (j.contains("argument")) {
        const Json& a = j["argument"];
        // Integers are tested before numbers in general, which include them: 2 arrives as an int
        // and 2.0 as a float.
        if (a.is_boolean())
            e.argument = a.get<bool>();
        else if (a.is_number_integer())
            e.argument = a.get<int>();
        else if (a.is_number())
            e.argument = a.get<float>();
        else if (a.is_string())
            e.argument = a.get<std::string>();
        else
            throw FieldError("an event's argument is a boolean, a number or a string", "/argument");
    }
    return e;
}

Json FieldCodec<ClipEvent>::write(const ClipEvent& e) {
    Json out = {{"time", e.time}, {"operation", e.operation}};
    std::visit(
        [&](const auto& v) {
            // An event without an argument is written without the key, so that reading it back
            // gives none again.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) out["argument"] = v;
        },
        e.argument);
    return out;
}

ClipData FieldCodec<ClipData>::read(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"name", "length", "tracks", "events"});
    ClipData c;
    readKey(j, "name", c.name, ctx);
    readKey(j, "length", c.length, ctx);
    readKey(j, "tracks", c.tracks, ctx);
    readKey(j, "events", c.events, ctx);
    if (c.name.empty()) throw FieldError("a clip needs a \"name\"", "/name");
    c.validate();
    return c;
}

// This is the settled length, so a clip that left it out is written with an explicit one.
Json FieldCodec<ClipData>::write(const ClipData& c) {
    return {{"name", c.name},
            {"length", c.length},
            {"tracks", FieldCodec<std::vector<ClipTrack>>::write(c.tracks)},
            {"events", FieldCodec<std::vector<ClipEvent>>::write(c.events)}};
}

}  // namespace ta
