#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace ta {

/// A scene-file link from a control to a public operation:
/// {"object": NAME, "operation": OP} calls OP on every component of NAME that has it;
/// {"object": NAME, "component": TYPE, "operation": OP} only on those of type TYPE.
struct Binding {
    Ref<SceneObject> object;
    std::string component;
    std::string operation;
};

/// Calls every binding with `arg`; a binding whose object is gone is skipped with a warning.
void invokeBindings(const std::vector<Binding>& bindings, const MessageArg& arg = {});

/// Reads a binding; the object must exist and carry a component with the operation, or the load
/// fails with the place in the file.
template <>
struct FieldCodec<Binding> {
    static Binding read(const Json& j, LoadContext& ctx);
    static Json write(const Binding& b);
    static Json schema();
    static void remap(Binding& b, const Remap& remap) { FieldCodec<Ref<SceneObject>>::remap(b.object, remap); }
};

}  // namespace ta
