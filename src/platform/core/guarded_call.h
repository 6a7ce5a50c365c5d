#pragma once
// One component's fault is its own: every call the engine makes into a component goes through
// guardedCall, so an exception costs that component, never the frame or the program.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace ta {

/// Runs `fn`, a call into `c` named `where` ("onUpdate", "sequence 'SoundWin'", ...). An exception
/// that escapes is logged once with the object, the type and `where`, and `c` is disabled.
/// False when `fn` threw. `where` becomes a string only then: the lifecycle calls of a removal
/// pass name a literal each.
template <class Fn>
bool guardedCall(Component& c, std::string_view where, Fn&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        c.fail(std::string(where), e.what());
    } catch (...) {
        c.fail(std::string(where), "an exception of unknown type");
    }
    return false;
}

/// The named operation of `c`, called through guardedCall; false when `c` has none or it threw.
bool invokeGuarded(Component& c, const std::string& operation, const MessageArg& arg = {});

}  // namespace ta
