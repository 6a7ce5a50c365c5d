#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/guarded_call.h"
#include "platform/core/scene_index.h"
#include "platform/core/sequence.h"

namespace ta {

class Engine;

/// The loaded scene: owns every object, finds them, copies templates and removes objects at the
/// end of the frame. One scene lives as long as the engine; loading another scene clears it but
/// for the objects kept across loads.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    /// Name of the active scene ("" before the first load).
    const std::string& name() const { return name_; }

    /// The most objects a scene holds, those its file builds and those copied later together; far
    /// more than a level needs, and far fewer than exhaust memory or the frame.
    static constexpr size_t kObjectBudget = 100000;
    /// Objects in the scene, those waiting for removal included.
    size_t objectCount() const;

    /// A new, active, empty object (under `parent` when given).
    SceneObject& create(const std::string& name, SceneObject* parent = nullptr);
    /// Copies `original` with its children and components' fields; references that point inside
    /// the copied tree point to the copies. The copy keeps the original's active flag and local
    /// transform and has no parent unless one is given.
    /// Throws FieldError, copying nothing, when the copy would take the scene past kObjectBudget.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// The same, placed at a world position and rotation.
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation);

    /// Removes the object with its children at the end of this frame, or once `delay` seconds of
    /// game time have passed.
    void destroy(SceneObject& object, float delay = 0);
    /// Removes one component at the end of this frame.
    void destroy(Component& component);
    /// Keeps the object (a root) alive across scene loads.
    void keepAcrossLoads(SceneObject& object);

    // ---- lookup: active objects only ----
    SceneObject* find(const std::string& name) const;
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    /// The first active, enabled component of class T (or one derived from it), in creation order.
    template <class T>
    T* findObjectOfType() const {
        auto found = index_.components(typeid(T), &isA<T>, true);
        return found.empty() ? nullptr : cast<T>(found.front());
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : index_.components(typeid(T), &isA<T>, false)) out.push_back(cast<T>(c));
        return out;
    }

    /// Every live object in creation order, active or not.
    const std::vector<SceneObject*>& objects() const;
    /// Changes whenever a component is added, created, enabled, disabled or removed, and when an
    /// object is re-parented or removed; showing or hiding an object changes it through its
    /// components and those below it.
    std::uint64_t structureVersion() const { return structureVersion_; }
    SequenceRunner& sequences() { return sequences_; }
    /// The mirrored objects (`SceneObject::setMirrored`) whose transform or layer changed since
    /// the last call, each once, into `into` (emptied first); those removed since read as empty.
    /// The two lists swap their room, so that a frame's moves allocate nothing.
    void takeMoved(std::vector<Ref<SceneObject>>& into);

    // ---- engine side ----
    enum class Hook { PhysicsStep, Update, LateUpdate };
    /// Calls a per-frame hook on every active, enabled, started component whose class overrides
    /// it and that existed when the pass began (new components join in after their onStart).
    template <class Fn>
    void forEachStarted(Hook hook, Fn&& fn) {
        static const std::string kNames[] = {"onPhysicsStep", "onUpdate", "onLateUpdate"};
        const std::string& name = kNames[static_cast<int>(hook)];
        auto& list = hookLists_[static_cast<int>(hook)];
        size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            if (c->live_ && c->started_) guardedCall(*c, name, [&] { fn(*c); });
        }
    }
    void runStarts();
    /// Carries out the removals that are due.
    void collectRemovals();
    /// Removes every object not kept across loads and names the scene that comes next.
    void clearForLoad(const std::string& nextName);
    /// Adopts objects built outside a frame (scene loading): runs onCreate and onEnable in
    /// createOrder, then file order.
    void awaken(const std::vector<SceneObject*>& built);
    /// A new object that takes no part in the frame until `awaken` brings it to life.
    SceneObject& build(const std::string& name, SceneObject* parent);

private:
    friend class SceneObject;
    friend class Component;
    template <class T>
    static bool isA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    template <class T>
    static T* cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }
    void registerComponent(Component& c);
    void renamed(SceneObject& o, const std::string& from) { index_.rename(o, o.serial_, from); }
    void retagged(SceneObject& o, const std::string& from) { index_.retag(o, o.serial_, from); }
    /// Forgets removed objects and components (and frees them) once they are a good part of
    /// what the lists hold, so that each removal costs about what it removes.
    void compactIfWorthIt();
    void compact();
    /// Frees the removed objects, keeping the others in creation order.
    void freeRemovedObjects();
    void createComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void removeNow(SceneObject& object);
    SceneObject& copy(const SceneObject& original, SceneObject* parent, const Vec3* position, const Quat* rotation);
    void copyTree(const SceneObject& from, SceneObject* parent, std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);

    Engine& engine_;
    std::string name_;
    // Removed objects stay here (retired, found by nothing) until the next compaction.
    std::vector<std::unique_ptr<SceneObject>> owned_;
    mutable std::vector<SceneObject*> order_;
    mutable bool orderHasRemoved_ = false;
    std::vector<std::unique_ptr<Component>> removedComponents_;
    size_t removedSinceCompaction_ = 0;
    unsigned long nextSerial_ = 0;
    SceneIndex index_;
    std::uint64_t structureVersion_ = 0;
    std::vector<Ref<SceneObject>> moved_;
    std::vector<SceneObject*> subtreeScratch_;  // room for removeNow's list, kept between calls

    std::vector<Component*> components_;
    std::vector<Component*> hookLists_[3];  // by Hook, in creation order
    std::vector<Component*> unstarted_;
    bool startsPending_ = false;  // a component not yet started has been enabled since the last runStarts
    struct PendingRemoval {
        Ref<SceneObject> object;
        Component* component = nullptr;
        double due;
    };
    std::vector<PendingRemoval> removals_;
    SequenceRunner sequences_;
};

}  // namespace ta
