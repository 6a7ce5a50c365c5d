/*
 * Runs checkSceneFile over JSON files and compares the SceneError list it returns with what each
 * file should give. Fixture files with planted faults show that every fault is found at its place,
 * the shipped assets must give no errors, and a file with bad syntax must give exactly one.
 */
#include "app/scene_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

// The pointer must match in full; numbers in it count array elements from zero, so
// /objects/0/layer is the first object's layer.
struct Fault {
    const char* pointer;
    const char* problem;  // a part of the message
};

fs::path fixture(const char* name) {
    return fs::path(TA_TEST_DIR) / "assets" / "check" / name;
}

TEST(SceneCheck, EveryFaultOfAFileIsReportedWithItsPlace) {
    struct Case {
        const char* file;
        std::vector<Fault> faults;
    };
    // The order within a list is free, because each fault is searched for among all the errors of
    // its file.
    const Case cases[] = {
        {"scene_with_faults.json",
         {{"/weather", "unknown field 'weather' of a scene"},
          {"/objects/0/colour", "unknown field 'colour'"},
          {"/objects/0/layer", "outside 0 to 31"},
          {"/objects/0/components/1/type", "unknown component type 'Plaer1'"},
          {"/objects/0/components/0/color", "wrong type"},
          {"/objects/0/components/0/mesh", "unknown mesh 'blob'"},
          {"/objects/1/position", "3 numbers"},
          {"/objects/1/overrides/Nope", "has no child 'Nope'"},
          {"/objects/2/components/0/fieldOfView", "expected number"},
          {"/objects/2/components/1/soundButton", "no object named 'Missing'"}}},
        {"prefab_with_faults.json",
         {{"/scale", "3 numbers"},
          {"/components/0/size", "3 numbers"},
          {"/components/1/mesh", "unknown mesh 'cube'"},
          {"/children/0/prefab", "prefab 'no_such_prefab'"}}},
        {"record_with_faults.json",
         {{"/Health", "expected integer"},
          {"/isAiming", "expected boolean"},
          {"/Speed", "unknown field 'Speed' of ScriptableObjectPlayerData"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<SceneError> errors = checkSceneFile(fixture(c.file), {});
        // The pointers within a case all differ, so equal counts together with every fault found
        // below mean a one-to-one match, with no surplus error.
        EXPECT_EQ(errors.size(), c.faults.size());
        for (const Fault& f : c.faults) {
            auto found = std::find_if(errors.begin(), errors.end(), [&](const SceneError& e) {
                return e.pointer == f.pointer && e.problem.find(f.problem) != std::string::npos;
            });
            EXPECT_NE(found, errors.end()) << "nothing at " << f.pointer << " about " << f.problem;
            // EXPECT_NE doesn't end the test, so the end iterator must be kept from being
            // dereferenced here.
            if (found != errors.end()) {
                EXPECT_EQ(found->file, fixture(c.file).string());
            }
        }
    }
}

TEST(SceneCheck, TheShippedFilesAreValidAndABrokenOneStopsAtItsSyntax) {
    // Walks subfolders too, so a JSON file added to the assets is checked without a change here.
    for (const auto& entry : fs::recursive_directory_iterator(TA_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::vector<SceneError> errors = checkSceneFile(entry.path(), {});
        EXPECT_TRUE(errors.empty()) << entry.path() << ": " << (errors.empty() ? "" : errors[0].what());
    }

    TempDir dir;
    fs::path broken = dir.path() / "broken.json";
    std::ofstream(broken) << "{\"objects\": [\n  {\"name\": }\n]}";
    std::vector<SceneError> errors = checkSceneFile(broken, {});
    // An assertion, since the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].problem.find("syntax error at line 2"), std::string::npos) << errors[0].what();
}

}  // namespace
}  // namespace ta::test
