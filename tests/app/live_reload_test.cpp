/*
 * Checks that a running game picks up edits to the files its scene was built from. SetUp writes a
 * small asset folder to a temporary directory, loads the scene Yard from it in an engine and
 * attaches a LiveReload; the tests then rewrite files and call checkNow themselves. Object
 * addresses tell whether a reload happened: the same address means the old scene is still running,
 * another one that it was built again. Failures are followed through the problem list, the log and
 * the notes drawn over the scene.
 */
#include "app/live_reload.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/platform_setup.h"
#include "app/run_options.h"
#include "app/scene_check.h"
#include "localization/labels_data.h"
#include "localization/language_manager.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/mesh_renderer.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

// A scene with a prefab instance and a material record, so that each kind of file it reads can
// be edited.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 30, -30], "rotation": [45, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 26}]},
  {"name": "Block", "position": [1, 0, 2], "components": [{"type": "MeshRenderer", "material": "materials/paint.json"}]},
  {"prefab": "lamp"}]})";
// The tests find their place in these texts by exact match, spaces included, so a change of layout
// here must be repeated in their edit calls.
constexpr const char* kPrefab = R"({"name": "Lamp", "components": [{"type": "MeshRenderer", "color": [1, 1, 0, 1]}]})";
constexpr const char* kPaint = R"({"type": "Material", "color": [1, 0, 0, 1]})";

// The title goes into the JSON unescaped, so it must not hold quotes or backslashes. Label 1 with
// translation key 1 is what the tests read back as English.
std::string labelsSaying(const std::string& title) {
    return R"({"type": "LabelsData", "_labels": [{"_id": 1, "translations": [{"key": 1, "value": ")" + title +
           R"("}]}]})";
}

