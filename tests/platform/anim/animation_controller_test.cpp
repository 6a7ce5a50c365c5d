/*
 * Tests the animation controller by playing small JSON assets, written to a temporary folder, on a
 * model with a single arm. Parameters are set on the controller, frames of fixed length are
 * stepped, and the state, playhead, arm transform and called operations are then compared with
 * values worked out from the keys. A second group runs two equal models side by side, one read
 * every frame and one rarely, to show that a pose worked out late is the same to the bit. Assets
 * must be written before the scene that names them is loaded.
 */
#include "platform/anim/animation_controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/anim/anim_types.h"
#include "platform/anim/animation.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

/// Writes down the operations that clip events call on its object.
class EventListener : public Component {
public:
    // Clip events name their operation as a string, so the names given here must match those in
    // the clips.
    static void describe(Describe<EventListener>& d) {
        d.message("step", &EventListener::step).message("hit", &EventListener::hit);
    }
    std::vector<std::string> heard;
    // The argument comes from the event in the clip. The time is written down too, so a test that
    // compares only the argument has to cut the text short.
    void step(int n) { heard.push_back("step " + std::to_string(n) + " at " + std::to_string(time().time())); }
    void hit() { heard.push_back("hit"); }
};
// The comma expression runs while the program's globals are set up, so the types are known before
// a test loads a scene that names them. The final true only gives the constant a value.
const bool registered = (registerAnimTypes(), TypeRegistry::instance().add<EventListener>("EventListener"), true);

// Idle holds the arm at x 0; Walk slides it to x 10 over each second of its loop, at the speed of
// "moveSpeed"; Strike turns it 90 degrees about y over half a second and holds; Rage grows it.
const char* kWalker = R"({
  "type": "AnimationControllerAsset",
  "parameters": [
    {"name": "moveSpeed", "kind": "float"}, {"name": "angry", "kind": "bool"},
    {"name": "phase", "kind": "int", "default": 1}, {"name": "strike", "kind": "trigger"}
  ],
  "defaultState": "Idle",
  "clips": [
    {"name": "idle", "length": 1, "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0]]}]},
    {"name": "walk", "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [1, 10, 0, 0]]}],
     "events": [{"time": 0.5, "operation": "step", "argument": 7}]},
    {"name": "strike", "length": 0.5, "tracks": [{"path": "Arm", "rotation": [[0, 0, 0, 0], [0.5, 0, 90, 0]]}],
     "events": [{"time": 0.25, "operation": "hit"}]},
    {"name": "rage", "length": 2, "tracks": [{"path": "Arm", "scale": [[0, 1, 1, 1], [2, 3, 3, 3]]}]}
  ],
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Walk", "clip": "walk", "speedParameter": "moveSpeed"},
    {"name": "Strike", "clip": "strike", "loop": false},
    {"name": "Rage", "clip": "rage"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "moveSpeed", "greater": 0.1}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "moveSpeed", "less": 0.1}], "duration": 0.5},
    {"from": "*", "to": "Strike", "conditions": [{"parameter": "strike", "is": true}]},
    {"from": "Strike", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Rage", "conditions": [{"parameter": "angry", "is": true}, {"parameter": "phase", "equals": 2}]}
  ]
})";

// The arm starts at y 1 while the position keys have y 0, so a controller that did not pose it
// would show.
const char* kScene = R"({"objects": [
  {"name": "Model", "components": [{"type": "AnimationController", "controller": "animation/test_walker.json"}, {"type": "EventListener"}],
   "children": [{"name": "Arm", "position": [0, 1, 0]}]}
]})";

// Frames of 1/64 s add up exactly, so times land on the keys.
constexpr float kDt = 1.0f / 64.0f;

