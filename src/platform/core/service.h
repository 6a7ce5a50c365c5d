#pragma once
#include <string>
#include <vector>

#include "platform/core/json.h"

namespace ta {

/// An engine service (physics, navigation, audio, rendering, input) that the frame calls at
/// fixed points. Components reach a service through `Engine::service<S>()`.
class Service {
public:
    virtual ~Service() = default;
    /// Top-level keys of a scene file that this service reads (besides "objects").
    virtual std::vector<std::string> sceneSections() const { return {}; }
    /// One of those sections, before the scene's objects are built; throw FieldError on bad data.
    virtual void readSceneSection(const std::string& /*key*/, const Json& /*value*/) {}
    /// The JSON Schema of one of those sections, for the scene schema (any object unless told).
    virtual Json sceneSectionSchema(const std::string& /*key*/) const { return {{"type", "object"}}; }
    /// The scene's objects are built and awake.
    virtual void sceneLoaded() {}
    /// The scene is about to be cleared for another load.
    virtual void sceneUnloading() {}
    /// Frame step 1: input for this frame.
    virtual void beginFrame() {}
    /// Frame step 2, once per fixed step, after every component's onPhysicsStep.
    virtual void physicsStep(float /*seconds*/) {}
    /// After every onUpdate, before the sequences step.
    virtual void afterUpdate() {}
    /// Frame step 6, before onLateUpdate.
    virtual void animate() {}
    /// Frame step 7 (services with nothing to draw ignore it).
    virtual void render() {}
    /// After removals have taken effect.
    virtual void endFrame() {}
};

}  // namespace ta
