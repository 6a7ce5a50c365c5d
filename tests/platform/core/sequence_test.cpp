/*
 * Checks the sequences and repeating timers that a component starts by name. A sequence is a
 * coroutine that runs up to its first wait inside the start call and is resumed by later frames.
 * Both follow game time, which the tests move by stepping frames and halt with a time scale of
 * zero. Destroying a component or its object must end what it runs and leave the rest alone.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

/// Runs a tiny-wait sequence and a repeating timer.
class Cue : public Component {
public:
    // The names given here are the ones that startSequence and startRepeating look up.
    static void describe(Describe<Cue>& d) { d.message("tick", &Cue::tick).sequence("soon", &Cue::soon); }
    int played = 0, ticks = 0;
    void tick() { ++ticks; }
    Sequence soon() {
        // The wait is far shorter than a frame, so it is over as soon as game time advances at
        // all.
        co_await wait(3e-6f);
        ++played;
    }
};

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbeTypes();
        TypeRegistry::instance().add<Cue>("Cue");
        f.load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Cue"}]}]})");
        probe = f.object("A").get<Probe>();
        cue = f.object("A").get<Cue>();
    }
    Fixture f;
    // The scene owns both components, so these pointers must not be used once a test has destroyed
    // them and stepped.
    Probe* probe = nullptr;
    Cue* cue = nullptr;
};

TEST_F(Sequences, FirstStepRunsInsideTheStartCallAndLaterStepsAfterTheirWaits) {
    ASSERT_TRUE(probe->startSequence("countdown"));
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"first"}));
    // The first wait lasts 60 steps: after 59 nothing has resumed, and one more brings the second
    // step.
    f.step(59);
    EXPECT_EQ(probe->steps.size(), 1u);
    f.step(1);
    EXPECT_EQ(probe->steps.size(), 2u);
    f.step(60);
    EXPECT_EQ(probe->steps.back(), "third");
    EXPECT_EQ(probe->runningSequences(), 0);
    EXPECT_FALSE(probe->startSequence("no such sequence"));
}

TEST_F(Sequences, ANameNoClassHasIsWarnedOnceAndANameAnotherClassHasIsNot) {
    EXPECT_FALSE(probe->startSequence("SoundWinn"));
    EXPECT_FALSE(probe->startSequence("SoundWinn"));
    EXPECT_FALSE(probe->startSequence("soon"));  // Cue has it: not a typo, just not this class's
    ASSERT_EQ(f.log().lines().size(), 1u);
    EXPECT_EQ(f.log().lines()[0].level, LogLevel::Warning);
    EXPECT_NE(f.log().lines()[0].text.find("'SoundWinn'"), std::string::npos);
}

TEST_F(Sequences, InstancesRunIndependentlyAndStopByNameEndsThemAll) {
    probe->startSequence("countdown");
    f.step(30);
    probe->startSequence("countdown");
    EXPECT_EQ(probe->runningSequences("countdown"), 2);
    f.step(30);  // the first reaches its second step, the other is half-way
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"first", "first", "second"}));
    probe->stopSequences("countdown");
    f.step(120);
    // Either sequence would have added more steps within those 120 frames, so a count still at 3
    // shows that both were ended.
    EXPECT_EQ(probe->steps.size(), 3u);
    EXPECT_EQ(probe->runningSequences(), 0);
}

TEST_F(Sequences, RemovingTheObjectEndsItsSequences) {
    probe->startSequence("countdown");
    f.scene().destroy(f.object("A"));
    f.step(1);
    EXPECT_EQ(f.scene().sequences().size(), 0u);
    f.step(120);  // nothing resumes into the removed component
}

TEST_F(Sequences, RemovingAComponentOrAnObjectEndsWhatItRunsAndNothingElse) {
    // This one sits on another object and must outlive both removals below.
    Cue& other = f.scene().create("B").add<Cue>();
    cue->startRepeating("tick", 0.1f, 0.1f);
    probe->startSequence("countdown");
    other.startRepeating("tick", 0.1f, 0.1f);

    f.scene().destroy(*cue);
    f.step(1);
    EXPECT_EQ(probe->runningSequences("countdown"), 1);
    EXPECT_TRUE(other.isRepeating("tick"));

    f.scene().destroy(f.object("A"));
    f.step(1);
    EXPECT_EQ(f.scene().sequences().size(), 0u);
    EXPECT_TRUE(other.isRepeating("tick"));
    int before = other.ticks;
    f.run(0.5f);
    EXPECT_GT(other.ticks, before);
}

TEST_F(Sequences, ATinyWaitResumesInTheFirstFrameInWhichTimeAdvances) {
    // Frames still run at a time scale of zero, but game time stands still, so even the tiny wait
    // cannot end.
    f.engine().time().setTimeScale(0);
    cue->startSequence("soon");
    f.step(10);
    EXPECT_EQ(cue->played, 0);
    f.engine().time().setTimeScale(1);
    f.step(1);
    EXPECT_EQ(cue->played, 1);
}

TEST_F(Sequences, ASequenceStartedDuringAFrameNeverResumesInThatFrame) {
    f.step(1);
    cue->startSequence("soon");  // between frames, as a frame's update would
    EXPECT_EQ(cue->played, 0);
    f.step(1);
    EXPECT_EQ(cue->played, 1);
}

TEST_F(Sequences, RepeatingTimersFireOnGameTimeAndStop) {
    // The first tick is due at 0.5 and the others 0.25 apart. Running to 0.49 gives none, to 0.51
    // one, and to 1.01 adds those at 0.75 and 1.0, which makes three.
    cue->startRepeating("tick", 0.5f, 0.25f);
    f.run(0.49f);
    EXPECT_EQ(cue->ticks, 0);
    f.run(0.02f);
    EXPECT_EQ(cue->ticks, 1);
    f.run(0.5f);
    EXPECT_EQ(cue->ticks, 3);
    f.engine().time().setTimeScale(0);
    f.run(2.0f);
    EXPECT_EQ(cue->ticks, 3);
    f.engine().time().setTimeScale(1);
    cue->stopRepeating("tick");
    f.run(1.0f);
    EXPECT_EQ(cue->ticks, 3);
}

}  // namespace
}  // namespace ta::test