// The accessors look their objects up on each call, because a load or restart replaces the scene
// and would leave a stored reference dangling.
class AnimationTest : public ::testing::Test {
protected:
    // The options read the path of the temporary folder, so that member has to be declared, and
    // thus built, before the fixture. It is also destroyed after the fixture.
    AnimationTest() : f(options()) {}
    FixtureOptions options() {
        FixtureOptions o;
        o.assetRoots = {assets.path(), TA_SOURCE_ASSETS};
        // The animation service is added by the test itself while the engine is set up, before a
        // scene is loaded.
        o.setUpEngine = [](Engine& e) { e.addService(std::make_unique<Animation>(e)); };
        return o;
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((assets.path() / name).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before a load reads it.
        std::ofstream(assets.path() / name) << text;
    }
    // The asset goes to disk first because the scene refers to it by path. The one frame run after
    // the load puts on the first pose, so tests start with Idle already applied.
    void loadWalker() {
        write("animation/test_walker.json", kWalker);
        f.load(kScene);
        f.step(1, kDt);
    }
    AnimationController& anim() { return *f.object("Model").get<AnimationController>(); }
    SceneObject& arm() { return *f.object("Model").child("Arm"); }
    std::vector<std::string>& heard() { return f.object("Model").get<EventListener>()->heard; }
    // Rounds to the nearest whole number of frames: 0.5 s is 32 frames, while 0.4 s is 25.6 and
    // becomes 26, or 0.40625 s.
    void seconds(float s) { f.step(static_cast<int>(s / kDt + 0.5f), kDt); }

    // Must stay above the fixture, which uses its path while being built.
    TempDir assets;
    Fixture f;
};

// Idle keys only the position, so the arm drops from y 1 to 0 while its scale keeps the value it
// had in the scene.
TEST_F(AnimationTest, ItBeginsInTheDefaultStateAndKeysMoveOnlyTheChannelsTheyName) {
    loadWalker();
    EXPECT_EQ(anim().currentState(), "Idle");
    EXPECT_EQ(anim().getInteger("phase"), 1);
    EXPECT_EQ(arm().localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(arm().localScale(), Vec3(1));
}

// Each case starts from a fresh Idle and gets one frame to move. The threshold case also depends
// on float precision: 0.1f is slightly more than the double 0.1, so the comparison has to be made
// between floats for the state to stay Idle.
TEST_F(AnimationTest, TransitionsFollowTheirConditions) {
    struct Case {
        const char* name;
        std::function<void(AnimationController&)> set;
        const char* state;
    } cases[] = {
        {"float above its threshold", [](auto& a) { a.setFloat("moveSpeed", 0.5f); }, "Walk"},
        {"float at its threshold (strict)", [](auto& a) { a.setFloat("moveSpeed", 0.1f); }, "Idle"},
        {"bool alone, int not equal", [](auto& a) { a.setBool("angry", true); }, "Idle"},
        {"bool and int equal", [](auto& a) { a.setBool("angry", true), a.setInteger("phase", 2); }, "Rage"},
        {"trigger from any state", [](auto& a) { a.setTrigger("strike"); }, "Strike"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.restart();
        loadWalker();
        c.set(anim());
        f.step(1, kDt);
        EXPECT_EQ(anim().currentState(), c.state);
    }
}

// Normalized time counts whole cycles and does not wrap: 1 s at speed 0.5 gives 0.5, and 0.5 s at
// speed 2 adds 1.0 to make 1.5. The pose uses the fraction, so x is 5 both times. The frame that
// enters Walk already advances it; losing that frame would miss the tolerance.
TEST_F(AnimationTest, ASpeedParameterScalesTheClipAndKeysInterpolateLinearly) {
    loadWalker();
    anim().setFloat("moveSpeed", 0.5f);
    seconds(1.0f);  // half a walk cycle at half speed
    EXPECT_EQ(anim().currentState(), "Walk");
    EXPECT_NEAR(anim().normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(arm().localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(arm().localPosition().y, 0.0f, 1e-6f);
    anim().setFloat("moveSpeed", 2.0f);
    seconds(0.5f);  // one more cycle: it loops back to x 5
    EXPECT_NEAR(anim().normalizedTime(), 1.5f, 1e-4f);
    EXPECT_NEAR(arm().localPosition().x, 5.0f, 1e-3f);
}

TEST_F(AnimationTest, APartOfTheModelThatIsRemovedIsPosedNoMore) {
    loadWalker();
    anim().setFloat("moveSpeed", 1.0f);
    seconds(0.25f);
    // Retired, not yet freed: the scene frees removed objects only after many removals.
    SceneObject* removed = &arm();
    f.scene().destroy(*removed);
    f.step(1, kDt);
    // The child can no longer be found by name, which is why the pointer was taken before the
    // removal.
    ASSERT_EQ(f.object("Model").child("Arm"), nullptr);
    Vec3 where = removed->localPosition();
    seconds(0.25f);
    // A quarter second of walking would have moved the arm by 2.5, so an unchanged position shows
    // that the controller has let go of it.
    EXPECT_EQ(removed->localPosition(), where);
    EXPECT_EQ(anim().currentState(), "Walk") << "the rest of the model plays on";
}

// Two models on one controller asset, driven alike: the twin's arm is looked at only now and
// then, so its poses are worked out late, and must come out as the model's, read every frame.
const char* kTwins = R"({"objects": [
  {"name": "Model", "components": [{"type": "AnimationController", "controller": "animation/test_walker.json"}, {"type": "EventListener"}],
   "children": [{"name": "Arm", "position": [0, 1, 0]}]},
  {"name": "Twin", "components": [{"type": "AnimationController", "controller": "animation/test_walker.json"}, {"type": "EventListener"}],
   "children": [{"name": "Arm", "position": [0, 1, 0]}]}
]})";

// Another asset for the same model: it holds the arm still, at twice its size.
const char* kStill = R"({"type": "AnimationControllerAsset", "clips": [{"name": "still",
  "length": 1, "tracks": [{"path": "Arm", "scale": [[0, 2, 2, 2]]}]}], "states": [{"name": "Still", "clip": "still"}]})";

