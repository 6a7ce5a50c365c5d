/*
 * Turns the JSON entries of a scene into objects in two passes. The first builds the objects with
 * their names, poses and children, reading prefab files on the way, and only queues the component
 * entries in pending_. The second, run once the names are known, writes the queued values into the
 * components and resolves the references in them; templates made then join the same queue.
 * Required fields are tested after that, and the objects wake last. Problems become SceneError,
 * which attempt() either lets through or collects.
 */
#include "platform/core/scene_file.h"

#include <map>
#include <set>

#include "platform/core/engine.h"

namespace ta {

namespace {

const std::set<std::string> kObjectKeys = {"name",       "tag",      "layer",    "active",    "position", "rotation",
                                           "scale",      "components", "children", "overrides", "prefab"};
// Each prefab inside a prefab adds one to the depth, starting from 0 in the scene, so sixteen
// instances may nest and the seventeenth fails. A prefab file whose root names that same file adds
// no level of children, so only this limit ends its recursion.
constexpr int kMaxPrefabDepth = 16;
// Building recurses once per level of children; far deeper than any level needs, far shallower
// than the stack allows.
constexpr int kMaxObjectDepth = 64;

struct Where {
    std::string file;
    std::string pointer;
    SceneObject* scope;  // the prefab instance whose own names resolve first, or null
    Where at(const std::string& more) const { return {file, pointer + more, scope}; }
};

[[noreturn]] void fail(const Where& w, const std::string& problem) { throw SceneError(w.file, w.pointer, problem); }

class SceneBuilder : public LoadContext {
public:
    SceneBuilder(Engine& engine, std::vector<SceneError>* errors)
        : engine_(engine), scene_(engine.scene()), errors_(errors) {}

    void build(const Json& objects, const std::string& label) {
        if (!objects.is_array()) fail({label, "/objects", nullptr}, "wrong type: expected an array of objects, got " + describeJson(objects));
        for (size_t i = 0; i < objects.size(); ++i)
            attempt([&] { buildObject(objects[i], nullptr, {label, "/objects/" + std::to_string(i), nullptr}, 0); });
        // References name the objects of this file and those kept from earlier scenes; templates
        // made while resolving are reached through {"prefab": ...} only.
        for (auto* o : built_) named_.insert({o->name(), o});
        for (auto* o : scene_.objects())
            if (o->keptAcrossLoads()) named_.insert({o->name(), o});
        // Goes by index and works on a copy, because push_back may move the vector's elements
        // while one is in use. The size is read anew on each turn, so a template's own entries are
        // applied by this same loop.
        for (size_t i = 0; i < pending_.size(); ++i) {
            // Templates built while resolving add entries to the end of this list.
            Pending p = pending_[i];
            scope_ = p.where.scope;
            auto apply = [&](const Json& values) {
                try {
                    applyFields(*p.component, values, *this, {"type"});
                } catch (const FieldError& e) {
                    fail(p.where.at(e.pointer), e.what());
                }
            };
            if (!errors_) {
                apply(p.values);
                continue;
            }
            // One field at a time, so that every bad field is found.
            for (auto& [key, value] : p.values.items())
                attempt([&, &key = key, &value = value] { apply(Json{{key, value}}); });
        }
        // Only now, since a later entry for the same component may set what an earlier one left
        // out.
        checkRequired();
        // A check builds the objects only to find their faults; nothing of them runs.
        if (!errors_) scene_.awaken(built_);
    }

    // Inside an instance the name is tried as the root's own, then as a child path, then as a
    // descendant at any level; failing these, the scene's names decide. There the part before the
    // first slash must belong to exactly one object: "Door/Hinge" finds the one Door, then its
    // child Hinge.
    SceneObject& objectNamed(const std::string& name) override {
        if (scope_) {
            if (name == scope_->name()) return *scope_;
            if (auto* found = scope_->child(name)) return *found;
            if (auto* found = uniqueDescendant(*scope_, name)) return *found;
        }
        auto slash = name.find('/');
        SceneObject& head = uniqueNamed(name.substr(0, slash));
        if (slash == std::string::npos) return head;
        if (auto* found = head.child(name.substr(slash + 1))) return *found;
        throw FieldError("reference to nothing: '" + head.name() + "' has no child '" + name.substr(slash + 1) + "'");
    }

