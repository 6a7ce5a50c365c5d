#pragma once
// Linked GL programs kept on disk between runs, so that a start on a known driver skips the
// shader compiler. Each file is one program's driver-made binary, named by the program and a
// hash of its sources, the driver (vendor, renderer, version) and the game's build: another
// driver or build never reads it, and saving a program removes its files of other keys.
#include <filesystem>
#include <string>

namespace ta {

class ProgramCache {
public:
    /// No cache: every program is compiled.
    ProgramCache() = default;
    /// Programs kept in `folder` (made when first written), for the build named `build`.
    ProgramCache(std::filesystem::path folder, std::string build)
        : folder_(std::move(folder)), build_(std::move(build)) {}

    /// The program of these sources: the stored binary when the driver takes it, else compiled,
    /// linked and stored. Throws std::runtime_error with the compiler's log, naming `name`.
    /// Returns the GL program's name (a GLuint: this header stays free of GL for the renderer's).
    unsigned build(const std::string& name, const char* vertexSource, const char* fragmentSource) const;
    /// The file a program of these sources is kept in on the current driver (empty without a cache).
    std::filesystem::path fileFor(const std::string& name, const char* vertexSource, const char* fragmentSource) const;

    /// $XDG_CACHE_HOME/tank-arena/programs, else ~/.cache/tank-arena/programs; empty when neither
    /// is known.
    static std::filesystem::path defaultFolder();

private:
    unsigned load(const std::filesystem::path& file) const;
    void store(unsigned program, const std::string& name, const std::filesystem::path& file) const;

    std::filesystem::path folder_;
    std::string build_;
};

}  // namespace ta
