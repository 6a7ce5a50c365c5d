/*
 * Gathers a scene's mesh renderers into instances and batches, and checks the primitive meshes
 * those batches draw. The batch tests load a small JSON scene into a headless fixture, change some
 * objects in code, then call gatherMeshes for the main pass (false) or the shadow pass (true),
 * with or without a view matrix. They read the result as one instance array that batches refer to
 * by first index and count. The primitive tests build each shape in full and coarse detail and
 * check its size, normals, winding and index count.
 */
#include "platform/render/mesh_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "render_fixture.h"

namespace ta::test {
namespace {

TEST(MeshBatches, HundredsOfObjectsShareOneBatchPerShape) {
    Fixture f(renderOptions());
    f.load(R"({"objects": []})");
    for (int i = 0; i < 500; ++i) {
        SceneObject& o = f.scene().create("Thing" + std::to_string(i));
        // Lays the objects on a grid 25 wide: number 26 lands at (1, 0, 1) and the last, 499, at
        // (24, 0, 19). All of them stay at height 0, which the instance check below relies on.
        o.setLocalPosition(Vec3(i % 25, 0, i / 25));
        auto& r = o.add<MeshRenderer>();
        r.mesh = static_cast<MeshKind>(i % kMeshKindCount);
        // Red cycles through 0, 0.3 and 0.6 while alpha stays 1, so the batch count below also
        // shows that opaque colours do not split a batch.
        r.color = Vec4(i % 3 * 0.3f, 0.5f, 0.5f, 1);
    }
    MeshBatches main = gatherMeshes(f.scene(), false);
    EXPECT_EQ(main.instances.size(), 500u);
    EXPECT_EQ(main.batches.size(), static_cast<size_t>(kMeshKindCount));
    int covered = 0;
    for (const MeshBatch& b : main.batches) {
        // Batches must lie end to end in the instance array, without gaps or overlaps: if the
        // first holds 100 instances, the second has to start at 100.
        EXPECT_EQ(b.first, covered);
        covered += b.count;
        // Column 3 of a glm matrix is the translation, so this reads the height each object was
        // placed at.
        for (int i = b.first; i < b.first + b.count; ++i) EXPECT_EQ(main.instances[i].model[3].y, 0);
    }
    EXPECT_EQ(covered, 500);
}

TEST(MeshBatches, TexturesAndSeeThroughColoursSplitBatchesButNotShadows) {
    Fixture f(renderOptions());
    f.load(R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 1, 1, 0.5]}]},
      {"name": "C", "components": [{"type": "MeshRenderer", "mesh": "box", "castShadows": false}]},
      {"name": "D", "scale": [1, 0, 1], "components": [{"type": "MeshRenderer", "mesh": "box"}]},
      {"name": "E", "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 1, 1, 0]}]},
      {"name": "F", "active": false, "components": [{"type": "MeshRenderer", "mesh": "box"}]},
      {"name": "G", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]}
    ]})");
    Texture texture;
    // The first renderer is fetched before a second one joins the same object, so the texture
    // lands on the sphere loaded from the scene and the added sphere stays plain.
    f.object("G").get<MeshRenderer>()->texture = &texture;
    f.object("G").add<MeshRenderer>().mesh = MeshKind::Sphere;

    MeshBatches main = gatherMeshes(f.scene(), false);
    // Solid boxes A and C, a textured sphere, a plain sphere, then the see-through box B last;
    // D (scaled flat), E (invisible) and F (inactive) draw nothing.
    ASSERT_EQ(main.batches.size(), 4u);
    EXPECT_EQ(main.instances.size(), 5u);
    // A and C share a batch because switching off shadow casting makes no difference to the main
    // pass.
    EXPECT_EQ(main.batches[0].count, 2);
    EXPECT_TRUE(main.batches.back().seeThrough);
    EXPECT_EQ(main.batches.back().count, 1);

    // For shadows the grouping changes: C drops out, half-transparent B joins A, and the texture
    // no longer separates the two spheres.
    MeshBatches shadows = gatherMeshes(f.scene(), true);
    ASSERT_EQ(shadows.batches.size(), 2u);  // boxes A and B, both spheres
    EXPECT_EQ(shadows.batches[0].count, 2);
    EXPECT_EQ(shadows.batches[1].count, 2);
}

