#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace ta::test {

/// A data record as the assets folder holds them.
class Record : public Asset {
public:
    static void describe(Describe<Record>& d) { d.field("Health", &Record::Health).field("isAiming", &Record::isAiming); }
    int Health = 999;
    bool isAiming = false;
};

/// Every hook call of every Probe, as "name:hook".
std::vector<std::string>& hookCalls();

class Probe : public Component {
public:
    static void describe(Describe<Probe>& d);

    int Health = 100;
    float speed = 1.5f;
    bool flag = false;
    std::string label;
    Vec3 offset{0};
    Ref<SceneObject> target;
    Ref<Probe> buddy;
    std::vector<Ref<SceneObject>> points;
    Ref<Record> record;
    int _hits = 0;  // internal state
    int received = 0;
    MessageArg lastArg;
    std::vector<std::string> steps;

    void doDamage(int amount) {
        Health -= amount;
        lastArg = amount;
    }
    void setDanger(bool danger) { lastArg = danger; }
    void setSpeed(float s) { speed = s; }
    void rename(const std::string& s) { label = s; }
    void ping() { ++received; }

    Sequence countdown();

    void onCreate() override { note("onCreate"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void onStart() override { note("onStart"); }
    void onUpdate() override { note("onUpdate"); }
    void onLateUpdate() override { note("onLateUpdate"); }
    void onPhysicsStep() override { note("onPhysicsStep"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) { hookCalls().push_back(object().name() + ":" + hook); }
};

/// Copies `original` once, in its first onUpdate, and names the copy "Copy".
class Spawner : public Component {
public:
    static void describe(Describe<Spawner>& d) { d.field("original", &Spawner::original); }
    Ref<SceneObject> original;
    void onUpdate() override {
        if (!original || spawned_) return;
        spawned_ = true;
        scene().instantiate(*original, Vec3(1, 2, 3), kIdentity).setName("Copy");
    }

private:
    bool spawned_ = false;
};

/// Registers the probe types (safe to call more than once).
void registerProbeTypes();

}  // namespace ta::test