class LiveReloadTest : public ::testing::Test {
public:
    void SetUp() override {
        registerAllTypes();
        // Opening a file for writing does not create its folder, so the folders have to come
        // first.
        for (const char* folder : {"scenes", "prefabs", "materials"}) fs::create_directories(assets() / folder);
        write("scenes/Yard.json", kScene);
        write("prefabs/lamp.json", kPrefab);
        write("materials/paint.json", kPaint);
        fs::create_directories(assets() / "resources");
        write("resources/LabelsData.json", labelsSaying("Old Yard"));
        EngineConfig config;
        config.assetRoots = assetRoots(assets());
        engine = std::make_unique<Engine>(config);
        addPlatformServices(*engine, PlatformOptions{});
        LabelsData::reload();  // the process's labels are read from this engine's folders
        engine->loadSceneNow("Yard");
        reload = std::make_unique<LiveReload>(*engine, assets());
    }
    void TearDown() override {
        // The labels are the process's: the shipped ones again for the tests that follow.
        setPackagedResourceRoots({TA_SOURCE_ASSETS, TA_BUILD_ASSETS});
        LabelsData::reload();
    }
    fs::path assets() const { return dir.path() / "assets"; }
    /// Writes a file as an editor saving it a moment later would: its time moves on even when
    /// the clock has not ticked since the last write.
    void write(const std::string& name, const std::string& text) {
        fs::path file = assets() / name;
        std::error_code error;
        // For a file that does not exist yet this sets error, and the first write then keeps its
        // natural time.
        auto before = fs::last_write_time(file, error);
        std::ofstream(file) << text;
        // Counts from the file's previous time, not from the clock, so several writes within one
        // tick still get different times.
        if (!error) fs::last_write_time(file, before + std::chrono::seconds(1));
    }
    std::string read(const std::string& name) {
        std::ifstream in(assets() / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void edit(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = read(name);
        size_t at = text.find(from);
        // ASSERT leaves only this helper: the test body goes on with the file unchanged, and its
        // later checks may fail too.
        ASSERT_NE(at, std::string::npos) << from;
        write(name, text.replace(at, from.size(), to));
    }
    // Looks the object up afresh on each call, because a reload replaces the objects and leaves
    // earlier references dangling.
    SceneObject& object(const std::string& name) {
        SceneObject* o = engine->scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    MeshRenderer& renderer(const std::string& name) { return *object(name).get<MeshRenderer>(); }

    // Declared first and so destroyed last, after the engine and the reloader that work on the
    // folder.
    TempDir dir;
    LogCapture log;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LiveReload> reload;
};

TEST_F(LiveReloadTest, AnEditToAnyFileTheSceneReadTakesEffectWithoutARestart) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        std::function<bool(LiveReloadTest&)> seen;
    };
    // The edits add up, as the files are not reset between cases: the second one changes a scene
    // in which the block already stands at x = 4.
    const std::vector<Case> cases = {
        {"scenes/Yard.json", "[1, 0, 2]", "[4, 0, 2]", [](auto& t) { return t.object("Block").position().x == 4; }},
        {"scenes/Yard.json", "\"Block\",", "\"Block\", \"tag\": \"Wall\",",
         [](auto& t) { return t.object("Block").tag() == "Wall"; }},
        {"prefabs/lamp.json", "[1, 1, 0, 1]", "[0, 1, 1, 1]",
         [](auto& t) { return t.renderer("Lamp").color == Vec4(0, 1, 1, 1); }},
        {"materials/paint.json", "[1, 0, 0, 1]", "[0, 0, 1, 1]",
         [](auto& t) { return t.renderer("Block").drawnColor() == Vec4(0, 0, 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // Kept for its address alone; after the reload it must not be dereferenced.
        SceneObject* before = engine->scene().find("Block");
        edit(c.file, c.from, c.to);
        // Saving by itself must change nothing; the edit takes effect in checkNow.
        EXPECT_FALSE(c.seen(*this));
        reload->checkNow();
        EXPECT_TRUE(c.seen(*this));
        EXPECT_NE(engine->scene().find("Block"), before) << "the scene was built again";
        EXPECT_TRUE(reload->problems().empty());
    }
    EXPECT_TRUE(log.contains("scene 'Yard' loaded again after a change to paint.json"));
}

TEST_F(LiveReloadTest, NothingChangedLoadsNothing) {
    SceneObject* before = &object("Block");
    reload->checkNow();
    EXPECT_EQ(&object("Block"), before);
}

TEST_F(LiveReloadTest, ABrokenEditKeepsTheLastGoodSceneAndReportsItsPlaceUntilFixed) {
    // A good edit comes first, so the scene to be kept differs from the one SetUp loaded: x must
    // stay 3, not fall back to 1.
    edit("scenes/Yard.json", "[1, 0, 2]", "[3, 0, 2]");
    reload->checkNow();
    // This stays valid JSON with a value of the wrong type, so the problem is located by a JSON
    // pointer; the next edit breaks the syntax and is located by line and column.
    edit("prefabs/lamp.json", "[1, 1, 0, 1]", "\"bright\"");
    edit("materials/paint.json", "[1, 0, 0, 1]", "[1, 0, 0, 1],");

    SceneObject* running = &object("Block");
    reload->checkNow();
    EXPECT_EQ(&object("Block"), running);
    EXPECT_EQ(object("Block").position().x, 3);
    // The same lines as --check prints for these files.
    std::vector<SceneError> expected = checkSceneFile(assets() / "scenes/Yard.json", assets());
    // The sizes are checked before the loop because it indexes both lists.
    ASSERT_EQ(reload->problems().size(), expected.size());
    ASSERT_EQ(expected.size(), 2u);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reload->problems()[i].what(), std::string(expected[i].what()));
        EXPECT_TRUE(log.contains(expected[i].what())) << expected[i].what();
    }
    EXPECT_EQ(reload->problems()[0].file, (assets() / "materials/paint.json").string());
    // The stray comma takes column 43, so parsing fails at the closing brace in column 44.
    EXPECT_NE(reload->problems()[0].problem.find("line 1, column 44"), std::string::npos);
    EXPECT_EQ(reload->problems()[1].file, (assets() / "prefabs/lamp.json").string());
    EXPECT_EQ(reload->problems()[1].pointer, "/components/0/color");
    // The window shows the same lines over the scene.
    const auto& notes = engine->service<DebugDraw>()->notes();
    // Two problems give three notes, and the problem lines start at index 1.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1], expected[0].what());

    // The scene keeps running meanwhile, and the same problems are not reported again and again.
    engine->frame(1.0f / 60);
    size_t lines = log.lines().size();
    reload->checkNow();
    // An unchanged number of log lines shows that a check with the same broken files stays silent.
    EXPECT_EQ(log.lines().size(), lines);

    write("prefabs/lamp.json", kPrefab);
    reload->checkNow();
    ASSERT_EQ(reload->problems().size(), 1u);
    EXPECT_EQ(reload->problems()[0].file, (assets() / "materials/paint.json").string()) << "still broken";
    // With one of two files repaired the old scene still runs; it is rebuilt once no problem is
    // left.
    EXPECT_EQ(&object("Block"), running);
    write("materials/paint.json", R"({"type": "Material", "color": [0, 1, 0, 1]})");
    reload->checkNow();
    EXPECT_TRUE(reload->problems().empty());
    EXPECT_TRUE(engine->service<DebugDraw>()->notes().empty());
    EXPECT_NE(&object("Block"), running);
    EXPECT_EQ(renderer("Block").drawnColor(), Vec4(0, 1, 0, 1));
    EXPECT_EQ(renderer("Lamp").color, Vec4(1, 1, 0, 1));
}

TEST_F(LiveReloadTest, TheLabelsLoadAgainAndBrokenOnesAreReportedWhileTheOldOnesStay) {
    EXPECT_EQ(LanguageManager::GetString(1, Language::English), "Old Yard");
    write("resources/LabelsData.json", labelsSaying("New Yard"));
    reload->checkNow();
    EXPECT_EQ(LanguageManager::GetString(1, Language::English), "New Yard");
    EXPECT_TRUE(log.contains("scene 'Yard' loaded again after a change to LabelsData.json"));

    // The JSON is well formed but _labels is not a list, so the problem points at that key.
    write("resources/LabelsData.json", R"({"type": "LabelsData", "_labels": 5})");
    reload->checkNow();
    ASSERT_EQ(reload->problems().size(), 1u);
    EXPECT_EQ(reload->problems()[0].file, (assets() / "resources/LabelsData.json").string());
    EXPECT_EQ(reload->problems()[0].pointer, "/_labels");
    EXPECT_EQ(LanguageManager::GetString(1, Language::English), "New Yard");
}

TEST_F(LiveReloadTest, AfterTheGameGoesToAnotherSceneTheFilesOfThatOneAreWatched) {
    write("scenes/Other.json", R"({"objects": [{"name": "Post", "position": [0, 0, 0]}]})");
    engine->loadSceneNow("Other");
    // This check comes before the edits, so the pointer taken next belongs to the scene as it runs
    // before either file changes.
    reload->checkNow();
    SceneObject* post = &object("Post");
    edit("prefabs/lamp.json", "[1, 1, 0, 1]", "[0, 1, 1, 1]");
    reload->checkNow();
    EXPECT_EQ(&object("Post"), post) << "the lamp is the other scene's";
    edit("scenes/Other.json", "[0, 0, 0]", "[0, 0, 5]");
    reload->checkNow();
    EXPECT_EQ(object("Post").position().z, 5);
    EXPECT_TRUE(log.contains("scene 'Other' loaded again after a change to Other.json"));
}

TEST_F(LiveReloadTest, TheCameraKeepsItsViewAndZoom) {
    Camera* camera = Camera::main(engine->scene());
    // These values differ from the scene file, which has the camera at (0, 30, -30) with a field
    // of view of 26, so finding them later proves they were carried over.
    camera->object().setPosition(Vec3(5, 20, -10));
    camera->fieldOfView = 34;
    edit("scenes/Yard.json", "[1, 0, 2]", "[2, 0, 2]");
    reload->checkNow();
    Camera* again = Camera::main(engine->scene());
    // Without a new camera the comparisons below would hold trivially.
    ASSERT_NE(again, camera);
    EXPECT_EQ(again->object().position(), Vec3(5, 20, -10));
    EXPECT_EQ(again->fieldOfView, 34);
}

}  // namespace
}  // namespace ta::test
