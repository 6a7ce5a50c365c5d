// The shipped "stress" scene the stress benchmark runs: copies of its inactive mummy template,
// woken, close in on the target from every side of the arena.
#include "enemy_test_support.h"

namespace ta::test {
namespace {

TEST_F(EnemyTest, CopiesOfTheStressScenesMummyCloseInOnTheTarget) {
    f.loadScene("stress");
    SceneObject& target = f.object("Target");
    const SceneObject& enemy = f.named("Enemy");
    ASSERT_FALSE(enemy.activeSelf());

    const Vec3 spots[] = {{-20, 0.5f, -20}, {20, 0.5f, -20}, {-20, 0.5f, 20}, {20, 0.5f, 20},
                          {0, 0.5f, -25},   {25, 0.5f, 0},   {0, 0.5f, 25},   {-25, 0.5f, 0}};
    std::vector<SceneObject*> copies;
    for (Vec3 p : spots) {
        copies.push_back(&f.scene().instantiate(enemy, p, Quat(1, 0, 0, 0)));
        copies.back()->setActive(true);
    }
    f.step();
    for (SceneObject* o : copies) o->sendMessage("wakeUp");

    auto distances = [&] {
        std::vector<float> d;
        for (SceneObject* o : copies) d.push_back(glm::distance(o->position(), target.position()));
        return d;
    };
    std::vector<float> before = distances();
    f.run(4);
    std::vector<float> after = distances();
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_LT(after[i], before[i] - 3) << "copy " << i << " from (" << spots[i].x << ", " << spots[i].z << ")";
    for (const LogLine& line : f.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace ta::test
