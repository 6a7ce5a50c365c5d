#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// Writes on the menu's continue button which level it opens: the highest unlocked one.
class ContinueCaption : public Component {
public:
    static void describe(Describe<ContinueCaption>& d);

    Ref<Text> caption;
    /// Put before the level number.
    std::string prefix = "Level ";

    void onStart() override;
};

}  // namespace ta
