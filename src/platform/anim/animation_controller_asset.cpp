/*
 * Turns the JSON of a controller into structs, then resolves the names in them to indices. Each
 * field codec reads one record and checks what that record shows by itself; afterLoad() must
 * follow, since names can only be looked up once all the lists are filled. Errors are FieldErrors
 * whose JSON pointer grows on the way out: the inner code names the key and the outer code puts
 * its path in front.
 */
#include "platform/anim/animation_controller_asset.h"

#include <algorithm>
#include <cmath>

namespace ta {

namespace {

// Matches the exact lower-case words, so "Bool" is an error; parameterKindName() must spell the
// same words, or a written record would not read back.
ParameterKind kindFromName(const Json& j) {
    if (!j.is_string()) throwWrongType("\"bool\", \"float\", \"int\" or \"trigger\"", j);
    std::string n = j.get<std::string>();
    if (n == "bool") return ParameterKind::Bool;
    if (n == "float") return ParameterKind::Float;
    if (n == "int") return ParameterKind::Int;
    if (n == "trigger") return ParameterKind::Trigger;
    throw FieldError("unknown parameter kind '" + n + "': use bool, float, int or trigger");
}

// Compares each item with those before it, so the error points at the later of two equals: names
// a, b, a give "/2/name". Lookups by name stop at the first match, so a duplicate could never be
// reached.
template <class T>
void checkUniqueNames(const std::vector<T>& items, const char* what) {
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (items[i].name == items[k].name)
                throw FieldError(std::string("two ") + what + " are named '" + items[i].name + "'",
                                 "/" + std::to_string(i) + "/name");
}

template <class Fn>
void at(const std::string& pointer, Fn fn) {
    try {
        fn();
    } catch (FieldError& e) {
        // The error is caught by reference and rethrown with a bare throw, so the longer pointer
        // travels on in the same object: "/2/name" under "/states" becomes "/states/2/name".
        e.pointer = pointer + e.pointer;
        throw;
    }
}

}  // namespace

const char* parameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Bool:
            return "bool";
        case ParameterKind::Float:
            return "float";
        case ParameterKind::Int:
            return "int";
        case ParameterKind::Trigger:
            return "trigger";
    }
    return "?";
}

void AnimationControllerAsset::describe(Describe<AnimationControllerAsset>& d) {
    d.field("parameters", &AnimationControllerAsset::parameters)
        .field("clips", &AnimationControllerAsset::clips)
        .field("states", &AnimationControllerAsset::states)
        .field("transitions", &AnimationControllerAsset::transitions)
        .field("defaultState", &AnimationControllerAsset::defaultState);
}

