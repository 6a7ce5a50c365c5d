#pragma once

namespace ta {

/// How a line of text sits in its rectangle.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

}  // namespace ta
