#pragma once
#include <array>
#include <cstdint>

#include "platform/core/json.h"

namespace ta {

/// Which layers pass through which: the scene file's "physics" section,
/// `{"ignoreLayerCollisions": [[8, 9], [9, 9]]}` (each pair both ways). Without it every layer
/// collides with every other. Queries are not filtered by it.
struct LayerCollisions {
    /// Bit n of entry m: objects of layer m pass through those of layer n.
    std::array<uint32_t, 32> ignores{};

    /// Reads a section; throws FieldError for an unknown key or a layer outside 0 to 31.
    static LayerCollisions fromJson(const Json& section);
    /// The JSON Schema of a section.
    static Json schema();
    bool operator==(const LayerCollisions&) const = default;
};

}  // namespace ta