    // A prefab gets one template per build, made at the first request. Its component values are
    // still queued when it is returned and are filled later by the loop in build(). As it is
    // stored before that, a prefab that refers to itself finds the same template again instead of
    // building without end.
    SceneObject& prefabTemplate(const std::string& name) override {
        if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
        if (!templateHolder_) {
            // Templates sleep under an inactive holder, so that their copies come out active.
            templateHolder_ = &scene_.build("(templates)", nullptr);
            templateHolder_->setActive(false);
            // The holder bypasses buildObject(), so it is added by hand to the objects that wake.
            built_.push_back(templateHolder_);
        }
        SceneObject* saved = scope_;
        SceneObject& made = buildObject(Json{{"prefab", name}}, templateHolder_, {prefabFile(name), "", nullptr}, 0);
        scope_ = saved;
        templates_[name] = &made;
        return made;
    }

    Asset& asset(const std::string& name) override { return engine_.assets().load(name); }

private:
    // One component entry waiting for its values. A component may have several: the prefab's comes
    // first and the overriding ones after it, so applying them in order lets the outer value win.
    struct Pending {
        Component* component;
        Json values;
        Where where;
    };

    /// Every required reference is set, by the component's last entry (prefab or scene) or earlier.
    void checkRequired() {
        std::set<Component*> checked;
        // Backwards, so that the first entry met for a component is its last one and the message
        // points there.
        for (auto p = pending_.rbegin(); p != pending_.rend(); ++p) {
            if (!checked.insert(p->component).second) continue;
            for (auto& f : p->component->typeInfo().fields)
                if (f.required && !f.isSet(*p->component))
                    attempt([&] {
                        fail(p->where.at("/" + f.name),
                             "required field '" + f.name + "' of " + p->component->typeInfo().name + " is not set");
                    });
        }
    }

    std::string prefabFile(const std::string& name) {
        try {
            AssetStore::checkName(name);
            return engine_.assets().resolve("prefabs/" + name + ".json").string();
        } catch (const FieldError& e) {
            throw FieldError(std::string("prefab '") + name + "': " + e.what());
        }
    }

    // A parsed file is kept for the rest of the build. Map nodes do not move, so the entry
    // returned stays valid while nested prefabs add more files; buildObject() relies on this
    // during its recursion.
    const Json& prefabJson(const std::string& file) {
        auto it = prefabs_.find(file);
        if (it == prefabs_.end()) {
            std::string text;
            try {
                text = readTextFile(file);
            } catch (const FieldError& e) {
                // attempt() collects SceneError only, so a failed read has to become one here.
                throw SceneError(file, "", e.what());
            }
            it = prefabs_.emplace(file, parseJsonFile(text, file)).first;
        }
        return it->second;
    }

    /// Runs `step`; while checking, a problem in it is noted (once) and the load goes on after it.
    template <class Fn>
    void attempt(Fn step) {
        if (!errors_) return step();
        try {
            step();
        } catch (const SceneError& e) {
            // A prefab used twice can bring the same fault twice, with the same text; it is listed
            // once.
            for (const SceneError& seen : *errors_)
                if (std::string(seen.what()) == e.what()) return;
            errors_->push_back(e);
        }
    }

