#include "platform/core/scene_object.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/scene.h"

namespace ta {

// A crowd makes tens of thousands of objects: past 224 bytes each one takes the heap's next size
// class up (256 bytes), which a crowd of 2,000 walkers measurably pays for in cache misses.
static_assert(sizeof(void*) != 8 || sizeof(SceneObject) <= 224, "a scene object outgrew its 224 bytes");

void SceneObject::setName(std::string name) {
    if (name == name_) return;
    std::string from = std::exchange(name_, std::move(name));
    scene_->renamed(*this, from);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string from = std::exchange(tag_, std::move(tag));
    scene_->retagged(*this, from);
}

void SceneObject::setLayer(int layer) {
    layer_ = static_cast<std::uint8_t>(std::clamp(layer, 0, kLayerCount - 1));
    noteMoved();
}

void SceneObject::noteMoved() {
    if (!mirrored_ || listedMoved_) return;
    listedMoved_ = true;
    scene_->moved_.emplace_back(this);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (awake_) updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, true);
}

void SceneObject::updateActiveInHierarchy(bool parentActive, bool notify) {
    // Removed, the object keeps the pose it stood in. A source that stays may pose on without
    // it, so that pose is put on now; one going away with it gives the same pose from now on, so
    // the pose stays owed: a model removed whole is seldom looked at again.
    if (removed_ && pose_ && !pose_->retiring()) putOnPose();
    bool now = parentActive && activeSelf_ && !removed_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && notify && !now)
        for (auto& c : components_) scene_->disableComponent(*c);
    for (auto* child : children_) child->updateActiveInHierarchy(now, notify);
    if (changed && notify && now) {
        for (auto& c : components_) scene_->createComponent(*c);
        for (auto& c : components_) scene_->enableComponent(*c);
    }
}

void SceneObject::setMirrored() {
    mirrored_ = true;
    markMirroredBelowParents();
}

void SceneObject::markMirroredBelowParents() {
    for (SceneObject* o = parent_; o && !o->mirroredBelow_; o = o->parent_) o->mirroredBelow_ = true;
}

// Stamps only grow, so the newest stamp along the chain of parents changes whenever any link
// of it changes: children need no walk to learn that they moved.
std::uint64_t SceneObject::transformVersion() const {
    std::uint64_t v = transformStamp_;
    for (const SceneObject* o = parent_; o; o = o->parent_) v = std::max(v, o->transformStamp_);
    return v;
}

void SceneObject::touchTransform() {
    transformStamp_ = ++lastTransformStamp_;
    // Most objects are not mirrored and hold nothing mirrored: no walk for them.
    if (mirrored_ || mirroredBelow_) noteSubtreeMoved();
}

// Only the branches holding a mirrored object are walked.
void SceneObject::noteSubtreeMoved() {
    noteMoved();
    if (!mirroredBelow_) return;
    for (auto* child : children_) child->noteSubtreeMoved();
}

// A set settles the pose owed first: the parts of it that the set leaves alone still hold.
void SceneObject::setLocalPosition(Vec3 p) {
    settlePose();
    localPosition_ = p;
    touchTransform();
}
void SceneObject::setLocalRotation(Quat q) {
    settlePose();
    localRotation_ = glm::normalize(q);
    touchTransform();
}
void SceneObject::setLocalScale(Vec3 s) {
    settlePose();
    localScale_ = s;
    touchTransform();
}

void SceneObject::deferPose(const PoseSource& source, int slot, unsigned parts) {
    if (!parts) return;
    // The new pose replaces one still owed only where it sets all that one set.
    if (pose_ && (pose_ != &source || poseSlot_ != slot || (poseParts_ & ~parts))) putOnPose();
    if (slot < 0 || slot > std::numeric_limits<decltype(poseSlot_)>::max()) {
        // More slots than the object keeps count of: put on at once.
        putOn(source.poseOf(slot), parts);
    } else {
        pose_ = &source;
        poseSlot_ = static_cast<decltype(poseSlot_)>(slot);
        poseParts_ = static_cast<unsigned char>(parts);
    }
    touchTransform();
}

void SceneObject::putOnPose() const {
    const PoseSource* source = std::exchange(pose_, nullptr);
    putOn(source->poseOf(poseSlot_), poseParts_);
    poseParts_ = 0;
}

// The same values the setters would have stored, bit for bit.
void SceneObject::putOn(const LocalPose& pose, unsigned parts) const {
    if (parts & kPosePosition) localPosition_ = pose.position;
    if (parts & kPoseRotation) localRotation_ = glm::normalize(pose.rotation);
    if (parts & kPoseScale) localScale_ = pose.scale;
}

Mat4 SceneObject::localToWorld() const {
    Mat4 local = placement(localPosition(), localRotation(), localScale());
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 SceneObject::position() const { return parent_ ? parent_->transformPoint(localPosition()) : localPosition(); }
Quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation() : localRotation(); }
Vec3 SceneObject::worldScale() const { return parent_ ? parent_->worldScale() * localScale() : localScale(); }

void SceneObject::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }
void SceneObject::setRotation(Quat world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 SceneObject::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 SceneObject::inverseTransformPoint(Vec3 world) const { return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1)); }
Vec3 SceneObject::transformDirection(Vec3 local) const { return rotation() * local; }

void SceneObject::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    if (normalized(dir) != Vec3(0)) setRotation(lookRotation(dir, up));
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = worldScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++scene_->structureVersion_;
    if (mirrored_ || mirroredBelow_) markMirroredBelowParents();
    if (keepWorld) {
        setPosition(p);
        setRotation(r);
        Vec3 ps = parent_ ? parent_->worldScale() : Vec3(1);
        setLocalScale(Vec3(ps.x != 0 ? s.x / ps.x : 0, ps.y != 0 ? s.y / ps.y : 0, ps.z != 0 ? s.z / ps.z : 0));
    } else {
        touchTransform();
    }
    if (awake_) updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, true);
}

SceneObject* SceneObject::child(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string::npos) return c;
        if (auto* found = c->child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
    auto made = TypeRegistry::instance().create(type);
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) throw std::logic_error(type.name + " is not a component");
    made.release();
    components_.emplace_back(component);
    component->object_ = this;
    scene_->registerComponent(*component);
    if (awake_ && activeInHierarchy_) {
        scene_->createComponent(*component);
        scene_->enableComponent(*component);
    }
    return *component;
}

bool SceneObject::sendMessage(const std::string& message, const MessageArg& arg) {
    bool repeatSetUp = message == kRepeatSetUpMessage;
    if (!repeatSetUp) TypeRegistry::instance().checkMessageName(message);
    if (!activeInHierarchy_) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    bool answered = false;
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        if (repeatSetUp) {
            if (c->isActiveAndEnabled()) guardedCall(*c, "onStart", [c] { c->onStart(); });
            answered = true;
        } else {
            answered = invokeGuarded(*c, message, arg) || answered;
        }
    }
    return answered;
}

}  // namespace ta
