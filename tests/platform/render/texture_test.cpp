/*
 * Loads scenes whose `MeshRenderer` names a picture or a mesh, and checks either the decoded
 * pixels or the `SceneError` that stops the load. Files are written to a temporary assets folder
 * before `load`, which finds them by their path relative to that root. The failure tests look at
 * both halves of the error: `pointer` for the place in the scene and `problem` for the cause.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>

#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

namespace ta::test {
namespace {

/// A fixture whose assets folder is a fresh temporary one.
struct TextureAssets {
    // Must stay above `fixture`: members are built in the order they are declared, and the fixture
    // takes its root from this path.
    TempDir dir;
    Fixture fixture;
    TextureAssets() : fixture(withRoot(dir.path())) { std::filesystem::create_directories(dir.path() / "textures"); }
    // Static because it runs in the initializer list, before `fixture` exists.
    static FixtureOptions withRoot(const std::filesystem::path& root) {
        FixtureOptions options = renderOptions();
        options.assetRoots = {root};
        return options;
    }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk on
        // return.
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
};

const char* kSceneWithTexture = R"({"objects": [{"name": "Crate", "components": [
    {"type": "MeshRenderer", "mesh": "box", "texture": "textures/crate.png"}]}]})";

TEST(Texture, APngLoadsWithItsSizeAndPixels) {
    TextureAssets a;
    // Only 16 of the 24 bytes are given; the bottom row is therefore zero.
    const uint8_t pixels[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    ASSERT_TRUE(stbi_write_png((a.dir.path() / "textures/crate.png").c_str(), 2, 3, 4, pixels, 8));
    a.fixture.load(kSceneWithTexture);
    Texture* t = a.fixture.object("Crate").get<MeshRenderer>()->texture.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 3);
    ASSERT_EQ(t->pixels.size(), 24u);
    // Pixel 1 starts at byte 4 and its green is byte 5. A picture loaded upside down would have 0
    // there.
    EXPECT_EQ(t->pixels[4], 0);  // second pixel of the top row is green
    EXPECT_EQ(t->pixels[5], 255);
    EXPECT_EQ(t->assetName(), "textures/crate.png");
}

TEST(Texture, ABrokenOrMissingPictureIsAnErrorNamingTheFileAndThePlace) {
    TextureAssets a;
    a.write("textures/crate.png", "not a picture at all");
    try {
        a.fixture.load(kSceneWithTexture);
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.pointer, "/objects/0/components/0/texture");
        EXPECT_NE(e.problem.find("cannot read image"), std::string::npos) << e.problem;
        EXPECT_NE(e.problem.find("crate.png"), std::string::npos) << e.problem;
    }
    // Now the same scene fails for another reason: the file is absent instead of unreadable.
    std::filesystem::remove(a.dir.path() / "textures/crate.png");
    try {
        a.fixture.load(kSceneWithTexture);
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.pointer, "/objects/0/components/0/texture");
        EXPECT_NE(e.problem.find("'textures/crate.png' not found"), std::string::npos) << e.problem;
    }
}

TEST(MeshRenderer, AnUnknownMeshIsAnErrorListingTheShapes) {
    Fixture f(renderOptions());
    try {
        f.load(R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "mesh": "pyramid"}]}]})");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.pointer, "/objects/0/components/0/mesh");
        EXPECT_NE(e.problem.find("unknown mesh 'pyramid'"), std::string::npos) << e.problem;
        EXPECT_NE(e.problem.find("torus"), std::string::npos) << e.problem;
    }
}

}  // namespace
}  // namespace ta::test
