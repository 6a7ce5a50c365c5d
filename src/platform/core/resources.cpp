/*
 * Keeps one process-wide folder list, empty until set; setting replaces it whole, and references
 * already handed out see the change.
 */
#include "platform/core/resources.h"

namespace ta {

namespace {
std::vector<std::filesystem::path>& roots() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}
}  // namespace

const std::vector<std::filesystem::path>& packagedResourceRoots() {
    return roots();
}

void setPackagedResourceRoots(std::vector<std::filesystem::path> folders) {
    roots() = std::move(folders);
}

}  // namespace ta
