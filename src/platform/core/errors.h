#pragma once
#include <stdexcept>
#include <string>

namespace ta {

/// A value in a scene, prefab or data file that cannot be used; `pointer` is relative to the
/// value being read and grows as the error travels outwards.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& problem, std::string pointer = {})
        : std::runtime_error(problem), pointer(std::move(pointer)) {}
    std::string pointer;
};

/// A component reached for an object or reference that is not there: an empty or removed
/// `Ref`, or an object it finds by name. The engine logs it against that component.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file that cannot be loaded. The message names the file, the JSON pointer and the problem.
class SceneError : public std::runtime_error {
public:
    SceneError(const std::string& file, const std::string& pointer, const std::string& problem)
        : std::runtime_error(file + ": at " + (pointer.empty() ? "/" : pointer) + ": " + problem),
          file(file), pointer(pointer), problem(problem) {}
    std::string file, pointer, problem;
};

}  // namespace ta
