#pragma once
// The describe-registry: one list per class of what scene files may set, what is dumped, which
// named messages it answers and which sequences start by name. Scene loading, template copies,
// state dumps, interface bindings and message dispatch all read this one list.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/json.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace ta {

class SceneObject;
class Component;
class Asset;
class Sequence;
struct TypeInfo;

/// A named message's argument: none, or one int, bool, float or string.
using MessageArg = std::variant<std::monostate, int, bool, float, std::string>;

/// Anything the registry describes: components and data assets.
class Described : public Trackable {
public:
    /// The registered description of this object's class.
    const TypeInfo& typeInfo() const { return *type_; }

private:
    friend class TypeRegistry;
    const TypeInfo* type_ = nullptr;
};

/// Resolves references while a file is read. Every call throws FieldError for a name that leads
/// nowhere.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The one object of the scene with this name (or "Parent/Child" path).
    virtual SceneObject& objectNamed(const std::string& name) = 0;
    /// An inactive template built from assets/prefabs/NAME.json, one per prefab per scene.
    virtual SceneObject& prefabTemplate(const std::string& name) = 0;
    /// An asset loaded once per process by its name under the assets folder.
    virtual Asset& asset(const std::string& name) = 0;
};

/// Maps objects of a copied tree to their copies; anything else maps to itself.
using Remap = std::function<Trackable*(Trackable*)>;

/// How one field type is read from JSON, written to a dump and fixed up after a copy.
/// Specialise it to let scene files set a new type.
template <class V, class Enable = void>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    bool settable;  // false for internal state: dumped, never set by a file
    bool required = false;                        // a reference that a scene must set
    std::function<bool(const Described&)> isSet;  // references only
    /// The JSON Schema of the field's values; empty for a codec without `schema()`: any value.
    std::function<Json()> schema;
    std::function<void(Described&, const Json&, LoadContext&)> load;
    std::function<Json(const Described&)> save;
    std::function<void(const Described& from, Described& to, const Remap&)> copy;
};

struct MessageInfo {
    std::function<void(Described&, const MessageArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Described>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, MessageInfo> messages;
    std::map<std::string, std::function<Sequence(Described&)>> sequences;
    /// Components of lower order are created first when a scene loads (default 0).
    int createOrder = 0;
    /// A component class (as opposed to a data asset).
    bool isComponent = false;
    /// Which per-frame hooks the class overrides; the frame skips the others.
    struct Hooks {
        bool physicsStep = false, update = false, lateUpdate = false;
    } hooks;

    const FieldInfo* field(const std::string& name) const;
    const MessageInfo* message(const std::string& name) const;
};

const char* messageArgTypeName(const MessageArg& arg);

template <class A>
std::optional<A> messageArgAs(const MessageArg& arg) {
    if constexpr (std::is_same_v<A, float>) {
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return std::nullopt;
    } else {
        if (auto* v = std::get_if<A>(&arg)) return *v;
        return std::nullopt;
    }
}

template <class V>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};

