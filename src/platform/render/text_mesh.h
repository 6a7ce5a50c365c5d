#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/view/text_alignment.h"

namespace ta {

/// Text standing in the world, in the object's x-y plane and read from its -z side (a camera
/// looking along the object's forward sees it the right way round). DejaVu Sans.
class TextMesh : public Component {
public:
    static void describe(Describe<TextMesh>& d);

    std::string text;
    /// Height of one line of text in world units, before the object's scale.
    float characterSize = 1.0f;
    Vec4 color{1, 1, 1, 1};
    /// Which end of each line sits at the object's origin (the block is centred vertically).
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace ta
