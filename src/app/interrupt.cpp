/*
 * Turns SIGINT and SIGTERM into a flag that the run polls, since a handler may do very little.
 */
#include "app/interrupt.h"

#include <csignal>

namespace ta {

namespace {
volatile std::sig_atomic_t interruptCame = 0;

void onInterrupt(int) {
    interruptCame = 1;
}
}  // namespace

void stopOnInterrupt() {
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

bool interrupted() {
    return interruptCame != 0;
}

}  // namespace ta
