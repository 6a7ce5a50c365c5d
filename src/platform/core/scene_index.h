#pragma once
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ta {

class Component;
class SceneObject;
struct TypeInfo;

/// Objects by name and by tag, components by class, each list in creation order, so that a
/// lookup costs what it looks through for its answer, not the size of the scene. Entries of
/// removed objects and components stay (and are skipped) until `compact`, which the scene runs
/// once enough of them have piled up; until then the scene keeps them allocated.
class SceneIndex {
public:
    void addObject(SceneObject& object, unsigned long serial);
    void rename(SceneObject& object, unsigned long serial, const std::string& from);
    void retag(SceneObject& object, unsigned long serial, const std::string& from);
    void addComponent(Component& component, unsigned long serial);

    /// The first active object (in creation order) of that name or tag.
    SceneObject* firstNamed(const std::string& name) const;
    SceneObject* firstTagged(const std::string& tag) const;
    std::vector<SceneObject*> allTagged(const std::string& tag) const;
    /// The active, enabled components of class `type` or one derived from it (`isA` tells),
    /// in creation order; only the first when `firstOnly`.
    std::vector<Component*> components(std::type_index type, bool (*isA)(const Component&), bool firstOnly) const;

    /// Forgets removed objects and components.
    void compact();

private:
    template <class T>
    struct Entry {
        unsigned long serial;
        T* item;
    };
    using Objects = std::vector<Entry<SceneObject>>;
    struct Kind {
        std::vector<Entry<Component>> members;
        /// Whether this class is (or derives from) the classes asked about so far.
        mutable std::vector<std::pair<std::type_index, bool>> isA;
    };
    static void insert(Objects& list, SceneObject& object, unsigned long serial);
    static void erase(Objects& list, unsigned long serial);
    static SceneObject* firstActive(const std::unordered_map<std::string, Objects>& map, const std::string& key);
    static bool kindIs(const Kind& kind, std::type_index type, bool (*isA)(const Component&));
    const std::vector<const Kind*>& kindsOf(std::type_index type, bool (*isA)(const Component&)) const;

    std::unordered_map<std::string, Objects> byName_, byTag_;
    std::unordered_map<const TypeInfo*, Kind> byType_;
    /// The kinds each class asked about takes in; cleared whenever kinds come or go.
    mutable std::unordered_map<std::type_index, std::vector<const Kind*>> kindsOf_;
};

}  // namespace ta
