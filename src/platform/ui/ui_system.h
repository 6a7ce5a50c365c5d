#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace ta {

class Widget;

/// The interface: lays out canvases on the screen, hit-tests screen points and turns pointer
/// presses and releases into clicks on buttons and toggles.
class UiSystem : public Service {
public:
    /// Active hit-target widgets under a screen point (pixels from the bottom-left), topmost first.
    virtual std::vector<Widget*> hitTest(Vec2 screen) const = 0;
};

}  // namespace ta
