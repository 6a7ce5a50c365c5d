/*
 * Turns the scene's mesh renderers into instance data and the ranges that draw it. Each renderer
 * that passes the filters becomes an item with its grouping key beside its instance; sorting
 * brings equal keys together, and one pass then cuts the items into batches. Batches index the
 * instance array of the same result, so the two belong together.
 */
#include "platform/render/mesh_batches.h"

#include <algorithm>
#include <tuple>

#include "platform/core/scene.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/view_volume.h"

namespace ta {

namespace {
struct Item {
    MeshBatch key;
    MeshInstance instance;
};
bool sameBatch(const MeshBatch& a, const MeshBatch& b) {
    return a.kind == b.kind && a.texture == b.texture && a.seeThrough == b.seeThrough;
}

/// How far from its centre a shape reaches, at scale 1: the shapes fit the unit cube, but for the
/// capsule, 1 wide and 2 tall, whose ends are half spheres.
float reach(MeshKind kind) {
    // Half the unit cube's diagonal is sqrt(3)/2, about 0.866, rounded up so that corners stay
    // inside; the capsule reaches half its height of 2.
    return kind == MeshKind::Capsule ? 1.0f : 0.87f;
}

/// The largest stretch of the model's axes.
float largestScale(const Mat4& model) {
    return std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}
}  // namespace

MeshBatches gatherMeshes(Scene& scene, bool forShadows, const std::optional<Mat4>& seenBy) {
    std::optional<ViewVolume> volume;
    if (seenBy) volume.emplace(*seenBy);
    std::vector<Item> items;
    for (MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (forShadows && !r->castShadows) continue;
        const Vec4 color = r->drawnColor();
        if (color.a <= 0) continue;
        std::optional<MeshKind> kind = r->mesh;
        // A filter wins even when its mesh is empty, which then skips the renderer.
        if (auto* filter = r->get<MeshFilter>()) kind = filter->mesh;
        if (!kind) continue;
        Vec3 scale = r->object().worldScale() * r->shapeScale;
        if (scale.x == 0 || scale.y == 0 || scale.z == 0) continue;
        const Mat4 model = r->shapeToWorld();
        if (volume && !volume->mayContain(Vec3(model[3]), reach(*kind) * largestScale(model))) continue;
        Item item;
        item.key.kind = *kind;
        item.key.texture = forShadows ? nullptr : r->drawnTexture();
        item.key.seeThrough = !forShadows && color.a < 1;
        item.instance = {model, color, Vec3(r->emission), r->tiling};
        items.push_back(item);
    }
    // Solid items come first because false sorts before true; without the sort, equal keys lying
    // apart would open several batches.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tuple(a.key.seeThrough, static_cast<int>(a.key.kind), a.key.texture) <
               std::tuple(b.key.seeThrough, static_cast<int>(b.key.kind), b.key.texture);
    });
    MeshBatches out;
    out.instances.reserve(items.size());
    for (const Item& item : items) {
        if (out.batches.empty() || !sameBatch(out.batches.back(), item.key)) {
            MeshBatch batch = item.key;
            // Taken before the instance is added: keys A, A, B give (first, count) ranges (0, 2)
            // and (2, 1).
            batch.first = static_cast<int>(out.instances.size());
            batch.count = 0;
            out.batches.push_back(batch);
        }
        ++out.batches.back().count;
        out.instances.push_back(item.instance);
    }
    return out;
}

}  // namespace ta
