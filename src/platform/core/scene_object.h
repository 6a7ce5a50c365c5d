#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace ta {

class Component;
class Scene;

/// The local transform a pose gives an object; see SceneObject::deferPose.
struct LocalPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

/// Something that poses objects, such as an animation, and works a pose out only when the object
/// is looked at: a model whose parts nobody reads (a run without a window) costs no sampling.
class PoseSource {
public:
    /// The pose `slot` stands in now.
    virtual LocalPose poseOf(int slot) const = 0;
    /// True once the source is being removed: it poses nothing more and still gives the poses it
    /// owes. The scene frees it together with the removed objects that owe it one, and nothing
    /// reads a removed object while the scene frees them.
    virtual bool retiring() const = 0;

protected:
    ~PoseSource() = default;
};

/// An entity of the loaded scene: name, tag, layer, active flag, transform, children and
/// components. The scene owns every object; create, copy and remove them through `Scene`.
class SceneObject : public Trackable {
public:
    static constexpr int kLayerCount = 32;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    /// Layers are 0 to 31; others are clamped.
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active: only such objects update and are found by lookups.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object with its children (onEnable/onDisable of their components).
    void setActive(bool active);

    // ---- transform ----
    Vec3 localPosition() const {
        settlePose();
        return localPosition_;
    }
    Quat localRotation() const {
        settlePose();
        return localRotation_;
    }
    Vec3 localScale() const {
        settlePose();
        return localScale_;
    }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    /// World position, rotation and scale (scale ignores rotation of parents).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    /// Euler degrees of the world rotation.
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    Mat4 localToWorld() const;
    /// A point of this object's frame (scaled, rotated, moved) in world space.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    /// A direction of this object's frame in world space (rotation only).
    Vec3 transformDirection(Vec3 local) const;
    Vec3 forward() const { return transformDirection(kForward); }
    Vec3 right() const { return transformDirection(kRight); }
    Vec3 up() const { return transformDirection(kUp); }
    /// Turns the object so that its forward points at `target`, with world up.
    void lookAt(Vec3 target, Vec3 up = kUp);
    /// Changes whenever this object's world transform may have changed: its own local transform,
    /// its parent, or the transform of any object above it. Services compare it to sync bodies.
    /// It is read from the chain of parents, so a set costs the same however many children
    /// an object has.
    std::uint64_t transformVersion() const;
    /// The parts of a local transform that a pose sets.
    enum PosePart : unsigned char { kPosePosition = 1, kPoseRotation = 2, kPoseScale = 4 };
    /// Sets the `parts` (PosePart flags) of the local transform to `source.poseOf(slot)`, as the
    /// setters would, but works the pose out only when the transform is next read or set; the
    /// transform version moves on now. Until then the source must keep giving that pose, and it
    /// settles the objects it posed (settlePose) before it forgets the pose or goes away, but for
    /// removed ones that go with it (PoseSource::retiring). A pose still owed by another source or
    /// slot is settled first.
    void deferPose(const PoseSource& source, int slot, unsigned parts);
    /// Puts on the pose still owed now; every read and set of the transform does this first.
    void settlePose() const {
        if (pose_) putOnPose();
    }
    /// True while `source` owes this object a pose.
    bool owesPose(const PoseSource& source) const { return pose_ == &source; }
    /// From now on every change of this object's transform or layer, or of an object above it,
    /// lists it in its scene (`Scene::takeMoved`), so that a service mirroring it catches up
    /// with what moved alone.
    void setMirrored();

    // ---- hierarchy ----
    SceneObject* parent() const { return parent_; }
    /// Re-parents the object; keeps its world transform when `keepWorld`.
    void setParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    /// A direct child by name, or a descendant by a path such as "Turret/Barrel".
    SceneObject* child(const std::string& pathOrName) const;
    /// The top of this object's tree.
    SceneObject& root();
    bool isDescendantOf(const SceneObject& other) const;

    // ---- components ----
    /// The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first T on this object or any descendant (active or not).
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Adds a new component of a registered type; its onCreate/onEnable run at once when the
    /// object is active.
    template <class T>
    T& add() {
        return static_cast<T&>(addComponent(TypeRegistry::instance().of<T>()));
    }
    Component& addComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the operation `message` on every component that has one; nothing happens where none
    /// has. The repeat-set-up message runs onStart of every component again. True when some
    /// component answered. A name that no registered class answers is logged once as a warning.
    bool sendMessage(const std::string& message, const MessageArg& arg = {});

    Scene& scene() const { return *scene_; }
    bool keptAcrossLoads() const { return kept_; }
    /// True once removal of this object has been requested.
    bool removalPending() const { return removalPending_; }
    /// True once the scene has begun to take the object out: from its components' onDisable on.
    bool removed() const { return removed_; }

private:
    friend class Scene;
    friend class Component;
    SceneObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}
    void updateActiveInHierarchy(bool parentActive, bool notify);
    void touchTransform();
    void noteMoved();
    void noteSubtreeMoved();
    void markMirroredBelowParents();
    void putOnPose() const;
    void putOn(const LocalPose& pose, unsigned parts) const;

    // The small fields come first, where they fill what Trackable leaves at its end.
    std::uint8_t layer_ = 0;  // below kLayerCount
    // The flags are bits, so that the object stays within the allocator's 224-byte size class.
    bool activeSelf_ : 1 = true;
    bool activeInHierarchy_ : 1 = false;  // set when the scene adopts the object
    bool kept_ : 1 = false;
    bool removalPending_ : 1 = false;
    bool awake_ : 1 = false;    // adopted by the scene: hooks run from now on
    bool removed_ : 1 = false;  // being taken out of the scene
    bool mirrored_ : 1 = false;
    bool mirroredBelow_ : 1 = false;  // some object below this one is mirrored (never cleared)
    bool listedMoved_ : 1 = false;    // in the scene's list of moved objects
    mutable unsigned char poseParts_ : 3 = 0;
    std::uint16_t poseSlot_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    // Mutable so that a read can put on the pose owed (deferPose): to its readers the object
    // has held it all along.
    mutable Vec3 localPosition_{0};
    mutable Quat localRotation_{1, 0, 0, 0};
    mutable Vec3 localScale_{1};
    mutable const PoseSource* pose_ = nullptr;  // owes a pose (deferPose)
    std::uint64_t transformStamp_ = 0;  // the stamp of this object's last own change
    unsigned long serial_ = 0;          // creation order within the scene
    static inline std::uint64_t lastTransformStamp_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
};

/// The name of the repeat-set-up message.
inline constexpr const char* kRepeatSetUpMessage = "repeatSetUp";

}  // namespace ta
