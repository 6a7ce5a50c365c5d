#pragma once
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh_kind.h"
#include "platform/view/texture.h"

namespace ta {

/// Draws one primitive shape with its object's transform, lit by the scene's light. The shape may
/// sit anywhere within its object, so that the rigid parts of a model (the wraps and eyes of a
/// limb) are renderers on that limb rather than an object each.
class MeshRenderer : public Component {
public:
    static void describe(Describe<MeshRenderer>& d);

    MeshKind mesh = MeshKind::Box;
    /// Base colour; an alpha below 1 draws the mesh see-through.
    Vec4 color{1, 1, 1, 1};
    /// Multiplies the colour; empty for a plain colour.
    Ref<Texture> texture;
    /// Repeats of the texture across each face.
    Vec2 tiling{1, 1};
    /// Light the surface gives off by itself, added after lighting (alpha unused).
    Vec4 emission{0, 0, 0, 1};
    bool castShadows = true;
    /// Shared surface settings; when set, its colour and picture replace `color` and `texture`.
    Ref<Material> material;
    /// Where the shape sits in its object's space: scaled, then turned, then moved.
    Vec3 shapePosition{0};
    Quat shapeRotation{1, 0, 0, 0};
    Vec3 shapeScale{1};

    /// The shape's model matrix: its placement, then its object's transform.
    Mat4 shapeToWorld() const { return object().localToWorld() * placement(shapePosition, shapeRotation, shapeScale); }

    /// What is drawn: the material's colour and picture where there is a material.
    Vec4 drawnColor() const { return material ? material->color : color; }
    const Texture* drawnTexture() const { return material ? material->_MainTex.get() : texture.get(); }
};

}  // namespace ta