// Compares bytes rather than values, with no tolerance, so even 0 and -0 differ. Reading the
// transforms also makes an owed pose be worked out, so a call ends the lateness of both objects.
bool sameBits(const SceneObject& a, const SceneObject& b) {
    Vec3 pa = a.localPosition(), pb = b.localPosition(), sa = a.localScale(), sb = b.localScale();
    Quat ra = a.localRotation(), rb = b.localRotation();
    return std::memcmp(&pa, &pb, sizeof pa) == 0 && std::memcmp(&ra, &rb, sizeof ra) == 0 &&
           std::memcmp(&sa, &sb, sizeof sa) == 0;
}

// The model is the reference, its arm read after each frame; the twin is the one under test.
// Unlike loadWalker, loadTwins runs no frame, so the first call of frame() is also the first frame
// of the scene.
class LatePoseTest : public AnimationTest {
protected:
    void loadTwins() {
        write("animation/test_walker.json", kWalker);
        f.load(kTwins);
    }
    AnimationController& twinAnim() { return *f.object("Twin").get<AnimationController>(); }
    SceneObject& twinArm() { return *f.object("Twin").child("Arm"); }
    /// One frame with the same parameters on both, the model's arm read after it.
    void frame(const std::function<void(AnimationController&)>& set = {}) {
        // Both controllers get the change before the step, so neither takes its transition a frame
        // ahead of the other.
        if (set) set(anim()), set(twinAnim());
        f.step(1, kDt);
        (void)arm().localPosition();
    }
};

