/*
 * Ties each component class of the interface to a string name in the one shared TypeRegistry; the
 * names are separate literals, so renaming a class in C++ leaves its registered name unchanged
 * until the string is edited too.
 */
#include "platform/ui/ui_types.h"

#include "platform/ui/controls.h"
#include "platform/ui/focus_hint.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/scroll_text.h"
#include "platform/ui/show_hide.h"
#include "platform/ui/widget.h"

namespace ta {

void registerUiTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Widget>("Widget");
    registry.add<Canvas>("Canvas");
    registry.add<RowLayout>("RowLayout");
    registry.add<Image>("Image");
    registry.add<RawImage>("RawImage");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<Slider>("Slider");
    registry.add<ScrollText>("ScrollText");
    registry.add<FocusHint>("FocusHint");
    registry.add<ShowHide>("ShowHide");
}

}  // namespace ta
