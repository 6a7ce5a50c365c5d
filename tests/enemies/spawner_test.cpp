/*
 * Checks that spawn1 copies its template enemy to the given points once per spawnTime of game
 * time, and that a period below the limit fails the load. The tests build a scene from a period
 * and a list of points, run it in steps of 0.05 s and count the copies.
 */
#include "enemies/spawn1.h"
#include "enemy_test_support.h"

namespace ta::test {
namespace {

// Both arguments go into the JSON unquoted, so points must be a whole JSON array and spawnTime a
// number as written, even one the loader will refuse.
std::string spawnerScene(const std::string& spawnTime, const std::string& points) {
    return enemyArena({0, 0, -20}, R"(
      {"name": "Grunt", "active": false, "position": [0, -40, 0], "components": [{"type": "HitLog"}]},
      {"name": "PointA", "position": [5, 0, 5], "rotation": [0, 90, 0]},
      {"name": "PointB", "position": [-5, 0, 8], "rotation": [0, 180, 0]},
      {"name": "Spawner", "components": [{"type": "spawn1", "enemy": "Grunt", "spawnTime": )" +
                                       spawnTime + R"(, "spawnPoints": )" + points + "}]}");
}

class Spawner : public EnemyTest {
protected:
    /// The spawned copies (the inactive template is not counted: its copies are as it is).
    std::vector<SceneObject*> copies() {
        // Copies share the template's name and are inactive like it, so height tells them apart:
        // the template lies at y -40 and the points at y 0.
        std::vector<SceneObject*> out;
        for (SceneObject* o : f.scene().objects())
            if (o->name() == "Grunt" && o->position().y > -1) out.push_back(o);
        return out;
    }
};

TEST_F(Spawner, CopiesAppearAtEveryPeriodAndOnlyAtTheSpawnPoints) {
    f.load(spawnerScene("7", R"(["PointA", "PointB"])"));
    struct Check {
        float at;
        size_t copies;
    };
    float elapsed = 0;
    // The times stand just before and after multiples of 7: nothing at the start, the first copy
    // by 7.1 s, and ten by 70.1 s.
    for (Check c :
         {Check{6.9f, 0}, Check{7.1f, 1}, Check{13.9f, 1}, Check{14.1f, 2}, Check{21.1f, 3}, Check{70.1f, 10}}) {
        f.run(c.at - elapsed, 0.05f);
        elapsed = c.at;
        EXPECT_EQ(copies().size(), c.copies) << "at " << c.at << " s";
    }
    int atA = 0, atB = 0;
    for (SceneObject* copy : copies()) {
        bool a = glm::distance(copy->position(), Vec3(5, 0, 5)) < 1e-4f &&
                 angleBetween(copy->rotation(), fromEuler({0, 90, 0})) < 0.1f;
        bool b = glm::distance(copy->position(), Vec3(-5, 0, 8)) < 1e-4f &&
                 angleBetween(copy->rotation(), fromEuler({0, 180, 0})) < 0.1f;
        EXPECT_TRUE(a || b) << "a copy at " << copy->position().x << ", " << copy->position().z;
        atA += a;
        atB += b;
    }
    // How the ten copies divide between the points is left open; each point must only have been
    // used.
    EXPECT_GT(atA, 0);
    EXPECT_GT(atB, 0);
}

TEST_F(Spawner, NoPointsMakeNoCopiesAndAFrozenGameMakesNoneEither) {
    f.load(spawnerScene("1", "[]"));
    f.run(3.5f, 0.05f);
    EXPECT_TRUE(copies().empty());

    f.load(spawnerScene("1", R"(["PointA"])"));
    f.engine().time().setTimeScale(0);
    f.run(3.5f, 0.05f);
    EXPECT_TRUE(copies().empty());
    f.engine().time().setTimeScale(1);
    // One copy after 1.05 s of running time shows that the 3.5 frozen seconds were not saved up,
    // which would have given more.
    f.run(1.05f, 0.05f);
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(Spawner, APeriodTooShortIsRefusedAtLoadNamingTheField) {
    for (const char* bad : {"0", "-2.5", "1e-30", "0.09"}) {
        try {
            f.load(spawnerScene(bad, R"(["PointA"])"));
            ADD_FAILURE() << "spawnTime " << bad << " was accepted";
        } catch (const SceneError& e) {
            // The 10 is the spawner's index in the scene's object list, so an object added ahead
            // of it changes this path.
            EXPECT_EQ(e.pointer, "/objects/10/components/0/spawnTime") << bad;
            EXPECT_NE(e.problem.find("must be at least 0.1 seconds"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ta::test