int AnimationControllerAsset::parameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationControllerAsset::stateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Checks and resolves in an order that the later steps lean on: unique names first, so that a name
// means one index, then the states with their clips, then the transitions, which look up both
// states and parameters.
void AnimationControllerAsset::afterLoad() {
    at("/parameters", [&] { checkUniqueNames(parameters, "parameters"); });
    at("/clips", [&] { checkUniqueNames(clips, "clips"); });
    at("/states", [&] { checkUniqueNames(states, "states"); });
    if (states.empty()) throw FieldError("a controller needs at least one state", "/states");

    // These pointers go into the clips vector, which must not grow or move its elements
    // afterwards. The asset's own clips come first, in order, so an index into clips is equally
    // one into allClips_.
    allClips_.clear();
    for (auto& c : clips) allClips_.push_back(&c);
    for (size_t i = 0; i < states.size(); ++i) {
        StateDef& s = states[i];
        std::string where = "/states/" + std::to_string(i);
        if (s.externalClip) {
            auto found = std::find(allClips_.begin(), allClips_.end(), s.externalClip);
            // The index is taken before the push: when nothing is found it equals the old size,
            // which is the place the push fills. With 2 own clips the first external clip gets 2,
            // and a second state with the same pointer finds it there and gets 2 as well.
            s.clipIndex = static_cast<int>(found - allClips_.begin());
            if (found == allClips_.end()) allClips_.push_back(s.externalClip);
        } else {
            auto found =
                std::find_if(clips.begin(), clips.end(), [&](const ClipData& c) { return c.name == s.clipName; });
            if (found == clips.end())
                throw FieldError("no clip named '" + s.clipName +
                                     "' among the controller's clips (a clip in its own file is named by its asset "
                                     "name, ending in .json)",
                                 where + "/clip");
            s.clipIndex = static_cast<int>(found - clips.begin());
        }
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = parameterIndex(s.speedParameter);
            if (s.speedParameterIndex < 0 || parameters[s.speedParameterIndex].kind != ParameterKind::Float)
                throw FieldError(
                    "speedParameter '" + s.speedParameter + "' is not a float parameter of this controller",
                    where + "/speedParameter");
        }
    }

    if (defaultState.empty()) defaultState = states.front().name;
    defaultStateIndex_ = stateIndex(defaultState);
    if (defaultStateIndex_ < 0) throw FieldError("no state named '" + defaultState + "'", "/defaultState");

    for (size_t i = 0; i < transitions.size(); ++i) {
        TransitionDef& t = transitions[i];
        std::string where = "/transitions/" + std::to_string(i);
        // -1 stands both for any state and for a name that is not found, so the check below looks
        // at the text again to tell the two apart.
        t.fromIndex = t.from == "*" ? -1 : stateIndex(t.from);
        if (t.from != "*" && t.fromIndex < 0) throw FieldError("no state named '" + t.from + "'", where + "/from");
        t.toIndex = stateIndex(t.to);
        if (t.toIndex < 0) throw FieldError("no state named '" + t.to + "'", where + "/to");
        if (t.duration < 0) throw FieldError("a cross-fade cannot last less than 0 seconds", where + "/duration");
        if (t.conditions.empty() && t.exitTime < 0)
            throw FieldError("a transition needs conditions or an exit time, or it would fire every frame", where);
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            Condition& cond = t.conditions[c];
            std::string cwhere = where + "/conditions/" + std::to_string(c);
            cond.parameterIndex = parameterIndex(cond.parameter);
            if (cond.parameterIndex < 0)
                throw FieldError("no parameter named '" + cond.parameter + "'", cwhere + "/parameter");
            ParameterKind kind = parameters[cond.parameterIndex].kind;
            // The kind and the test must both be boolean or both numeric, and equals is for ints
            // alone. A float with equals passes the first comparison, false against false, and is
            // refused by the second.
            bool boolean = kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
            bool isTest = cond.test == Condition::Test::IsTrue || cond.test == Condition::Test::IsFalse;
            if (boolean != isTest || (cond.test == Condition::Test::Equals && kind != ParameterKind::Int))
                throw FieldError(std::string("this test does not fit the ") + parameterKindName(kind) + " parameter '" +
                                     cond.parameter +
                                     "' (bool and trigger take \"is\", float takes \"greater\" or \"less\", int any of "
                                     "these and \"equals\")",
                                 cwhere);
        }
    }
    // A state's own transitions go before those from any state, each group in list order. One from
    // any state into s itself is left out for s; a transition naming s at both ends stays. With
    // states A and B and transitions 0: * to B, 1: A to B, A gets 1, 0 and B gets none.
    transitionsFrom_.assign(states.size(), {});
    for (size_t s = 0; s < states.size(); ++s) {
        for (size_t i = 0; i < transitions.size(); ++i)
            if (transitions[i].fromIndex == static_cast<int>(s)) transitionsFrom_[s].push_back(static_cast<int>(i));
        for (size_t i = 0; i < transitions.size(); ++i)
            if (transitions[i].fromIndex < 0 && transitions[i].toIndex != static_cast<int>(s))
                transitionsFrom_[s].push_back(static_cast<int>(i));
    }
}

ParameterDecl FieldCodec<ParameterDecl>::read(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"name", "kind", "default"});
    ParameterDecl p;
    readKey(j, "name", p.name, ctx);
    if (p.name.empty()) throw FieldError("a parameter needs a \"name\"", "/name");
    if (!j.contains("kind")) throw FieldError("a parameter needs a \"kind\": bool, float, int or trigger", "/kind");
    at("/kind", [&] { p.kind = kindFromName(j["kind"]); });
    if (j.contains("default")) {
        const Json& v = j["default"];
        // The kind has to be known by now, as it decides how the default is read. All kinds share
        // one float: true becomes 1, false 0, and an int is exact up to 16777216, beyond which
        // neighbours merge.
        at("/default", [&] {
            if (p.kind == ParameterKind::Bool || p.kind == ParameterKind::Trigger)
                p.defaultValue = FieldCodec<bool>::read(v, ctx) ? 1.f : 0.f;
            else if (p.kind == ParameterKind::Int)
                p.defaultValue = static_cast<float>(FieldCodec<int>::read(v, ctx));
            else
                p.defaultValue = FieldCodec<float>::read(v, ctx);
        });
    }
    return p;
}

Json FieldCodec<ParameterDecl>::write(const ParameterDecl& p) {
    return {{"name", p.name}, {"kind", parameterKindName(p.kind)}, {"default", p.defaultValue}};
}

