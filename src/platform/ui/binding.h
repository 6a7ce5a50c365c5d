#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace ta {

/// A scene-file link from a control to a public operation: {"object": NAME, "operation": OP}
/// calls OP on the components of NAME that have it (only those of "component" when given).
struct Binding {
    Ref<SceneObject> object;
    std::string component;
    std::string operation;
};

/// Calls every binding with `arg`.
void invokeBindings(const std::vector<Binding>& bindings, const MessageArg& arg = {});

}  // namespace ta
