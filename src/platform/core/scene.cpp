/*
 * Runs the life of scene objects and their components, from building and waking them to removing
 * and finally freeing them. Construction has two steps: build and registerComponent enter things
 * in the lists and the index, then awaken runs onCreate and onEnable; onStart follows in
 * runStarts. Removal has two steps as well: removeNow or collectRemovals runs the last hooks and
 * retires the target, while its memory stays owned until compact has cleared the lists of plain
 * pointers to it. Hooks may create or remove objects while a pass is running, so the passes work
 * on copies, fixed counts or Refs.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <map>

#include "platform/core/drop_retired.h"
#include "platform/core/engine.h"
#include "platform/core/guarded_call.h"

namespace ta {

Scene::Scene(Engine& engine) : engine_(engine), sequences_(engine.time()) {}

namespace {
// Compaction waits for at least this many removed entries, so that a trickle of removals does
// not walk the lists every frame.
constexpr size_t kLeastCompaction = 64;
}  // namespace

Scene::~Scene() {
    // Sequences go first, so none is left while the objects are being taken down. The roots are
    // held as Refs because an onDestroy hook may remove another root before its turn comes.
    sequences_.clear();
    std::vector<Ref<SceneObject>> roots;
    for (auto* o : order_)
        if (!o->parent()) roots.emplace_back(o);
    for (auto& root : roots)
        if (root) removeNow(*root);
}

// Leaves awake_ unset and runs no hook, so the caller must pass the object to awaken. Objects and
// components draw serials from the same counter, which gives both one common creation order.
SceneObject& Scene::build(const std::string& name, SceneObject* parent) {
    owned_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, name)));
    SceneObject& o = *owned_.back();
    o.serial_ = nextSerial_++;
    order_.push_back(&o);
    index_.addObject(o, o.serial_);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

SceneObject& Scene::create(const std::string& name, SceneObject* parent) {
    SceneObject& o = build(name, parent);
    awaken({&o});
    return o;
}

void Scene::registerComponent(Component& c) {
    ++structureVersion_;
    c.serial_ = nextSerial_++;
    index_.addComponent(c, c.serial_);
    components_.push_back(&c);
    const auto& hooks = c.typeInfo().hooks;
    // A component joins only the lists of the hooks its class has, so the per-frame passes never
    // visit the others. Appending at registration is what keeps each list in creation order.
    if (hooks.physicsStep) hookLists_[static_cast<int>(Hook::PhysicsStep)].push_back(&c);
    if (hooks.update) hookLists_[static_cast<int>(Hook::Update)].push_back(&c);
    if (hooks.lateUpdate) hookLists_[static_cast<int>(Hook::LateUpdate)].push_back(&c);
    unstarted_.push_back(&c);
}

void Scene::takeMoved(std::vector<Ref<SceneObject>>& into) {
    into.clear();
    into.swap(moved_);
    // Clearing the flag lets an object be listed again for its next move; while it is set, the
    // object already stands in the list.
    for (const Ref<SceneObject>& o : into)
        if (o) o->listedMoved_ = false;
}

const std::vector<SceneObject*>& Scene::objects() const {
    if (orderHasRemoved_) {
        // Reading alive() on a removed object is valid here because compact drops it from this
        // list before freeing it. Callers get the list itself, not a copy, so a later call or a
        // compaction may shift the entries they are walking.
        order_.erase(std::remove_if(order_.begin(), order_.end(), [](const SceneObject* o) { return !o->alive(); }),
                     order_.end());
        orderHasRemoved_ = false;
    }
    return order_;
}

void Scene::compactIfWorthIt() {
    size_t held = order_.size() + components_.size();
    // Both conditions must hold. With 1000 entries held, 2 * removed must reach 500, so compaction
    // starts at 250 removals, about a quarter; with 100 entries a quarter would be 25, but the
    // minimum of 64 decides.
    if (removedSinceCompaction_ >= kLeastCompaction && 2 * removedSinceCompaction_ >= held / 2) compact();
}

void Scene::compact() {
    auto itself = [](auto* p) { return p; };
    // Every list and the index let go of their plain pointers before the components and objects
    // are freed below; freeing first would leave the lists pointing at dead memory.
    dropRetired(components_, itself);
    for (auto& list : hookLists_) dropRetired(list, itself);
    dropRetired(unstarted_, itself);
    dropRetired(order_, itself);
    orderHasRemoved_ = false;
    index_.compact();
    removedComponents_.clear();
    freeRemovedObjects();
    removedSinceCompaction_ = 0;
}

void Scene::freeRemovedObjects() {
    // Freed in creation order, each object fetched some places ahead, its list of components a
    // few places later, once the object is there to say where the list is, and its components
    // later still, once the list is there: the misses overlap instead of following one another.
    constexpr size_t kObjectAhead = 12, kListAhead = 8, kComponentsAhead = 4;
    // A component's first two cache lines hold its base and most of what a small one keeps.
    constexpr size_t kComponentHead = 128;
    auto fetch = [](const void* p, size_t size) {
        for (size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(static_cast<const char*>(p) + offset);
    };
    const size_t count = owned_.size();
    // Only asked about places ahead of i, which the loop has not yet moved or reset, so the
    // pointer there is never null.
    auto removedAt = [&](size_t i) { return i < count && !owned_[i]->alive(); };
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + kObjectAhead < count) fetch(owned_[i + kObjectAhead].get(), sizeof(SceneObject));
        if (removedAt(i + kListAhead)) __builtin_prefetch(owned_[i + kListAhead]->components_.data());
        if (removedAt(i + kComponentsAhead))
            for (auto& c : owned_[i + kComponentsAhead]->components_) fetch(c.get(), kComponentHead);
        if (owned_[i]->alive()) {
            // Survivors slide down over the gaps in their old order: with A, removed B and C, C
            // moves from place 2 to place 1 and the resize to 2 cuts off the emptied tail.
            if (kept != i) owned_[kept] = std::move(owned_[i]);
            ++kept;
        } else {
            owned_[i].reset();
        }
    }
    owned_.resize(kept);
}

void Scene::createComponent(Component& c) {
    ++structureVersion_;
    if (c.created_ || !c.object_->activeInHierarchy_) return;
    // Set before the hook runs, so that a hook leading back here cannot run onCreate twice.
    c.created_ = true;
    guardedCall(c, "onCreate", [&] { c.onCreate(); });
}

void Scene::enableComponent(Component& c) {
    ++structureVersion_;
    // Needs created_, so onEnable never comes before onCreate; live_ keeps a second call from
    // repeating it.
    if (c.live_ || !c.created_ || !c.enabled_ || !c.object_->activeInHierarchy_) return;
    c.live_ = true;
    if (!c.started_) startsPending_ = true;
    guardedCall(c, "onEnable", [&] { c.onEnable(); });
}

void Scene::disableComponent(Component& c) {
    ++structureVersion_;
    if (!c.live_) return;
    c.live_ = false;
    guardedCall(c, "onDisable", [&] { c.onDisable(); });
}

void Scene::awaken(const std::vector<SceneObject*>& built) {
    // Parents come before their children in `built`.
    for (auto* o : built) {
        o->awake_ = true;
        // Reads the parent's finished flag, which is why parents must come first: a child handled
        // earlier would take over a stale value.
        o->activeInHierarchy_ = o->activeSelf_ && !o->removed_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    }
    // Nothing is freed before the next removal pass, so plain pointers stay valid here; one
    // removed meanwhile is skipped.
    std::vector<Component*> order;
    for (auto* o : built)
        for (auto& c : o->components_) order.push_back(c.get());
    // The stable sort keeps components of equal createOrder in the order they were built.
    std::stable_sort(order.begin(), order.end(), [](const Component* a, const Component* b) {
        return a->typeInfo().createOrder < b->typeInfo().createOrder;
    });
    // Two full passes: every onCreate of the batch has run before the first onEnable, so onEnable
    // can rely on its neighbours being created.
    for (Component* c : order)
        if (c->alive()) createComponent(*c);
    for (Component* c : order)
        if (c->alive()) enableComponent(*c);
}

// Copies the tree's shape and the objects' own state; component fields wait for copy, since a
// reference may point to a part of the tree that has no counterpart yet. Pairs are added parent
// first, the order awaken needs.
void Scene::copyTree(const SceneObject& from, SceneObject* parent,
                     std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject& to = build(from.name_, parent);
    to.setTag(from.tag_);
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    to.localPosition_ = from.localPosition();
    to.localRotation_ = from.localRotation();
    to.localScale_ = from.localScale();
    for (auto& c : from.components_) {
        auto made = TypeRegistry::instance().create(c->typeInfo());
        auto* component = static_cast<Component*>(made.release());
        component->object_ = &to;
        component->enabled_ = c->enabled_;
        to.components_.emplace_back(component);
        registerComponent(*component);
    }
    pairs.emplace_back(&from, &to);
    for (auto* child : from.children_) copyTree(*child, &to, pairs);
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    return copy(original, parent, nullptr, nullptr);
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
    return copy(original, nullptr, &position, &rotation);
}

size_t Scene::objectCount() const { return owned_.size(); }

SceneObject& Scene::copy(const SceneObject& original, SceneObject* parent, const Vec3* position, const Quat* rotation) {
    size_t size = 0;
    std::vector<const SceneObject*> stack{&original};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++size;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    // Checked before anything is built. With 99,990 objects owned, a tree of 10 still fits and one
    // of 11 throws. Removed objects count until a compaction frees them.
    if (owned_.size() + size > kObjectBudget)
        throw FieldError("a copy of '" + original.name_ + "' (" + std::to_string(size) + " objects) would take the scene past its budget of " +
                         std::to_string(kObjectBudget) + " objects");
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    // The copied root gets its parent only after the walk. Attached at once under the original
    // itself, it would join the very children being copied and the recursion would not end.
    copyTree(original, nullptr, pairs);
    std::map<const Trackable*, Trackable*> map;
    for (auto& [from, to] : pairs) {
        map[from] = to;
        // Components are matched by position, which works because copyTree makes them in the same
        // order as the original's.
        for (size_t i = 0; i < from->components_.size(); ++i) map[from->components_[i].get()] = to->components_[i].get();
    }
    Remap remap = [&map](Trackable* t) -> Trackable* {
        auto it = map.find(t);
        // A target outside the copied tree maps to itself, so such references stay shared with the
        // original.
        return it == map.end() ? t : it->second;
    };
    for (auto& [from, to] : pairs)
        for (size_t i = 0; i < from->components_.size(); ++i) {
            const Component& src = *from->components_[i];
            for (auto& f : src.typeInfo().fields)
                if (f.copy) f.copy(src, *to->components_[i], remap);
        }
    SceneObject& root = *pairs.front().second;
    if (parent) {
        root.parent_ = parent;
        parent->children_.push_back(&root);
    }
    // Placed before it wakes, so that its components see where it is.
    if (position) root.setPosition(*position);
    if (rotation) root.setRotation(*rotation);
    std::vector<SceneObject*> built;
    for (auto& p : pairs) built.push_back(p.second);
    awaken(built);
    return root;
}

void Scene::destroy(SceneObject& object, float delay) {
    // Already going at the end of this frame: a second request changes nothing.
    if (object.removalPending_) return;
    if (delay <= 0) object.removalPending_ = true;
    // A negative delay counts as zero. Delayed requests do not set removalPending_, so a later
    // immediate request still goes through.
    removals_.push_back({Ref<SceneObject>(object), nullptr, engine_.time().time() + std::max(0.0f, delay)});
}

void Scene::destroy(Component& component) {
    removals_.push_back({Ref<SceneObject>(component.object()), &component, engine_.time().time()});
}

void Scene::keepAcrossLoads(SceneObject& object) { object.root().kept_ = true; }

SceneObject* Scene::find(const std::string& name) const { return index_.firstNamed(name); }
SceneObject* Scene::findWithTag(const std::string& tag) const { return index_.firstTagged(tag); }
std::vector<SceneObject*> Scene::findAllWithTag(const std::string& tag) const { return index_.allTagged(tag); }

void Scene::runStarts() {
    // Components of hidden objects wait in the list for as long as they stay hidden: look through
    // it only when something has been enabled since the last pass.
    if (!startsPending_) return;
    // Cleared before the hooks run: a component enabled by an onStart sets it again and is looked
    // at in the next pass.
    startsPending_ = false;
    // The count is fixed and the list read by index, since onStart may add components and make the
    // vector grow; the new ones wait for the next pass.
    size_t count = unstarted_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        guardedCall(*c, "onStart", [c] { c->onStart(); });
    }
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), [](const Component* c) { return c->started_; }),
                     unstarted_.end());
}

void Scene::collectRemovals() {
    // Hooks run by one pass may ask for further removals that are already due, so passes repeat
    // until one finds no living object to handle.
    for (bool more = true; more;) {
        more = false;
        std::vector<PendingRemoval> due;
        auto isDue = [this](const PendingRemoval& r) { return !r.object || engine_.time().reached(r.due); };
        // Due entries are copied out first because the hooks below may append to removals_.
        for (auto& r : removals_)
            if (isDue(r)) due.push_back(r);
        removals_.erase(std::remove_if(removals_.begin(), removals_.end(), isDue), removals_.end());
        for (auto& r : due) {
            SceneObject* o = r.object.get();
            if (!o) continue;
            more = true;
            if (!r.component) {
                removeNow(*o);
                continue;
            }
            // One component only.
            Component* c = r.component;
            auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
            // A second request for the same component ends here, the first having taken it out of
            // the object.
            if (it == o->components_.end()) continue;
            disableComponent(*c);
            if (c->created_) guardedCall(*c, "onDestroy", [c] { c->onDestroy(); });
            c->retire();
            // Kept rather than freed, as components_ and the hook lists still point to it until
            // compact.
            removedComponents_.push_back(std::move(*it));
            o->components_.erase(it);
            ++structureVersion_;
            ++removedSinceCompaction_;
        }
        sequences_.forgetRemovedOwners();
    }
    compactIfWorthIt();
}

void Scene::removeNow(SceneObject& object) {
    // The list of the tree's objects keeps its room from one removal to the next: a frame that
    // removes many objects allocates it once.
    std::vector<SceneObject*> subtree = std::move(subtreeScratch_);
    subtree.assign(1, &object);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* child : subtree[i]->children_) subtree.push_back(child);
    for (auto* o : subtree) o->removed_ = true;
    object.updateActiveInHierarchy(false, object.awake_);
    // Walked backwards, so children get onDestroy before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (auto& c : (*it)->components_) {
            if (c->created_ && c->object_->awake_) guardedCall(*c, "onDestroy", [&c] { c->onDestroy(); });
            c->retire();
            ++removedSinceCompaction_;
        }
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    // Objects retire only after all the hooks, so Refs to them still work during onDestroy,
    // whereas each component's Refs empty right after its own.
    for (auto* o : subtree) o->retire();
    removedSinceCompaction_ += subtree.size();
    orderHasRemoved_ = true;
    ++structureVersion_;
    subtreeScratch_ = std::move(subtree);
}

void Scene::clearForLoad(const std::string& nextName) {
    std::vector<Ref<SceneObject>> roots;
    for (auto* o : order_)
        if (!o->parent_ && !o->kept_) roots.emplace_back(o);
    for (auto& r : roots)
        if (r) removeNow(*r);
    sequences_.forgetRemovedOwners();
    // Compacts whatever the count, so the old scene's memory is released before the next one is
    // built.
    compact();
    // Requests for objects that survive the load stay queued with their due times.
    removals_.erase(std::remove_if(removals_.begin(), removals_.end(), [](auto& r) { return !r.object; }), removals_.end());
    name_ = nextName;
}

}  // namespace ta
