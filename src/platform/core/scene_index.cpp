/*
 * Keeps lookup lists for a scene, objects under their name and tag and components under their
 * concrete class, and answers searches from them. Creation serials order the lists, so a rename or
 * retag puts an object back at its place by age rather than at the end. Searches skip whatever is
 * not alive and active at that moment, so changing an active flag needs no update here. Class
 * queries first resolve which kinds match, through two caches, then merge those kinds' members by
 * serial. Compaction is the step that drops dead entries and emptied lists.
 */
#include "platform/core/scene_index.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/drop_retired.h"

namespace ta {

namespace {

bool isFound(const SceneObject& o) {
    return o.alive() && o.activeInHierarchy();
}
bool isFound(const Component& c) {
    return c.alive() && c.enabled() && c.object().activeInHierarchy();
}

// Binary search for the first entry whose serial is not below the given one. With serials 3, 7, 9,
// asking for 7 gives the entry 7, and asking for 8 gives the place before 9, where 8 would be
// inserted.
template <class List>
auto bySerial(List& list, unsigned long serial) {
    return std::lower_bound(list.begin(), list.end(), serial,
                            [](const auto& e, unsigned long s) { return e.serial < s; });
}

}  // namespace

void SceneIndex::insert(Objects& list, SceneObject& object, unsigned long serial) {
    list.insert(bySerial(list, serial), {serial, &object});
}

void SceneIndex::erase(Objects& list, unsigned long serial) {
    auto it = bySerial(list, serial);
    // The search may land on a later object or the end, so without the equality test an absent
    // serial would erase a neighbour.
    if (it != list.end() && it->serial == serial) list.erase(it);
}

void SceneIndex::addObject(SceneObject& object, unsigned long serial) {
    insert(byName_[object.name()], object, serial);
    insert(byTag_[object.tag()], object, serial);
}

// The object must already carry its new name, as `from` is the only way left to find the old list.
void SceneIndex::rename(SceneObject& object, unsigned long serial, const std::string& from) {
    erase(byName_[from], serial);
    insert(byName_[object.name()], object, serial);
}

void SceneIndex::retag(SceneObject& object, unsigned long serial, const std::string& from) {
    erase(byTag_[from], serial);
    insert(byTag_[object.tag()], object, serial);
}

void SceneIndex::addComponent(Component& component, unsigned long serial) {
    // Serials only grow, so a new component always goes last.
    auto [it, isNew] = byType_.try_emplace(&component.typeInfo());
    it->second.members.push_back({serial, &component});
    // A new class may belong to answers already cached, so they are all worked out again on
    // demand.
    if (isNew) kindsOf_.clear();
}

SceneObject* SceneIndex::firstActive(const std::unordered_map<std::string, Objects>& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return nullptr;
    for (auto& e : it->second)
        if (isFound(*e.item)) return e.item;
    return nullptr;
}

SceneObject* SceneIndex::firstNamed(const std::string& name) const {
    return firstActive(byName_, name);
}
SceneObject* SceneIndex::firstTagged(const std::string& tag) const {
    return firstActive(byTag_, tag);
}

std::vector<SceneObject*> SceneIndex::allTagged(const std::string& tag) const {
    std::vector<SceneObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (auto& e : it->second)
        if (isFound(*e.item)) out.push_back(e.item);
    return out;
}

bool SceneIndex::kindIs(const Kind& kind, std::type_index type, bool (*isA)(const Component&)) {
    for (auto& [t, answer] : kind.isA)
        if (t == type) return answer;
    // Every member of a kind has the same class, and a kind is never empty before compaction
    // drops it; removed members stay allocated until then.
    bool answer = isA(*kind.members.front().item);
    kind.isA.emplace_back(type, answer);
    return answer;
}

const std::vector<const SceneIndex::Kind*>& SceneIndex::kindsOf(std::type_index type,
                                                                bool (*isA)(const Component&)) const {
    auto [it, isNew] = kindsOf_.try_emplace(type);
    // The stored pointers survive later insertions, since an unordered_map does not move its
    // elements when it rehashes.
    if (isNew)
        for (auto& [info, kind] : byType_)
            if (kindIs(kind, type, isA)) it->second.push_back(&kind);
    return it->second;
}

std::vector<Component*> SceneIndex::components(std::type_index type, bool (*isA)(const Component&),
                                               bool firstOnly) const {
    const auto& kinds = kindsOf(type, isA);
    if (kinds.size() == 1) {
        // One kind is already in creation order: no entries to gather and sort.
        std::vector<Component*> out;
        for (auto& e : kinds.front()->members)
            if (isFound(*e.item)) {
                out.push_back(e.item);
                if (firstOnly) break;
            }
        return out;
    }
    std::vector<Entry<Component>> found;
    for (const Kind* kind : kinds) {
        for (auto& e : kind->members)
            if (isFound(*e.item)) {
                found.push_back(e);
                // Ends only this kind's scan: another kind may hold an older match. First matches
                // with serials 12 and 5 are sorted below, and 5 is kept.
                if (firstOnly) break;
            }
    }
    if (kinds.size() > 1) std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.serial < b.serial; });
    if (firstOnly && found.size() > 1) found.resize(1);
    std::vector<Component*> out;
    out.reserve(found.size());
    for (auto& e : found) out.push_back(e.item);
    return out;
}

void SceneIndex::compact() {
    auto dropRemoved = [](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            auto& list = [](auto& v) -> auto& {
                if constexpr (requires { v.members; })
                    return v.members;
                else
                    return v;
            }
            (it->second);
            dropRetired(list, [](auto& e) { return e.item; });
            it = list.empty() ? map.erase(it) : std::next(it);
        }
    };
    dropRemoved(byName_);
    dropRemoved(byTag_);
    dropRemoved(byType_);
    // Erased kinds would otherwise leave dangling pointers in the cached answers.
    kindsOf_.clear();
}

}  // namespace ta
