/*
 * Runs the game unless parsing returns an exit code, zero included.
 */
#include "app/run_options.h"

int main(int argc, char** argv) {
    ta::RunOptions options;
    if (int code = ta::parseCommandLine(argc, argv, options); code >= 0) return code;
    return ta::runGame(options);
}