// The frame counts stop inside a movement rather than at its end. The fade, for one, lasts 0.5 s
// or 32 frames and is compared after 17, so the bits checked are those of a blend.
TEST_F(LatePoseTest, APoseLookedAtLateIsThePoseOfItsFrameToTheBit) {
    loadTwins();
    struct Phase {
        const char* name;
        std::function<void(AnimationController&)> set;
        int frames;
    } phases[] = {
        {"walking", [](auto& a) { a.setFloat("moveSpeed", 0.7f); }, 23},
        {"fading from the walk to idle", [](auto& a) { a.setFloat("moveSpeed", 0.0f); }, 17},
        {"striking (a rotation)", [](auto& a) { a.setTrigger("strike"); }, 9},
        {"raging (a scale)", [](auto& a) { a.setBool("angry", true), a.setInteger("phase", 2); }, 41},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        // The version has to change even while the pose is only owed, so that whoever compares
        // versions learns that the transform has moved.
        auto before = twinArm().transformVersion();
        frame(p.set);
        EXPECT_NE(twinArm().transformVersion(), before) << "posed, though nobody looked";
        // Starts at 1 because the frame that applied the parameters counts as the first of the
        // phase.
        for (int i = 1; i < p.frames; ++i) frame();
        // This is the first read of the twin's transform in the phase. It settles what is owed, so
        // the next phase starts with both arms up to date.
        EXPECT_TRUE(sameBits(arm(), twinArm()));
        EXPECT_EQ(anim().currentState(), twinAnim().currentState());
    }
}

// A set of one channel must not throw away the owed values of the others, nor be overwritten by
// them when they are worked out later.
TEST_F(LatePoseTest, ASetOfOnePropertyKeepsTheLatePoseOfTheOthers) {
    loadTwins();
    frame([](auto& a) { a.setFloat("moveSpeed", 1.0f); });
    for (int i = 0; i < 9; ++i) frame();
    // The arm is owed a walk pose (position) and the rest's rotation and scale: a rotation set
    // now replaces only the rotation.
    twinArm().setLocalRotation(angleAxis(30, kRight));
    // The model's arm already wears its pose, so the same set on it gives the result that the twin
    // has to match.
    arm().setLocalRotation(angleAxis(30, kRight));
    EXPECT_TRUE(sameBits(arm(), twinArm()));
    // Ten frames of walking put x at about 1.56. Without this check the test would also pass if
    // neither arm had been posed.
    EXPECT_GT(twinArm().localPosition().x, 1.0f);
    // The next frame poses it again over the set.
    frame();
    EXPECT_TRUE(sameBits(arm(), twinArm()));
    // Walk has no rotation track, so the controller writes the arm's rest rotation. A rotation set
    // by hand on a posed part therefore lasts only until the next frame.
    EXPECT_EQ(twinArm().localRotation(), kIdentity);
}

