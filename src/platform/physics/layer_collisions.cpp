/*
 * Reads the pairs of layers that ignore each other from a scene's physics section into one bit
 * mask per layer, and describes that section as a schema. Reading stops at the first error, so no
 * partly filled result is returned.
 */
#include "platform/physics/layer_collisions.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/describe.h"

namespace ta {

namespace {

int layerAt(const Json& pair, size_t i) {
    try {
        const Json& j = pair[i];
        // Checked before get, which would quietly cut 1.5 down to 1.
        if (!j.is_number_integer()) throwWrongType("integer", j);
        int layer = j.get<int>();
        if (layer < 0 || layer >= SceneObject::kLayerCount)
            throw FieldError("a layer is 0 to 31, not " + std::to_string(layer));
        return layer;
    } catch (FieldError& e) {
        // Each level puts its own step in front as the error passes outwards: a bad second layer
        // in the third pair goes from "/1" to "/2/1" to "/ignoreLayerCollisions/2/1".
        e.pointer = "/" + std::to_string(i) + e.pointer;
        throw;
    }
}

}  // namespace

// These limits repeat the checks in fromJson and layerAt, so change them together.
Json LayerCollisions::schema() {
    Json layer = {{"type", "integer"}, {"minimum", 0}, {"maximum", SceneObject::kLayerCount - 1}};
    Json pair = {{"type", "array"}, {"items", layer}, {"minItems", 2}, {"maxItems", 2}};
    return {{"type", "object"},
            {"properties",
             {{"ignoreLayerCollisions",
               {{"type", "array"},
                {"items", pair},
                {"description", "pairs of layers that pass through each other, both ways"}}}}},
            {"additionalProperties", false}};
}

LayerCollisions LayerCollisions::fromJson(const Json& section) {
    if (!section.is_object()) throwWrongType("object", section);
    LayerCollisions out;
    for (auto& [key, value] : section.items()) {
        try {
            if (key != "ignoreLayerCollisions") throw FieldError("unknown field '" + key + "' of the physics section");
            if (!value.is_array()) throwWrongType("array", value);
            for (size_t i = 0; i < value.size(); ++i) {
                try {
                    const Json& pair = value[i];
                    if (!pair.is_array() || pair.size() != 2) throw FieldError("a pair of layers is [a, b]");
                    int a = layerAt(pair, 0), b = layerAt(pair, 1);
                    // Setting both masks lets a lookup start from either layer: [3, 5] sets bit 5
                    // in ignores[3] and bit 3 in ignores[5]. Repeated pairs change nothing, and
                    // [4, 4] makes layer 4 ignore itself.
                    out.ignores[a] |= 1u << b;
                    out.ignores[b] |= 1u << a;
                } catch (FieldError& e) {
                    e.pointer = "/" + std::to_string(i) + e.pointer;
                    throw;
                }
            }
        } catch (FieldError& e) {
            e.pointer = "/" + key + e.pointer;
            throw;
        }
    }
    return out;
}

}  // namespace ta
