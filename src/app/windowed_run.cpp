#include "app/windowed_run.h"

#include <cstdio>

namespace ta {

int runWindowed(Engine&, RunSession&, const RunOptions&) {
    std::fprintf(stderr, "this build cannot open a window; run it with --headless\n");
    return 1;
}

}  // namespace ta
