#pragma once
#include "platform/core/component.h"
#include "platform/view/texture.h"

namespace ta {

/// A flat picture in the world, in the object's x-y plane, centred on the object.
class SpriteRenderer : public Component {
public:
    static void describe(Describe<SpriteRenderer>& d);

    /// The picture; empty draws a plain rectangle of `color`.
    Ref<Texture> sprite;
    Vec4 color{1, 1, 1, 1};
    /// Width and height in world units, before the object's scale.
    Vec2 size{1, 1};
};

}  // namespace ta