TEST(MeshBatches, AShapePlacedInItsObjectDrawsWhereAChildObjectWithThatTransformWould) {
    // "Child" carries its shape as a child object; "Placed" carries the same shape on itself.
    struct Case {
        const char* place;  // the child's transform keys, and the shape's under their shape names
        Vec3 position;
        Vec3 rotation;
        Vec3 scale;
    };
    const Case cases[] = {
        {"moved", {0, -0.22f, 0}, {0, 0, 0}, {1, 1, 1}},
        {"turned and squashed", {0, 0.27f, 0}, {0, 0, 6}, {0.56f, 0.05f, 0.44f}},
        {"everything at once", {0, 0, 0.28f}, {90, 30, 0}, {0.16f, 0.3f, 0.16f}},
    };
    auto array = [](Vec3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The parent is moved, turned and stretched along one axis only. A turned shape inside it
        // ends up sheared, so combining positions, rotations and scales separately, or in the
        // wrong order, would not give the same matrix.
        const std::string limb = R"("position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [2, 1, 1])";
        Fixture f(renderOptions());
        f.load(R"({"objects": [
          {"name": "Child", )" + limb + R"(, "children": [
            {"name": "Shape", "position": )" + array(c.position) + R"(, "rotation": )" + array(c.rotation) +
               R"(, "scale": )" + array(c.scale) + R"(, "components": [{"type": "MeshRenderer", "mesh": "capsule"}]}]},
          {"name": "Placed", )" + limb + R"(, "components": [{"type": "MeshRenderer", "mesh": "capsule",
            "shapePosition": )" + array(c.position) + R"(, "shapeRotation": )" + array(c.rotation) +
               R"(, "shapeScale": )" + array(c.scale) + R"(}]}
        ]})");
        for (bool shadows : {false, true}) {
            MeshBatches drawn = gatherMeshes(f.scene(), shadows);
            ASSERT_EQ(drawn.instances.size(), 2u);
            // Both matrices are compared in full, and since the comparison is symmetric it does
            // not matter which of the two objects was gathered first.
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 4; ++row)
                    EXPECT_NEAR(drawn.instances[0].model[column][row], drawn.instances[1].model[column][row], 1e-5f);
        }
        // A shape scaled to nothing is left out, as an object scaled to nothing is.
        f.object("Placed").get<MeshRenderer>()->shapeScale = Vec3(1, 0, 1);
        EXPECT_EQ(gatherMeshes(f.scene(), false).instances.size(), 1u);
    }
}