    /// `prefabRoot`: the entry is the root of a prefab file, whose names resolve inside the instance.
    SceneObject& buildObject(const Json& entry, SceneObject* parent, Where where, int depth, bool prefabRoot = false) {
        if (!entry.is_object()) fail(where, "wrong type: expected an object, got " + describeJson(entry));
        // A prefab entry makes no object of its own. The root of the prefab file becomes the
        // instance, and the entry is then applied on top of it.
        if (entry.contains("prefab")) {
            const Json& prefab = entry["prefab"];
            if (!prefab.is_string()) fail(where.at("/prefab"), "wrong type: expected a prefab name, got " + describeJson(prefab));
            if (depth >= kMaxPrefabDepth) fail(where.at("/prefab"), "prefabs nest too deeply (a prefab that contains itself?)");
            std::string file;
            try {
                file = prefabFile(prefab.get<std::string>());
            } catch (const FieldError& e) {
                fail(where.at("/prefab"), e.what());
            }
            SceneObject& instance = buildObject(prefabJson(file), parent, {file, "", nullptr}, depth + 1, true);
            // The instance's overrides name its own objects first, then the scene's.
            applyEntry(instance, entry, {where.file, where.pointer, &instance}, depth);
            return instance;
        }
        if (nesting_ >= kMaxObjectDepth)
            fail(where,
                 "objects nest too deeply: more than " + std::to_string(kMaxObjectDepth) + " levels of children");
        // Tested before each object is made: ten instances that each hold ten of the next, which
        // holds ten objects, already make a thousand.
        if (scene_.objectCount() >= Scene::kObjectBudget)
            fail(where, "the scene would hold more than its budget of " + std::to_string(Scene::kObjectBudget) +
                            " objects (prefabs that each hold several of the next multiply)");
        SceneObject& o = scene_.build("Object", parent);
        built_.push_back(&o);
        ++nesting_;
        // Leaving by an exception must lower the count too: a check goes on with the siblings, and
        // a count left high would report them as nested too deeply.
        struct Leave {
            int& n;
            ~Leave() { --n; }
        } leave{nesting_};
        // Set on the local copy, so it reaches this entry and its children through at(), but not
        // the caller. A prefab nested inside sets its own scope in turn.
        if (prefabRoot) where.scope = &o;
        applyEntry(o, entry, where, depth);
        return o;
    }

    // Serves new objects, instances and overridden children alike: only the keys present are
    // written, the rest stays as it was. Children come before overrides, so an override path can
    // also reach a child that this same entry adds.
    void applyEntry(SceneObject& o, const Json& entry, const Where& where, int depth) {
        for (auto& [key, value] : entry.items())
            if (!kObjectKeys.count(key))
                attempt([&, &key = key] { fail(where.at("/" + key), "unknown field '" + key + "' of an object"); });
        auto read = [&](const char* key, auto fn) {
            if (!entry.contains(key)) return;
            attempt([&] {
                try {
                    fn(entry[key]);
                } catch (const FieldError& e) {
                    fail(where.at(std::string("/") + key + e.pointer), e.what());
                }
            });
        };
        read("name", [&](const Json& j) {
            if (!j.is_string()) throwWrongType("string", j);
            o.setName(j.get<std::string>());
        });
        read("tag", [&](const Json& j) {
            if (!j.is_string()) throwWrongType("string", j);
            o.setTag(j.get<std::string>());
        });
        read("layer", [&](const Json& j) {
            if (!j.is_number_integer()) throwWrongType("integer", j);
            // setLayer() clamps, so without this test -3 would quietly become layer 0.
            auto layer = integerIn<int>(j);
            if (!layer || *layer < 0 || *layer >= SceneObject::kLayerCount)
                throw FieldError("layer " + j.dump() + " is outside 0 to 31");
            o.setLayer(*layer);
        });
        read("active", [&](const Json& j) {
            if (!j.is_boolean()) throwWrongType("boolean", j);
            o.setActive(j.get<bool>());
        });
        read("position", [&](const Json& j) { o.setLocalPosition(FieldCodec<Vec3>::read(j, *this)); });
        read("rotation", [&](const Json& j) { o.setLocalRotation(FieldCodec<Quat>::read(j, *this)); });
        read("scale", [&](const Json& j) { o.setLocalScale(FieldCodec<Vec3>::read(j, *this)); });
        if (entry.contains("components"))
            attempt([&] { applyComponents(o, entry["components"], where.at("/components")); });
        if (entry.contains("children")) {
            attempt([&] {
                const Json& children = entry["children"];
                if (!children.is_array())
                    fail(where.at("/children"),
                         "wrong type: expected an array of objects, got " + describeJson(children));
                // Children do not raise depth, which counts prefabs; nesting_ counts the levels.
                for (size_t i = 0; i < children.size(); ++i)
                    attempt([&] { buildObject(children[i], &o, where.at("/children/" + std::to_string(i)), depth); });
            });
        }
        if (entry.contains("overrides")) {
            attempt([&] {
                const Json& overrides = entry["overrides"];
                if (!overrides.is_object())
                    fail(where.at("/overrides"),
                         "wrong type: expected an object of child paths, got " + describeJson(overrides));
                for (auto& [path, childEntry] : overrides.items()) {
                    // (named captures: clang 14 cannot capture structured bindings)
                    attempt([&, &path = path, &childEntry = childEntry] {
                        Where at = where.at("/overrides/" + path);
                        // The path is matched against the names as they are now, so a child
                        // renamed by an earlier override answers to its new name only. Among
                        // siblings of one name, the first that completes the path is taken.
                        SceneObject* target = o.child(path);
                        if (!target) fail(at, "reference to nothing: '" + o.name() + "' has no child '" + path + "'");
                        if (!childEntry.is_object())
                            fail(at, "wrong type: expected an object, got " + describeJson(childEntry));
                        // applyEntry() accepts this key as valid but does not read it, so it would
                        // be ignored without a word.
                        if (childEntry.contains("prefab"))
                            fail(at.at("/prefab"), "an override cannot replace a child by a prefab");
                        // The scope is unchanged: references written here resolve as they do for
                        // the overriding entry, not from the child.
                        applyEntry(*target, childEntry, at, depth);
                    });
                }
            });
        }
    }

