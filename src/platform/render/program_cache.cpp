/*
 * Gets a linked program from a stored driver binary or, failing that, by compiling. build() asks
 * fileFor() for the path, tries load() on it, and otherwise compiles and hands the result to
 * store(). An empty path means no caching and skips both load() and store(). An unreadable or
 * refused file leads to a compile, whose result is then stored under the same path. build() needs
 * a current GL context.
 */
#include "platform/render/program_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl.h"

namespace ta {

namespace fs = std::filesystem;

namespace {

/// FNV-1a: the same on every run, unlike std::hash, which a file name needs.
uint64_t stableHash(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    // Taken as unsigned char, so that bytes above 127 hash alike whether or not plain char is
    // signed; the product wraps at 64 bits.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string glString(GLenum which) {
    // Null when the query fails, and a std::string must not be made from null.
    const GLubyte* text = glGetString(which);
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// The file starts with the binary's format, then the binary as the driver gave it.
struct StoredBinary {
    GLenum format = 0;
    std::vector<char> bytes;
};

// Gives false for a file that is absent, shorter than the 4-byte format, or empty after it.
bool readBinary(const fs::path& file, StoredBinary& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    uint32_t format = 0;
    if (!in.read(reinterpret_cast<char*>(&format), sizeof format)) return false;
    out.format = format;
    out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.bytes.empty();
}

}  // namespace

fs::path ProgramCache::defaultFolder() {
    // A variable set to an empty string counts as unset, or the path would come out relative to
    // the working directory.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return fs::path(cache) / "tank-arena" / "programs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "tank-arena" / "programs";
    return {};
}

fs::path ProgramCache::fileFor(const std::string& name, const char* vertexSource, const char* fragmentSource) const {
    // Returns before any GL call when there is no folder.
    if (folder_.empty()) return {};
    // The line breaks keep neighbouring parts apart: a version ending in "1" before build "23"
    // must not read like "12" before "3".
    const std::string key = glString(GL_VENDOR) + '\n' + glString(GL_RENDERER) + '\n' + glString(GL_VERSION) + '\n' +
                            build_ + '\n' + vertexSource + '\n' + fragmentSource;
    // Sixteen hex digits for 64 bits, padded with zeros, and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(stableHash(key)));
    return folder_ / (name + "-" + hex + ".bin");
}

unsigned ProgramCache::build(const std::string& name, const char* vertexSource, const char* fragmentSource) const {
    // A driver may offer no binary formats at all; the path then stays empty and every call
    // compiles.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    const fs::path file = formats > 0 ? fileFor(name, vertexSource, fragmentSource) : fs::path();
    if (!file.empty())
        if (GLuint program = load(file)) return program;
    GLuint program = buildProgram(name, vertexSource, fragmentSource, !file.empty());
    if (!file.empty()) store(program, name, file);
    return program;
}

unsigned ProgramCache::load(const fs::path& file) const {
    StoredBinary stored;
    if (!readBinary(file, stored)) return 0;
    GLuint program = glCreateProgram();
    glProgramBinary(program, stored.format, stored.bytes.data(), static_cast<GLsizei>(stored.bytes.size()));
    GLint ok = GL_FALSE;
    // A refused binary shows up as a failed link, so this status decides whether the program is
    // usable.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    // The driver no longer takes it (an update that kept its version string): compile again.
    glDeleteProgram(program);
    // A failed removal does no harm here: store() renames its new file over this one.
    std::error_code ignored;
    fs::remove(file, ignored);
    return 0;
}

void ProgramCache::store(unsigned program, const std::string& name, const fs::path& file) const {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The driver has no binary to give for this program, so nothing is written and the folder is
    // left alone.
    if (length <= 0) return;
    std::vector<char> bytes(static_cast<size_t>(length));
    GLenum format = 0;
    // `length` goes in as the buffer's size and comes back as the bytes written, which is what the
    // file gets below.
    glGetProgramBinary(program, length, &length, &format, bytes.data());
    std::error_code error;
    fs::create_directories(folder_, error);
    // Files of this program made for another driver or build are of no more use.
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const std::string other = entry.path().filename().string();
        // The hyphen ends the match at the name's end: for `mesh`, old files of `mesh` go and
        // those of `meshes` stay.
        if (other.rfind(name + "-", 0) == 0 && entry.path() != file) fs::remove(entry.path(), error);
    }
    // Written aside and renamed over, so that a second game starting at once never reads half a file.
    const fs::path temporary = file.string() + ".tmp." + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary);
        // A fixed 32 bits, as readBinary() expects, in this machine's byte order.
        const uint32_t stored = format;
        out.write(reinterpret_cast<const char*>(&stored), sizeof stored);
        out.write(bytes.data(), length);
        // Catches a file that could not be opened as well as a failed write; the program itself is
        // already usable, so a warning is enough.
        if (!out) {
            Log::warning("cannot keep the " + name + " program in " + folder_.string() +
                         "; it is compiled at each start");
            out.close();
            fs::remove(temporary, error);
            return;
        }
    }
    // The block above has closed the stream, so its buffered bytes are written out before the file
    // takes its final name. Both names lie in one folder, so the rename replaces an older file in
    // one step.
    fs::rename(temporary, file, error);
    if (error) fs::remove(temporary, error);
}

}  // namespace ta
