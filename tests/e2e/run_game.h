#pragma once
// Starts the built program headless and reads back what it wrote.
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "support/fixture.h"

namespace ta::test {

struct GameRun {
    int exitCode = -1;
    std::string errors;  // what the program wrote to stderr
    std::string output;  // what it wrote to stdout
    Json dump;           // null when no dump was written
    std::vector<Json> trace;

    /// The dumped object with that name (the first one), or null.
    const Json* object(const std::string& name) const;
    /// True when the log of the dump holds a line with exactly this text.
    bool logged(const std::string& text) const;
};

/// Runs `tank-arena --headless --prefs PREFS --dump ... --trace ...` with `args` added.
GameRun runGame(const std::vector<std::string>& args, const TempDir& prefs);
/// The same without --prefs, the user's data folder being `home` (XDG_DATA_HOME).
GameRun runGameAt(const std::vector<std::string>& args, const TempDir& home);

}  // namespace ta::test
