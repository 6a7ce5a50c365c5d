// The core's hot paths against the plain code they stand in for.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace ta {
namespace {

// Gives the benchmarks here something to run: a virtual update, a handler reached by name and an
// endless sequence. doDamage is registered with the describer so that sendMessage can find it from
// the string.
class Spinner : public Component {
public:
    static void describe(Describe<Spinner>& d) { d.field("angle", &Spinner::angle).message("doDamage", &Spinner::doDamage); }
    float angle = 0;
    // Nothing tests it for zero, so a long run may take it below without changing the work done.
    int health = 1000000;
    void onUpdate() override { angle += 0.5f; }
    void doDamage(int amount) { health -= amount; }
    // Never finishes: each resume adds 1 and waits again, so the number of live sequences stays
    // the same for the whole run.
    Sequence waitAndCount() {
        for (;;) {
            co_await wait(0.01f);
            angle += 1;
        }
    }
};

void registerTypes() { TypeRegistry::instance().add<Spinner>("Spinner"); }

void BM_FrameLoop10kComponents(benchmark::State& state) {
    registerTypes();
    Engine engine(EngineConfig{});
    engine.loadSceneFromJson(Json{{"objects", Json::array()}}, "Bench", "bench");
    for (int i = 0; i < 10000; ++i) engine.scene().create("o").add<Spinner>();
    // One untimed frame first, so that what the engine does for newly added components stays out
    // of the figure.
    engine.frame(1.0f / 60);
    for (auto _ : state) engine.frame(0.001f);  // under a physics step: the frame's own cost
    // Ten thousand updates per iteration, which turns the reported rate into components per
    // second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameLoop10kComponents);

// The floor: the same components, the same virtual call, no frame around it.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
    registerTypes();
    Engine engine(EngineConfig{});
    std::vector<Component*> items;
    for (int i = 0; i < 10000; ++i) items.push_back(&engine.scene().create("o").add<Spinner>());
    for (auto _ : state) {
        // Called through the base pointer, so the dispatch stays virtual as in the engine's own
        // loop.
        for (auto* c : items) c->onUpdate();
        // Makes the compiler treat the written angles as seen, so that it can't merge or drop
        // passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainVirtualLoop10k);

void BM_NamedMessage(benchmark::State& state) {
    registerTypes();
    Engine engine(EngineConfig{});
    SceneObject& o = engine.scene().create("target");
    o.add<Spinner>();
    // The name is passed afresh each time, so finding the handler is part of the cost.
    for (auto _ : state) o.sendMessage("doDamage", 1);
    benchmark::DoNotOptimize(o.get<Spinner>()->health);
}
BENCHMARK(BM_NamedMessage);

void BM_DirectCall(benchmark::State& state) {
    registerTypes();
    Engine engine(EngineConfig{});
    SceneObject& o = engine.scene().create("target");
    Spinner* s = &o.add<Spinner>();
    for (auto _ : state) {
        o.get<Spinner>()->doDamage(1);  // the lookup a caller makes, then the call
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s->health);
}
BENCHMARK(BM_DirectCall);

void BM_Resume10kSequences(benchmark::State& state) {
    registerTypes();
    Engine engine(EngineConfig{});
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i) spinners.push_back(&engine.scene().create("o").add<Spinner>());
    // Spreads the sequences evenly: i % 100 gives each of the 100 spinners 100 of them, all under
    // one name.
    for (int i = 0; i < 10000; ++i) spinners[i % 100]->startSequence(spinners[i % 100]->waitAndCount(), "count");
    for (auto _ : state) engine.frame(0.011f);  // every wait passes each frame
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10kSequences);

void BM_CopyTemplateOf20Objects(benchmark::State& state) {
    registerTypes();
    Engine engine(EngineConfig{});
    SceneObject& root = engine.scene().create("template");
    SceneObject* parent = &root;
    for (int i = 1; i < 20; ++i) {
        // Every fourth part starts again at the root and the others hang from the part before:
        // 1-2-3 is one chain, 4-5-6-7 the next, up to 16-19. With the root that makes 20 objects,
        // 19 of them with a Spinner.
        SceneObject& child = engine.scene().create("part" + std::to_string(i), i % 4 ? parent : &root);
        child.add<Spinner>();
        parent = &child;
    }
    for (auto _ : state) {
        SceneObject& copy = engine.scene().instantiate(root);
        // The copy is removed within the iteration so that the scene doesn't grow from one to the
        // next; the figure therefore covers copying and removal together.
        engine.scene().destroy(copy);
        engine.scene().collectRemovals();
    }
}
BENCHMARK(BM_CopyTemplateOf20Objects);

}  // namespace
}  // namespace ta
