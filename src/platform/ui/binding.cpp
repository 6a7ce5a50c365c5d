/*
 * Reads scene-file bindings, checks them while the scene loads, and calls them later. Reading
 * resolves the object by name and refuses a binding that none of its components can answer, so a
 * misspelt operation stops the load instead of surfacing at the first click. Calling looks at the
 * object's components afresh, since they may have changed since the load.
 */
#include "platform/ui/binding.h"

#include "platform/core/guarded_call.h"
#include "platform/core/log.h"

namespace ta {

namespace {

// An empty component name matches every type. Loading and calling share this test, so both pick
// components by the same rule.
bool matches(const Component& c, const Binding& b) {
    return b.component.empty() || c.typeInfo().name == b.component;
}

std::string requiredString(const Json& j, const char* key) {
    if (!j.contains(key)) throw FieldError(std::string("a binding needs \"") + key + "\"");
    const Json& v = j[key];
    if (!v.is_string())
        throw FieldError(std::string("wrong type: expected a string, got ") + describeJson(v), std::string("/") + key);
    return v.get<std::string>();
}

}  // namespace

void invokeBindings(const std::vector<Binding>& bindings, const MessageArg& arg) {
    for (const Binding& b : bindings) {
        SceneObject* target = b.object.get();
        if (!target) {
            Log::warning("the object bound to '" + b.operation + "' is gone; the call is skipped");
            continue;
        }
        // An operation may add components to its own object; the ones there now are called.
        std::vector<Component*> components;
        for (auto& c : target->components()) components.push_back(c.get());
        for (Component* c : components)
            if (matches(*c, b)) invokeGuarded(*c, b.operation, arg);
    }
}

Binding FieldCodec<Binding>::read(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throwWrongType("a binding {\"object\": NAME, \"operation\": OP}", j);
    // A stray key is refused rather than ignored: a misspelt "component" would otherwise quietly
    // widen the binding to every type.
    for (auto& [key, value] : j.items())
        if (key != "object" && key != "operation" && key != "component")
            throw FieldError("unknown key '" + key + "' of a binding (it takes object, operation and component)",
                             "/" + key);
    Binding b;
    std::string name = requiredString(j, "object");
    try {
        b.object = &ctx.objectNamed(name);
    } catch (FieldError& e) {
        // The place gets this key in front, and the bare `throw` passes on the same, changed
        // exception.
        e.pointer = "/object" + e.pointer;
        throw;
    }
    b.operation = requiredString(j, "operation");
    if (j.contains("component")) {
        b.component = requiredString(j, "component");
        if (!TypeRegistry::instance().find(b.component))
            throw FieldError("unknown component type '" + b.component + "'", "/component");
    }
    // One component that has the operation is enough. This comes last because it needs the object,
    // the operation and the type filter all filled in.
    for (auto& c : b.object->components())
        if (matches(*c, b) && c->typeInfo().message(b.operation)) return b;
    std::string which = b.component.empty() ? "no component" : "no " + b.component;
    throw FieldError("'" + name + "' has " + which + " with an operation '" + b.operation + "'", "/operation");
}

Json FieldCodec<Binding>::schema() {
    // Closed to additional properties, to agree with read(), which rejects unknown keys.
    return {{"type", "object"},
            {"description",
             "calls the operation on the components of the object that have it (of one type, with \"component\")"},
            {"properties",
             {{"object", FieldCodec<Ref<SceneObject>>::schema()},
              {"operation", {{"type", "string"}}},
              {"component", {{"type", "string"}, {"description", "a registered component type"}}}}},
            {"required", {"object", "operation"}},
            {"additionalProperties", false}};
}

Json FieldCodec<Binding>::write(const Binding& b) {
    Json out{{"object", FieldCodec<Ref<SceneObject>>::write(b.object)}, {"operation", b.operation}};
    // No filter is written as no key, which read() turns back into an empty filter.
    if (!b.component.empty()) out["component"] = b.component;
    return out;
}

}  // namespace ta
