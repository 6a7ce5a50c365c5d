/*
 * Implements the component side of the engine's services: most calls pass through the owning
 * object to its scene, and from there to the engine or the scene's sequences. Switching on or off
 * is handed to the scene once the object is awake, and a failure switches the component off
 * through that same path.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"

namespace ta {

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
GameTime& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
PreferenceStore& Component::prefs() const { return engine().prefs(); }

void Component::setEnabled(bool enabled) {
    // A failed component can still be switched off but never on again.
    if (enabled_ == enabled || (enabled && failed_)) return;
    enabled_ = enabled;
    // Before this point only the flag changes, with no call to the scene.
    if (!object_->awake_) return;
    if (enabled) {
        if (object_->activeInHierarchy()) {
            scene().createComponent(*this);
            scene().enableComponent(*this);
        }
    } else {
        scene().disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const { return live_; }

SceneObject& Component::findRequired(const std::string& name) const {
    if (SceneObject* found = scene().find(name)) return *found;
    throw MissingObject("no active object named '" + name + "'");
}

void Component::fail(const std::string& where, const std::string& problem) {
    if (failed_) return;
    // Set before setEnabled(), so that a second failure raised while disabling returns at once
    // instead of logging and recursing.
    failed_ = true;
    Log::error(typeInfo().name + " on '" + object_->name() + "' threw in " + where + ": " + problem +
               "; the component is disabled");
    setEnabled(false);
}

bool invokeGuarded(Component& c, const std::string& operation, const MessageArg& arg) {
    bool answered = false;
    // `answered` is assigned only after the operation returns, so it stays false when the handler
    // throws.
    guardedCall(c, "message '" + operation + "'", [&] { answered = invokeOperation(c, operation, arg); });
    return answered;
}

void Component::startSequence(Sequence sequence, std::string name) {
    scene().sequences().start(*this, std::move(sequence), std::move(name));
}

bool Component::startSequence(const std::string& name) {
    auto& sequences = typeInfo().sequences;
    auto it = sequences.find(name);
    if (it == sequences.end()) {
        // Warns only if no registered class has the name; a sequence belonging to another class
        // just gives false.
        TypeRegistry::instance().checkSequenceName(name);
        return false;
    }
    startSequence(it->second(*this), name);
    return true;
}

void Component::stopSequences(const std::string& name) {
    // An empty name is ignored here, because stop() with an empty name is how stopAllSequences()
    // stops everything.
    if (!name.empty()) scene().sequences().stop(*this, name);
}
void Component::stopAllSequences() { scene().sequences().stop(*this, {}); }
int Component::runningSequences(const std::string& name) const { return scene().sequences().running(*this, name); }

void Component::startRepeating(const std::string& message, float delay, float interval) {
    scene().sequences().startRepeating(*this, message, delay, interval);
}
void Component::stopRepeating(const std::string& message) { scene().sequences().stopRepeating(*this, message); }
bool Component::isRepeating(const std::string& message) const { return scene().sequences().isRepeating(*this, message); }

}  // namespace ta
