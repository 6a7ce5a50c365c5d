/*
 * Makes the mummy tests' arena from a JSON text with markers for the mummy's x and z, its fields
 * and extra objects. Opening an arena fills the markers, loads the scene and runs one frame, so a
 * test finds the mummy already set up.
 */
#include "mummy_test_support.h"

namespace ta::test {

namespace {
// The comma expression registers the component while the program's static data is initialised, so
// the type is known before a test loads the arena that names it.
const bool registered = (TypeRegistry::instance().add<StrikeCounter>("StrikeCounter"), true);

const char* kArena = R"({
  "navigation": {"agentRadius": 0.5},
  "objects": [
    {"name": "Manager", "components": [{"type": "Manager", "soundSkeleton": "sounds/skeleton.wav", "soundChavk": "sounds/crunch.wav"}]},
    {"name": "Counter", "components": [{"type": "VictoryCounter", "counting": true, "EnemiesLeft": 5, "VictoryPortal": "Portal", "txtLeft": "Left"}]},
    {"name": "Portal"},
    {"name": "Left", "components": [{"type": "Text"}]},
    {"prefab": "explosion", "position": [0, -50, 0]},
    {"name": "Ground", "position": [0, -1.5, 0], "scale": [60, 1, 60], "components": [{"type": "BoxCollider", "center": [0, -0.3, 0], "walkable": true}]},
    {"name": "Wall", "position": [0, 0, 5], "scale": [6, 4, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "Tank", "tag": "Player", "position": [25, -1, 25], "components": [
      {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1.8, 1.2, 2.5]},
      {"type": "StrikeCounter"}]},
    {"prefab": "mummy", "name": "M", "position": [@X@, -0.5, @Z@], "components": [{"type": "mummy", @FIELDS@}]}
    @EXTRA@
  ]
})";

// Replaces the first occurrence only. The marker must be in the text: otherwise find gives npos
// and std::string::replace throws std::out_of_range.
void replace(std::string& text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
}
}  // namespace

MummyTest::MummyTest() = default;

void MummyTest::open(float x, float z, const std::string& fields, const std::string& extra) {
    std::string scene = kArena;
    replace(scene, "@X@", std::to_string(x));
    replace(scene, "@Z@", std::to_string(z));
    // The marker follows a comma in the JSON, so an empty text would leave that comma dangling; a
    // health of 90 fills the place.
    replace(scene, "@FIELDS@", fields.empty() ? "\"Health\": 90" : fields);
    replace(scene, "@EXTRA@", extra.empty() ? "" : ", " + extra);
    f.load(scene);
    f.step();
}

}  // namespace ta::test