// In each case the controller stops posing the arm while the twin is still owed its last walk
// pose. That pose has to be put on at that moment, since the data it is worked out from may be
// gone or changed afterwards.
TEST_F(LatePoseTest, APoseOwedIsPutOnBeforeItsControllerForgetsIt) {
    struct Case {
        const char* name;
        std::function<void()> forget;
    } cases[] = {
        {"the controller is switched off", [this] { twinAnim().setEnabled(false), anim().setEnabled(false); }},
        {"the controller is removed", [this] { f.scene().destroy(twinAnim()), f.scene().destroy(anim()); }},
        {"the controller is removed and freed",
         [this] {
             f.scene().destroy(twinAnim()), f.scene().destroy(anim());
             // One frame lets the removals land, so that the litter destroyed next can push the
             // controllers out of memory.
             f.step(1, kDt);
             // The scene frees what it removed once enough has gone.
             for (int i = 0; i < 100; ++i) f.scene().destroy(f.scene().create("Litter"));
         }},
        {"the model is hidden", [this] { f.object("Twin").setActive(false), f.object("Model").setActive(false); }},
        {"the arm is removed", [this] { f.scene().destroy(twinArm()), f.scene().destroy(arm()); }},
        {"the model is removed whole", [this] { f.scene().destroy(f.object("Twin")), f.scene().destroy(f.object("Model")); }},
        {"the model is removed whole and its controller then handed another asset",
         [this] {
             // The pointers are taken before the models are destroyed, as the lookup by name would
             // not find them afterwards.
             AnimationController* controllers[] = {&twinAnim(), &anim()};
             f.scene().destroy(f.object("Twin")), f.scene().destroy(f.object("Model"));
             f.step(1, kDt);
             write("animation/test_other.json", kStill);
             for (auto* a : controllers) {
                 // A controller whose model has been removed may still be handed an asset and a
                 // parameter. Neither may disturb the pose its arm was left with.
                 a->controller = &f.engine().assets().load<AnimationControllerAsset>("animation/test_other.json");
                 a->setFloat("moveSpeed", 0.5f);
             }
         }},
        {"the controller plays another asset",
         [this] {
             write("animation/test_other.json", kStill);
             // The new asset keys only the scale, so the position must remain where the walk had
             // brought it. If the owed pose were dropped or worked out from the new asset, x would
             // not be above 1.
             for (auto* a : {&twinAnim(), &anim()})
                 a->controller = &f.engine().assets().load<AnimationControllerAsset>("animation/test_other.json");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.restart();
        loadTwins();
        // This frame and the 12 after it make 13 frames of walking, which put x at about 2.03.
        frame([](auto& a) { a.setFloat("moveSpeed", 1.0f); });
        for (int i = 0; i < 12; ++i) frame();
        // Both arms are held by pointer because some cases remove them, or the whole model, so
        // that they can no longer be looked up.
        SceneObject* modelArm = &arm();
        SceneObject* twinArmBefore = &twinArm();
        c.forget();
        // Frames pass with nothing looking at the twin's arm, the model's read after each; a
        // removed arm stays in memory for a while, which is what lets the test still read it.
        for (int i = 0; i < 5; ++i) {
            // Steps the fixture directly, since frame() looks the model up by name and some cases
            // have removed it.
            f.step(1, kDt);
            (void)modelArm->localPosition();
        }
        EXPECT_TRUE(sameBits(*modelArm, *twinArmBefore));
        // Equal bits alone would also be found if both arms had fallen back to their rest pose, so
        // the walked distance is checked as well.
        EXPECT_GT(twinArmBefore->localPosition().x, 1.0f);
    }
}

// The twin's arm has not been read since the load, so its pose is still owed when the copy is
// made. Copying has to settle it first, or the new arm would start from outdated values. No frame
// runs before the comparison, so the copy's own controller cannot hide a difference.
TEST_F(LatePoseTest, ACopyOfAModelTakesThePoseOwed) {
    loadTwins();
    frame([](auto& a) { a.setFloat("moveSpeed", 1.0f); });
    for (int i = 0; i < 12; ++i) frame();
    SceneObject& copy = f.scene().instantiate(f.object("Twin"));
    EXPECT_TRUE(sameBits(*copy.child("Arm"), arm()));
}

// The event lies at 0.5 s. After 31 frames nothing is heard, and the 32nd lands exactly on it and
// calls it once. Another second takes the loop past the same point one more time, which makes two
// calls.
TEST_F(AnimationTest, EventsCallTheirOperationEachTimeThePlayheadPassesThem) {
    loadWalker();
    anim().setFloat("moveSpeed", 1.0f);
    seconds(0.5f - kDt);
    EXPECT_TRUE(heard().empty());
    seconds(kDt);  // the frame that reaches 0.5 s of the walk (entered one frame after the start)
    ASSERT_EQ(heard().size(), 1u);
    // Only the first six characters are compared, as the rest holds the time of the call.
    EXPECT_EQ(heard()[0].substr(0, 6), "step 7");
    seconds(1.0f);
    EXPECT_EQ(heard().size(), 2u);
}

// The entering frame and 15 more make 0.25 s, half of the clip: 45 degrees, and exactly the time
// of the hit event. Sixteen more reach 0.5 s and 90 degrees. The exit time of 1.0 is in normalized
// time, and the state is left in the frame after the one that reaches it.
TEST_F(AnimationTest, ATriggerFiresOnceAndAHeldClipLeavesByItsExitTime) {
    loadWalker();
    anim().setTrigger("strike");
    f.step(1, kDt);
    EXPECT_EQ(anim().currentState(), "Strike");
    EXPECT_FALSE(anim().getBool("strike"));  // consumed by the transition
    seconds(0.25f - kDt);
    EXPECT_NEAR(angleBetween(arm().localRotation(), angleAxis(45, kUp)), 0, 0.05f);  // spherical midway
    EXPECT_EQ(heard(), (std::vector<std::string>{"hit"}));
    seconds(0.25f);
    EXPECT_NEAR(angleBetween(arm().localRotation(), angleAxis(90, kUp)), 0, 0.05f);
    EXPECT_EQ(anim().currentState(), "Strike");  // held at its last key until the exit time
    f.step(1, kDt);
    EXPECT_EQ(anim().currentState(), "Idle");
    EXPECT_EQ(heard().size(), 1u);
}

// Setting the speed to 0 both stops the walk clip and meets the condition for leaving it. The arm
// is held at x 2.5, and halfway through the fade it stands at 1.25. Until the fade ends Walk
// remains the current state and Idle is the next one; then Idle takes over and the next state is
// empty.
TEST_F(AnimationTest, ACrossFadeBlendsTheTwoPosesOverItsDuration) {
    loadWalker();
    anim().setFloat("moveSpeed", 1.0f);
    seconds(0.25f);
    float walkX = arm().localPosition().x;
    ASSERT_GT(walkX, 2.0f);
    anim().setFloat("moveSpeed", 0.0f);  // the walk stands still, and fades to Idle (x 0) over 0.5 s
    seconds(0.25f);
    EXPECT_EQ(anim().currentState(), "Walk");
    EXPECT_EQ(anim().nextState(), "Idle");
    EXPECT_NEAR(arm().localPosition().x, walkX * 0.5f, 1e-3f);
    seconds(0.25f);
    EXPECT_EQ(anim().currentState(), "Idle");
    EXPECT_EQ(anim().nextState(), "");
    EXPECT_NEAR(arm().localPosition().x, 0.0f, 1e-4f);
}

// The 26 frames before the freeze bring the walk to 0.40625, short of the event at 0.5. If time
// leaked through, the 3 s that follow would move the pose and call the event. The trigger set
// meanwhile is kept and takes effect in the first frame that moves.
TEST_F(AnimationTest, ATimeScaleOfZeroFreezesStatePoseAndEvents) {
    loadWalker();
    anim().setFloat("moveSpeed", 1.0f);
    seconds(0.4f);
    Vec3 pose = arm().localPosition();
    float t = anim().normalizedTime();
    f.engine().time().setTimeScale(0);
    anim().setTrigger("strike");
    seconds(3.0f);
    EXPECT_EQ(anim().currentState(), "Walk");
    EXPECT_EQ(anim().normalizedTime(), t);
    EXPECT_EQ(arm().localPosition(), pose);
    EXPECT_TRUE(heard().empty());
    f.engine().time().setTimeScale(1);
    f.step(1, kDt);
    EXPECT_EQ(anim().currentState(), "Strike");
}

// A raised "angry" does not disturb Walk, because only Idle has a transition that asks for it. The
// dump lists each declared parameter, including those still at their defaults, and shows the
// trigger as a bool.
TEST_F(AnimationTest, TheDumpShowsStateTimeAndParameters) {
    loadWalker();
    anim().setFloat("moveSpeed", 1.0f);
    anim().setBool("angry", true);
    seconds(0.25f);
    Json dump = dumpFields(anim());
    EXPECT_EQ(dump["state"], "Walk");
    EXPECT_NEAR(dump["normalizedTime"].get<float>(), 0.25f, 1e-4f);
    EXPECT_EQ(dump["parameters"], Json::parse(R"({"moveSpeed": 1.0, "angry": true, "phase": 1, "strike": false})"));
    EXPECT_EQ(dump["controller"], "animation/test_walker.json");
}

// Two sets of "speed" give one warning, and the set of the wrong kind on "moveSpeed" gives
// another, hence 2. The state stays Idle, so the bool was not taken as a 1 that would have passed
// the threshold.
TEST_F(AnimationTest, AParameterTheControllerDoesNotDeclareWarnsOncePerNameAndIsIgnored) {
    loadWalker();
    anim().setFloat("speed", 3);
    anim().setFloat("speed", 4);
    anim().setBool("moveSpeed", true);  // declared, but as a float
    f.step(1, kDt);
    EXPECT_EQ(anim().currentState(), "Idle");
    int warnings = 0;
    // Only warnings that name both the model and the asset are counted, so those from elsewhere in
    // the engine do not upset the number.
    for (auto& line : f.log().lines())
        if (line.level == LogLevel::Warning && line.text.find("'Model'") != std::string::npos &&
            line.text.find("animation/test_walker.json") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(f.log().contains(
        "AnimationController of 'Model': animation/test_walker.json declares no parameter 'speed'; ignored"));
}

// The state's clip is given as a path because the controller has no clips of its own. It names no
// default state either and starts in its only one. One second is halfway between the keys at 0 and
// 2 s, so the arm has turned 60 of the 120 degrees.
TEST_F(AnimationTest, AClipInItsOwnFileIsNamedByItsAssetName) {
    write("animation/test_spin.json",
          R"({"type": "AnimationClip", "tracks": [{"path": "Arm", "rotation": [[0, 0, 0, 0], [2, 0, 120, 0]]}]})");
    write("animation/test_walker.json",
          R"({"type": "AnimationControllerAsset", "states": [{"name": "Spin", "clip": "animation/test_spin.json"}]})");
    f.load(kScene);
    seconds(1.0f);
    EXPECT_EQ(anim().currentState(), "Spin");
    EXPECT_NEAR(angleBetween(arm().localRotation(), angleAxis(60, kUp)), 0, 0.05f);
}

// Each case spoils one spot of the valid walker and expects the error to point at it, with indexes
// counted from 0. The last case takes away the exit time of a transition that has no conditions,
// which leaves nothing to say when it should happen.
TEST_F(AnimationTest, ABrokenControllerIsASceneErrorNamingFilePointerAndProblem) {
    // Replaces the first occurrence only, so the text to find has to appear first at the spot the
    // pointer names. A text that is not found fails the test, as the case would otherwise load the
    // unspoiled walker.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* from;
        const char* to;
        const char* pointer;
    } cases[] = {
        {R"("to": "Walk")", R"("to": "Run")", "/transitions/0/to"},
        {R"({"parameter": "moveSpeed", "greater": 0.1})", R"({"parameter": "speed", "greater": 0.1})",
         "/transitions/0/conditions/0/parameter"},
        {R"({"parameter": "moveSpeed", "greater": 0.1})", R"({"parameter": "moveSpeed", "is": true})",
         "/transitions/0/conditions/0"},
        {R"([1, 10, 0, 0])", R"([0, 10, 0, 0])", "/clips/1/tracks/0/position/1"},
        {R"([1, 10, 0, 0])", R"([1, 10, 0])", "/clips/1/tracks/0/position/1"},
        {R"("clip": "idle")", R"("clip": "idel")", "/states/0/clip"},
        {R"("loop": false)", R"("lop": false)", "/states/2/lop"},
        {R"("defaultState": "Idle")", R"("defaultState": "Sleep")", "/defaultState"},
        {R"("kind": "int")", R"("kind": "integer")", "/parameters/2/kind"},
        {R"("exitTime": 1.0)", R"("duration": 1.0)", "/transitions/3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        f.restart();
        write("animation/test_walker.json", replace(kWalker, c.from, c.to));
        try {
            f.load(kScene);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            std::string what = e.what();
            // The colon after the pointer marks its end. Without it, an error at
            // "/transitions/0/conditions/0/parameter" would also satisfy the case that expects
            // "/transitions/0/conditions/0".
            EXPECT_NE(what.find("test_walker.json: at " + std::string(c.pointer) + ":"), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace ta::test