/// Registers one class's fields, state, messages and sequences; see any component's describe().
template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    /// A field that scene files may set; copied with templates and dumped.
    template <class V>
    Describe& field(const char* name, V T::*member) {
        info_.fields.push_back(makeField(name, member, true));
        return *this;
    }
    /// A field whose file value must pass `check`; one that fails is a scene error saying the
    /// field must be `rule` ("above 0").
    template <class V>
    Describe& field(const char* name, V T::*member, bool (*check)(const V&), const char* rule) {
        FieldInfo f = makeField(name, member, true);
        f.load = [member, check, name = std::string(name), rule = std::string(rule)](Described& d, const Json& j, LoadContext& ctx) {
            V value = FieldCodec<V>::read(j, ctx);
            if (!check(value)) throw FieldError("'" + name + "' must be " + rule + ", got " + j.dump());
            static_cast<T&>(d).*member = value;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// Marks the field just added as a reference the component cannot work without: a scene
    /// that leaves it empty is refused at load.
    Describe& required() {
        if (info_.fields.empty() || !info_.fields.back().isSet)
            throw std::logic_error(info_.name + ": only a reference field can be required");
        info_.fields.back().required = true;
        return *this;
    }
    /// Internal state: dumped, never set by a scene file and not copied with templates.
    template <class V>
    Describe& state(const char* name, V T::*member) {
        info_.fields.push_back(makeField(name, member, false));
        return *this;
    }
    Describe& message(const char* name, void (T::*fn)()) {
        info_.messages[name].call = [fn](Described& d, const MessageArg&) { (static_cast<T&>(d).*fn)(); };
        return *this;
    }
    template <class A>
    Describe& message(const char* name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        std::string n = name;
        info_.messages[name].call = [fn, n](Described& d, const MessageArg& arg) {
            auto value = messageArgAs<Arg>(arg);
            if (!value) {
                reportBadArgument(n, arg);
                return;
            }
            (static_cast<T&>(d).*fn)(*value);
        };
        return *this;
    }
    template <class S>
    Describe& sequence(const char* name, S (T::*fn)()) {
        info_.sequences[name] = [fn](Described& d) { return (static_cast<T&>(d).*fn)(); };
        return *this;
    }
    /// Lower orders are created first within a scene load (a controller that prepares state for
    /// the rest of its scene uses a negative order).
    Describe& createOrder(int order) {
        info_.createOrder = order;
        return *this;
    }

    static void reportBadArgument(const std::string& message, const MessageArg& arg);

private:
    template <class V>
    static FieldInfo makeField(const char* name, V T::*member, bool settable) {
        FieldInfo f;
        f.name = name;
        f.settable = settable;
        f.load = [member](Described& d, const Json& j, LoadContext& ctx) {
            static_cast<T&>(d).*member = FieldCodec<V>::read(j, ctx);
        };
        f.save = [member](const Described& d) { return FieldCodec<V>::write(static_cast<const T&>(d).*member); };
        if constexpr (IsRef<V>::value)
            f.isSet = [member](const Described& d) { return bool(static_cast<const T&>(d).*member); };
        if constexpr (requires { FieldCodec<V>::schema(); }) f.schema = [] { return FieldCodec<V>::schema(); };
        if (settable) {
            f.copy = [member](const Described& from, Described& to, const Remap& remap) {
                V& target = static_cast<T&>(to).*member;
                target = static_cast<const T&>(from).*member;
                FieldCodec<V>::remap(target, remap);
            };
        }
        return f;
    }

    TypeInfo& info_;
};

void reportBadMessageArgument(const std::string& message, const MessageArg& arg);
template <class T>
void Describe<T>::reportBadArgument(const std::string& message, const MessageArg& arg) {
    reportBadMessageArgument(message, arg);
}

/// Every described class, by name and by C++ type. Process-wide; filled once at start-up by each
/// subsystem's register function.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    /// Registers T under `name`, calling T::describe to fill in its lists.
    /// Registering the same class again returns its entry; another class under a taken name
    /// throws std::logic_error, since scene files could no longer tell the two apart.
    template <class T>
    TypeInfo& add(const std::string& name) {
        if (auto* existing = find(name)) {
            if (existing->type == typeid(T)) return *existing;
            throw std::logic_error("two classes registered under the name '" + name + "'");
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::unique_ptr<Described>(new T()); };
        if constexpr (requires { &T::onUpdate; }) {
            info->isComponent = true;
            using Base = void (Component::*)();
            info->hooks.physicsStep = !std::is_same_v<decltype(&T::onPhysicsStep), Base>;
            info->hooks.update = !std::is_same_v<decltype(&T::onUpdate), Base>;
            info->hooks.lateUpdate = !std::is_same_v<decltype(&T::onLateUpdate), Base>;
        }
        Describe<T> d(*info);
        T::describe(d);
        return insert(std::move(info));
    }
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    /// Every registered class, by name.
    std::vector<const TypeInfo*> all() const;
    TypeInfo* find(const std::string& name);
    /// The description of T; throws std::logic_error when T was never registered.
    template <class T>
    const TypeInfo& of() const {
        return require(typeid(T));
    }
    const TypeInfo& require(std::type_index type) const;
    /// Creates an instance of a registered class, its type attached.
    std::unique_ptr<Described> create(const TypeInfo& info) const;
    /// Attaches the description to an object made with `new`.
    void attach(Described& object, const TypeInfo& info) const { object.type_ = &info; }

    /// Logs one warning per name that no registered class answers as a message (a typo in a
    /// sender would otherwise fail in silence).
    void checkMessageName(const std::string& name);
    /// The same for the names of sequences started by name.
    void checkSequenceName(const std::string& name);

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::set<std::string> messageNames_, sequenceNames_, warnedNames_;
};

/// Calls the named operation on `target` with `arg`; false when its class has no such operation.
bool invokeOperation(Described& target, const std::string& name, const MessageArg& arg = {});

// ---- codecs of the plain field types ----

[[noreturn]] void throwWrongType(const char* expected, const Json& got);

/// The JSON integer `j` as a V, or nothing when `j` is not an integer or lies outside V's range
/// (the library would silently truncate it).
template <class V>
std::optional<V> integerIn(const Json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<Json::number_unsigned_t>();
        if (std::in_range<V>(v)) return static_cast<V>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<Json::number_integer_t>();
        if (std::in_range<V>(v)) return static_cast<V>(v);
    }
    return std::nullopt;
}

/// Reads an integer of type V; throws FieldError for another type or a value outside V's range.
template <class V>
V readInteger(const Json& j) {
    if (!j.is_number_integer()) throwWrongType("integer", j);
    if (auto v = integerIn<V>(j)) return *v;
    throw FieldError("out of range: " + j.dump() + " is outside " + std::to_string(std::numeric_limits<V>::min()) +
                     " to " + std::to_string(std::numeric_limits<V>::max()));
}

/// No number a level needs comes near this (the arena is a few hundred metres across); larger ones
/// only overflow the physics, navigation, animation and sound code they reach.
constexpr double kLargestFileNumber = 1e6;

/// Reads a number as a float; throws FieldError for another type or a value beyond
/// +-kLargestFileNumber.
float readFloat(const Json& j);