    // Entries fill the components the object already has before adding new ones. If a prefab gave
    // it one component of a type, an instance entry listing that type twice overrides the first
    // and adds a second.
    void applyComponents(SceneObject& o, const Json& list, const Where& where) {
        if (!list.is_array()) fail(where, "wrong type: expected an array of components, got " + describeJson(list));
        std::map<std::string, size_t> seen;  // entries of one type match that type's components in turn
        for (size_t i = 0; i < list.size(); ++i) {
            attempt([&] {
                Where at = where.at("/" + std::to_string(i));
                const Json& entry = list[i];
                if (!entry.is_object()) fail(at, "wrong type: expected a component object, got " + describeJson(entry));
                if (!entry.contains("type") || !entry["type"].is_string())
                    fail(at.at("/type"), "missing component type");
                std::string type = entry["type"].get<std::string>();
                const TypeInfo* info = TypeRegistry::instance().find(type);
                if (!info || !info->isComponent) fail(at.at("/type"), "unknown component type '" + type + "'");
                size_t nth = seen[type]++;
                Component* target = nullptr;
                // nth goes down only at components of exactly this type. With components A, B, A
                // and nth 1, the first A is passed and leaves 0, B is not counted, and the second
                // A is the target.
                for (auto& c : o.components())
                    if (&c->typeInfo() == info && nth-- == 0) {
                        target = c.get();
                        break;
                    }
                if (!target) target = &o.addComponent(*info);
                // The values wait, because they may name objects that are not built yet.
                pending_.push_back({target, entry, at});
            });
        }
    }

    SceneObject& uniqueNamed(const std::string& name) {
        auto [first, last] = named_.equal_range(name);
        auto count = std::distance(first, last);
        if (count == 0) throw FieldError("reference to nothing: no object named '" + name + "'");
        if (count > 1)
            throw FieldError("duplicate name: " + std::to_string(count) + " objects are named '" + name +
                             "', and a reference needs exactly one");
        return *first->second;
    }

    // Returns null both for no match and for several, and objectNamed() then falls back to the
    // scene's names. The search goes on after a match, because only a full walk shows that it is
    // the only one.
    static SceneObject* uniqueDescendant(SceneObject& root, const std::string& name) {
        SceneObject* found = nullptr;
        std::vector<SceneObject*> stack(root.children().begin(), root.children().end());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (o->name() == name) {
                if (found) return nullptr;
                found = o;
            }
            stack.insert(stack.end(), o->children().begin(), o->children().end());
        }
        return found;
    }

    Engine& engine_;
    Scene& scene_;
    std::vector<SceneObject*> built_;
    std::vector<Pending> pending_;
    // A multimap, so that duplicates can be counted and refused when a reference uses them, not
    // before.
    std::multimap<std::string, SceneObject*> named_;
    std::map<std::string, Json> prefabs_;
    std::map<std::string, SceneObject*> templates_;
    SceneObject* templateHolder_ = nullptr;
    SceneObject* scope_ = nullptr;
    int nesting_ = 0;  // objects being built around the current one
    std::vector<SceneError>* errors_;
};

}  // namespace

bool isObjectKey(const std::string& key) { return kObjectKeys.count(key) > 0; }

// The builder lives for one call, so parsed prefabs and templates are not shared between builds.
void buildSceneObjects(Engine& engine, const Json& objects, const std::string& label, std::vector<SceneError>* errors) {
    SceneBuilder(engine, errors).build(objects, label);
}

}  // namespace ta
