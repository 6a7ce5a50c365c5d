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
    /// Put before the level number when there is no label.
    std::string prefix = "Level ";
    /// A label whose text, in the current language, frames the number: "{0}" stands for it
    /// ("Level {0}", "{0}-деңгей"). -1: `prefix` and the number.
    int labelID = -1;

    void onEnable() override;
    void onDisable() override;

private:
    void refresh();
};

}  // namespace ta