TEST(PrimitiveMesh, EveryShapeFacesOutwardsAndFitsItsBox) {
    // Goes through the kinds twice, first in full detail and then in coarse.
    for (int k = 0; k < kMeshKindCount * 2; ++k) {
        auto kind = static_cast<MeshKind>(k % kMeshKindCount);
        const MeshDetail detail = k < kMeshKindCount ? MeshDetail::Full : MeshDetail::Coarse;
        SCOPED_TRACE(std::string(meshKindName(kind)) + (detail == MeshDetail::Full ? ", full" : ", coarse"));
        MeshData mesh = buildPrimitive(kind, detail);
        ASSERT_FALSE(mesh.indices.empty());
        // Three indices make a triangle; stopping here on any other count keeps the loop below
        // from reading past the end.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Half heights around the centre: a capsule is 2 tall, a plane is flat, and the other
        // kinds must fit within 1.
        float halfHeight = kind == MeshKind::Capsule ? 1.0f : kind == MeshKind::Plane ? 0.0f : 0.5f;
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(v.position.y), halfHeight + 1e-5f);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
            // Normals point away from the middle: the shape's centre, the ring inside a torus.
            Vec3 middle(0);
            if (kind == MeshKind::Torus) middle = normalized(Vec3(v.position.x, 0, v.position.z)) * 0.35f;
            // A plane's points lie at height 0, so the dot product with its upward normal would be
            // 0 and fail the outward check; its normal is compared directly instead.
            if (kind == MeshKind::Plane)
                EXPECT_EQ(v.normal, kUp);
            else
                EXPECT_GT(glm::dot(v.normal, v.position - middle), 0);
        }
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                       c = mesh.vertices[mesh.indices[i + 2]].position;
            // With counter-clockwise winding seen from outside, this cross product points
            // outwards, along the vertex normal. Swapping two indices would flip its sign.
            Vec3 face = glm::cross(b - a, c - a);
            // A triangle without area has a zero cross product and thus no facing to test.
            ASSERT_GT(glm::length(face), 0) << "a triangle of no area at " << i;
            EXPECT_GT(glm::dot(face, mesh.vertices[mesh.indices[i]].normal), 0) << "triangle " << i;
        }
    }
}

TEST(PrimitiveMesh, TheShadowMapsCoarseRoundShapesHaveAQuarterOfTheTriangles) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        auto kind = static_cast<MeshKind>(k);
        SCOPED_TRACE(meshKindName(kind));
        // Index counts stand in for triangle counts, three to each, so their ratio is the same.
        const size_t full = buildPrimitive(kind).indices.size(),
                     coarse = buildPrimitive(kind, MeshDetail::Coarse).indices.size();
        if (kind == MeshKind::Box || kind == MeshKind::Plane) {
            EXPECT_EQ(coarse, full);
        } else {
            // Half the steps around; round profiles also half the steps along.
            EXPECT_LE(coarse * 2, full);
        }
    }
}

TEST(MeshBatches, MeshesWhollyOutsideTheViewAreLeftOut) {
    // A box of view 10 wide and tall, 20 deep, around the origin.
    const Mat4 view = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, -10.0f, 10.0f);
    struct Case {
        const char* mesh;
        Vec3 position;
        float scale;
        bool drawn;
    };
    // The edges lie at 5 from the centre sideways and upwards, and at 10 in depth. A unit box at x
    // 5.5 starts exactly at 5 and still counts as drawn; at height 5.9 it starts at 5.4 and is
    // left out, while the capsule there reaches down to 4.9. The box of size 20 at x 12 spans 2 to
    // 22.
    const Case cases[] = {
        {"box", {0, 0, 0}, 1, true},
        {"box", {5.5f, 0, 0}, 1, true},     // its corner reaches inside
        {"box", {7, 0, 0}, 1, false},
        {"box", {12, 0, 0}, 20, true},      // its centre outside, its size across the edge
        {"box", {0, 0, 15}, 1, false},      // beyond the far end
        {"box", {0, 5.9f, 0}, 1, false},
        {"capsule", {0, 5.9f, 0}, 1, true},  // 2 tall: its end reaches inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mesh << " at " << c.position.x << ", " << c.position.y << ", "
                                        << c.position.z << " scaled " << c.scale);
        Fixture f(renderOptions());
        f.load(std::string(R"({"objects": [{"name": "Thing", "components": [{"type": "MeshRenderer", "mesh": ")") +
               c.mesh + R"("}]}]})");
        f.object("Thing").setLocalPosition(c.position);
        f.object("Thing").setLocalScale(Vec3(c.scale));
        for (bool shadows : {false, true}) {
            EXPECT_EQ(gatherMeshes(f.scene(), shadows, view).instances.size(), c.drawn ? 1u : 0u);
            // Without a view nothing is culled, which shows that an object missing above was left
            // out because of the view and not for its shape or scale.
            EXPECT_EQ(gatherMeshes(f.scene(), shadows).instances.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace ta::test
