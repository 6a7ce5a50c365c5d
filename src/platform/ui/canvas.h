#pragma once
#include "platform/core/component.h"

namespace ta {

/// The root of an interface: its rectangle is the whole screen, measured in canvas units that
/// scale from `referenceResolution` to the screen's size.
class Canvas : public Component {
public:
    static void describe(Describe<Canvas>& d);
    Vec2 referenceResolution{1280, 720};
    /// 0 matches the screen's width, 1 its height, between them a blend.
    float matchWidthOrHeight = 0.5f;
    /// Canvases of higher order draw over lower ones and are hit first.
    int sortOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The whole screen in canvas units: (0, 0, width, height).
    Vec4 rect() const;

private:
    /// The last scale worked out and what it came from.
    struct Scaled {
        Vec2 screen{-1};
        Vec2 reference{-1};
        float match = -1;
        float factor = 1;
    };
    mutable Scaled scaled_;
};

/// The size of the screen in pixels: the Screen service's, or the reference resolution of
/// `canvas` when the engine has no screen.
Vec2 screenSizeFor(const Canvas& canvas);

}  // namespace ta
