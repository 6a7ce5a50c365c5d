/*
 * Gives the tests their shared list of hook calls, the names by which scenes and messages reach
 * Probe's members, and the registration that scenes need before they can name these types.
 */
#include "probe.h"

namespace ta::test {

std::vector<std::string>& hookCalls() {
    // Built on first use and shared by the whole process, so tests clear it themselves.
    static std::vector<std::string> calls;
    return calls;
}

void Probe::describe(Describe<Probe>& d) {
    d.field("Health", &Probe::Health)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("buddy", &Probe::buddy)
        .field("points", &Probe::points)
        .field("record", &Probe::record)
        .state("_hits", &Probe::_hits)
        .message("doDamage", &Probe::doDamage)
        .message("setDanger", &Probe::setDanger)
        .message("setSpeed", &Probe::setSpeed)
        .message("rename", &Probe::rename)
        .message("ping", &Probe::ping)
        .sequence("countdown", &Probe::countdown);
}

Sequence Probe::countdown() {
    steps.push_back("first");
    // Suspends the coroutine: "second" is noted after 1 s and "third" after 2 s in all.
    co_await wait(1.0f);
    steps.push_back("second");
    co_await wait(1.0f);
    steps.push_back("third");
}

void registerProbeTypes() {
    // A repeated add of the same class returns the existing entry, so every SetUp can call this.
    TypeRegistry::instance().add<Probe>("Probe");
    TypeRegistry::instance().add<Spawner>("Spawner");
    TypeRegistry::instance().add<Record>("Record");
}

}  // namespace ta::test
