#pragma once
#include <string>

#include "platform/core/component.h"

namespace ta {

/// Opens one scene by its name when its operation is called; a button binds to it.
class SceneLink : public Component {
public:
    static void describe(Describe<SceneLink>& d);

    /// The scene that `open` loads, such as "level1".
    std::string sceneName;

    void open();
};

}  // namespace ta
