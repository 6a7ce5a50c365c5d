#pragma once
// The base class of every behaviour, with the clock, the random numbers and the preferences it
// reads. Code that reaches the scene or the engine through it includes platform/core/scene.h or
// platform/core/engine.h as well: the engine sits above the components, not inside this header.
#include <string>

#include "platform/core/asset.h"
#include "platform/core/describe.h"
#include "platform/core/game_time.h"
#include "platform/core/preference_store.h"
#include "platform/core/random.h"
#include "platform/core/ref_codec.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace ta {

class Engine;
class Scene;
struct Collision;
class Collider;

/// Behaviour attached to a `SceneObject`. Override the hooks you need; the engine calls them at
/// the moments the frame defines. A component owns only its own fields.
class Component : public Described {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    GameTime& time() const;
    Random& random() const;
    PreferenceStore& prefs() const;

    /// The component's own switch; an object must also be active for it to run.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// The active object named `name`; throws MissingObject (which the engine logs against this
    /// component) when there is none.
    SceneObject& findRequired(const std::string& name) const;

    /// Shortcut for object().get<T>().
    template <class T>
    T* get() const {
        return object_->get<T>();
    }

    // ---- sequences and timers ----
    /// Runs the first step now; `name` is what stopSequences matches.
    void startSequence(Sequence sequence, std::string name = {});
    /// Starts the sequence registered under `name`; false when the class has none.
    bool startSequence(const std::string& name);
    /// Stops every running instance of `name` on this component.
    void stopSequences(const std::string& name);
    void stopAllSequences();
    /// Number of running instances of `name` (all when empty).
    int runningSequences(const std::string& name = {}) const;
    /// Calls the operation `message` after `delay` seconds, then every `interval` seconds.
    void startRepeating(const std::string& message, float delay, float interval);
    void stopRepeating(const std::string& message);
    bool isRepeating(const std::string& message) const;

    // ---- hooks ----
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onCollisionBegin(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onDestroy() {}

    /// Logs, once, that the call `where` into this component threw `problem`, and disables the
    /// component for good: the rest of the frame and the game run on without it.
    void fail(const std::string& where, const std::string& problem);
    /// True once a call into this component has thrown.
    bool failed() const { return failed_; }

    /// True once onCreate has run.
    bool created() const { return created_; }
    bool started() const { return started_; }

private:
    friend class Scene;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable has run without a matching onDisable
    bool failed_ = false;
    unsigned long serial_ = 0;  // creation order within the scene
};

}  // namespace ta
