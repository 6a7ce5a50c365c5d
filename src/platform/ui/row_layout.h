#pragma once
#include "platform/core/component.h"

namespace ta {

/// Lines up the active child widgets of its object left to right, each at its own size and
/// centred on the height, in place of their anchors: rows of hearts or level pips that the game
/// fills with copies.
class RowLayout : public Component {
public:
    static void describe(Describe<RowLayout>& d);
    /// Canvas units between neighbours.
    float spacing = 4;
    /// Canvas units before the first child.
    float padding = 0;

    /// The rectangle of `child`, a direct child object, inside `parentRect` (canvas units).
    Vec4 placeChild(Vec4 parentRect, const SceneObject& child) const;
};

}  // namespace ta
