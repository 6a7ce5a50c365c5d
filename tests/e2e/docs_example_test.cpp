/*
 * Runs the program on the JSON samples taken straight from the scene format guide, so a guide that
 * no longer matches the program fails here. The first block becomes the scene and the second the
 * crate prefab, both in a temporary asset folder, and the checks read the state dumped after 60
 * frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "e2e/run_game.h"
#include "platform/core/asset_store.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

/// The ```json blocks of a document, in order.
std::vector<std::string> jsonBlocks(const std::string& text) {
    std::vector<std::string> out;
    // `[\s\S]` is used because a dot does not match line breaks, and the lazy `*?` stops at the
    // nearest closing fence instead of running on to the last one.
    std::regex block(R"(```json\n([\s\S]*?)```)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), block); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

TEST(DocsExample, TheSceneFormatsExampleRunsAsWritten) {
    auto blocks = jsonBlocks(readTextFile(fs::path(TA_DOCS_DIR) / "scene-format.md"));
    // Blocks are taken by position, so the scene must stay first in the guide and the prefab
    // second.
    ASSERT_GE(blocks.size(), 2u);
    TempDir assets, prefs;
    fs::create_directories(assets.path() / "scenes");
    fs::create_directories(assets.path() / "prefabs");
    // These unnamed streams close at the end of their statements, so both files are complete
    // before the program starts.
    std::ofstream(assets.path() / "scenes" / "Example.json") << blocks[0];
    std::ofstream(assets.path() / "prefabs" / "crate.json") << blocks[1];
    GameRun run = runGame({"--assets", assets.path().string(), "--scene", "Example", "--frames", "60"}, prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dump["scene"], "Example");
    const Json* big = run.object("BigCrate");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ((*big)["scale"], Json::parse("[2.0, 2.0, 2.0]"));
    const Json* lid = nullptr;
    for (const Json& o : run.dump["objects"])
        if (o["name"] == "Lid" && o["parent"] == "BigCrate") lid = &o;
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ((*lid)["components"]["MeshRenderer"]["color"], Json::parse("[0.8, 0.2, 0.2, 1.0]"));
    // The lid's 0.55 is stretched by the crate's scale of 2 and added to a height of 1, which
    // gives 2.1.
    EXPECT_NEAR((*lid)["position"][1].get<double>(), 1 + 2 * 0.55, 1e-4);
    // The camera glides towards the lid plus its offset.
    const Json* camera = run.object("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_GT((*camera)["position"][0].get<double>(), 2.5);
}

}  // namespace
}  // namespace ta::test