Condition FieldCodec<Condition>::read(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"parameter", "is", "greater", "less", "equals"});
    Condition c;
    readKey(j, "parameter", c.parameter, ctx);
    if (c.parameter.empty()) throw FieldError("a condition needs a \"parameter\"", "/parameter");
    // Each contains() adds 0 or 1, so the sum counts the tests present. A range such as greater 1
    // and less 5 counts 2 and is refused; it takes two conditions on the transition, which must
    // both hold.
    int tests = static_cast<int>(j.contains("is")) + j.contains("greater") + j.contains("less") + j.contains("equals");
    if (tests != 1) throw FieldError("a condition needs exactly one of \"is\", \"greater\", \"less\" or \"equals\"");
    if (j.contains("is")) {
        bool value = true;
        readKey(j, "is", value, ctx);
        c.test = value ? Condition::Test::IsTrue : Condition::Test::IsFalse;
    } else if (j.contains("greater")) {
        c.test = Condition::Test::Greater;
        readKey(j, "greater", c.threshold, ctx);
    } else if (j.contains("less")) {
        c.test = Condition::Test::Less;
        readKey(j, "less", c.threshold, ctx);
    } else {
        c.test = Condition::Test::Equals;
        int value = 0;
        readKey(j, "equals", value, ctx);
        c.threshold = static_cast<float>(value);
    }
    return c;
}

Json FieldCodec<Condition>::write(const Condition& c) {
    Json out = {{"parameter", c.parameter}};
    switch (c.test) {
        case Condition::Test::IsTrue:
            out["is"] = true;
            break;
        case Condition::Test::IsFalse:
            out["is"] = false;
            break;
        case Condition::Test::Greater:
            out["greater"] = c.threshold;
            break;
        case Condition::Test::Less:
            out["less"] = c.threshold;
            break;
        case Condition::Test::Equals:
            out["equals"] = static_cast<int>(c.threshold);
            break;
    }
    return out;
}

StateDef FieldCodec<StateDef>::read(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"name", "clip", "speed", "speedParameter", "loop"});
    StateDef s;
    readKey(j, "name", s.name, ctx);
    if (s.name.empty()) throw FieldError("a state needs a \"name\"", "/name");
    if (s.name == "*") throw FieldError("'*' stands for any state and cannot name one", "/name");
    readKey(j, "clip", s.clipName, ctx);
    if (s.clipName.empty()) throw FieldError("a state needs a \"clip\"", "/clip");
    // A name ending in .json is an asset and is resolved here; any other is left to afterLoad(),
    // because this codec sees only its own record and not the controller's clips.
    if (s.clipName.ends_with(".json"))
        at("/clip", [&] {
            Asset& asset = ctx.asset(s.clipName);
            auto* clip = dynamic_cast<AnimationClip*>(&asset);
            if (!clip) throw FieldError("asset '" + s.clipName + "' is not an AnimationClip");
            // Points into the loaded asset without owning it, so that asset must outlive this
            // state.
            s.externalClip = &clip->clip;
        });
    readKey(j, "speed", s.speed, ctx);
    // Negated so that NaN, for which the comparison is false, is refused too. An absent key leaves
    // the speed at 1, which passes, so j["speed"] is looked up only when it exists.
    if (!(std::abs(s.speed) <= kFastestStateSpeed))
        throw FieldError("'speed' must be from -100 to 100, got " + j["speed"].dump(), "/speed");
    readKey(j, "speedParameter", s.speedParameter, ctx);
    readKey(j, "loop", s.loop, ctx);
    return s;
}

Json FieldCodec<StateDef>::write(const StateDef& s) {
    // The clip goes out by name alone; the pointer and the indices are worked out again on
    // loading.
    return {{"name", s.name},
            {"clip", s.clipName},
            {"speed", s.speed},
            {"speedParameter", s.speedParameter},
            {"loop", s.loop}};
}

TransitionDef FieldCodec<TransitionDef>::read(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"from", "to", "conditions", "exitTime", "duration"});
    TransitionDef t;
    readKey(j, "from", t.from, ctx);
    readKey(j, "to", t.to, ctx);
    if (t.from.empty()) throw FieldError("a transition needs \"from\" (a state's name or \"*\")", "/from");
    if (t.to.empty()) throw FieldError("a transition needs \"to\"", "/to");
    readKey(j, "conditions", t.conditions, ctx);
    // A null exit time counts as absent and keeps -1, which means none; write() puts out that -1,
    // and it reads back as none.
    if (j.contains("exitTime") && !j["exitTime"].is_null()) readKey(j, "exitTime", t.exitTime, ctx);
    readKey(j, "duration", t.duration, ctx);
    return t;
}

Json FieldCodec<TransitionDef>::write(const TransitionDef& t) {
    return {{"from", t.from},
            {"to", t.to},
            {"conditions", FieldCodec<std::vector<Condition>>::write(t.conditions)},
            {"exitTime", t.exitTime},
            {"duration", t.duration}};
}

}  // namespace ta
