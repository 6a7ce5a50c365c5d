/*
 * Registers the three marks so that scene files can set them.
 */
#include "platform/ui/focus_hint.h"

namespace ta {

void FocusHint::describe(Describe<FocusHint>& d) {
    d.field("first", &FocusHint::first).field("back", &FocusHint::back).field("menu", &FocusHint::menu);
}

}  // namespace ta
