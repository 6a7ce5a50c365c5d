/*
 * Passes two messages on to the target object as setActive calls; with no target set, both do
 * nothing.
 */
#include "platform/ui/show_hide.h"

namespace ta {

void ShowHide::describe(Describe<ShowHide>& d) {
    d.field("target", &ShowHide::target).required().message("show", &ShowHide::show).message("hide", &ShowHide::hide);
}

void ShowHide::show() {
    if (target) target->setActive(true);
}

void ShowHide::hide() {
    if (target) target->setActive(false);
}

}  // namespace ta