template <>
struct FieldCodec<bool> {
    static bool read(const Json& j, LoadContext&) {
        if (!j.is_boolean()) throwWrongType("boolean", j);
        return j.get<bool>();
    }
    static Json write(bool v) { return v; }
    static Json schema() { return {{"type", "boolean"}}; }
    static void remap(bool&, const Remap&) {}
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static V read(const Json& j, LoadContext&) { return readInteger<V>(j); }
    static Json write(V v) { return v; }
    static Json schema() { return {{"type", "integer"}}; }
    static void remap(V&, const Remap&) {}
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static V read(const Json& j, LoadContext&) {
        if constexpr (std::is_same_v<V, float>) {
            return readFloat(j);
        } else {
            return static_cast<V>(readFloat(j));
        }
    }
    static Json write(V v) { return v; }
    static Json schema() { return {{"type", "number"}}; }
    static void remap(V&, const Remap&) {}
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static V read(const Json& j, LoadContext&) { return static_cast<V>(readInteger<int>(j)); }
    static Json write(V v) { return static_cast<int>(v); }
    static Json schema() { return {{"type", "integer"}, {"description", "an enumeration, by its number"}}; }
    static void remap(V&, const Remap&) {}
};

template <>
struct FieldCodec<std::string> {
    static std::string read(const Json& j, LoadContext&) {
        if (!j.is_string()) throwWrongType("string", j);
        return j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
    static Json schema() { return {{"type", "string"}}; }
    static void remap(std::string&, const Remap&) {}
};

/// Reads [x, y, ...] with exactly N numbers.
void readNumbers(const Json& j, float* out, int n);
/// The schema of an array of `fewest` to `most` numbers.
Json numbersSchema(int fewest, int most, const char* description);

template <>
struct FieldCodec<Vec2> {
    static Vec2 read(const Json& j, LoadContext&) {
        Vec2 v;
        readNumbers(j, &v.x, 2);
        return v;
    }
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
    static Json schema() { return numbersSchema(2, 2, "[x, y]"); }
    static void remap(Vec2&, const Remap&) {}
};
template <>
struct FieldCodec<Vec3> {
    static Vec3 read(const Json& j, LoadContext&) {
        Vec3 v;
        readNumbers(j, &v.x, 3);
        return v;
    }
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
    static Json schema() { return numbersSchema(3, 3, "[x, y, z]"); }
    static void remap(Vec3&, const Remap&) {}
};
/// Colours are [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Vec4> {
    static Vec4 read(const Json& j, LoadContext&) {
        Vec4 v(0, 0, 0, 1);
        if (j.is_array() && j.size() == 3) readNumbers(j, &v.x, 3);
        else readNumbers(j, &v.x, 4);
        return v;
    }
    static Json write(Vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }
    static Json schema() { return numbersSchema(3, 4, "a colour [r, g, b] or [r, g, b, a], 0 to 1"); }
    static void remap(Vec4&, const Remap&) {}
};
/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
    static Quat read(const Json& j, LoadContext& ctx) { return fromEuler(FieldCodec<Vec3>::read(j, ctx)); }
    static Json write(Quat q) { return FieldCodec<Vec3>::write(toEuler(q)); }
    static Json schema() { return numbersSchema(3, 3, "Euler degrees [x, y, z]"); }
    static void remap(Quat&, const Remap&) {}
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static std::vector<V> read(const Json& j, LoadContext& ctx) {
        if (!j.is_array()) throwWrongType("array", j);
        std::vector<V> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                out.push_back(FieldCodec<V>::read(j[i], ctx));
            } catch (FieldError& e) {
                e.pointer = "/" + std::to_string(i) + e.pointer;
                throw;
            }
        }
        return out;
    }
    static Json write(const std::vector<V>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<V>::write(e));
        return out;
    }
    static Json schema() {
        Json items = Json::object();
        if constexpr (requires { FieldCodec<V>::schema(); }) items = FieldCodec<V>::schema();
        return {{"type", "array"}, {"items", items}};
    }
    static void remap(std::vector<V>& v, const Remap& r) {
        for (auto& e : v) FieldCodec<V>::remap(e, r);
    }
};

/// A value that may be absent: null, or the value.
template <class V>
struct FieldCodec<std::optional<V>> {
    static std::optional<V> read(const Json& j, LoadContext& ctx) {
        if (j.is_null()) return std::nullopt;
        return FieldCodec<V>::read(j, ctx);
    }
    static Json write(const std::optional<V>& v) { return v ? FieldCodec<V>::write(*v) : Json(nullptr); }
    static void remap(std::optional<V>& v, const Remap& r) {
        if (v) FieldCodec<V>::remap(*v, r);
    }
};

}  // namespace ta

namespace ta {
/// Sets the fields named by the keys of `values` (all but `skipKeys`); throws FieldError with the
/// key's pointer for an unknown key, internal state, or a value that does not fit.
void applyFields(Described& target, const Json& values, LoadContext& ctx, const std::vector<std::string>& skipKeys);
/// Every field and state entry of `target`, by name.
Json dumpFields(const Described& target);
}  // namespace ta
