/*
 * Builds a JSON picture of the running engine for dumps and trace lines. dumpState() gathers the
 * scene's objects through dumpObject(), adds the clock, the given log lines and, on request, the
 * preferences, and passes the finished document through roundFloats() once.
 */
#include "app/state_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace ta {

// Works in place and goes down through arrays and objects; integers, strings and booleans stay as
// they are.
void roundFloats(Json& j) {
    if (j.is_number_float()) {
        double v = j.get<double>();
        // JSON has no way to write NaN or infinity, so they become null.
        if (!std::isfinite(v)) {
            j = nullptr;
            return;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", v);
        // Going through text drops the noise of widening: the float 0.1 is 0.10000000149 as a
        // double and comes back as 0.1, while 1234567.8 becomes 1234570.
        j = std::stod(text) + 0.0;  // + 0.0 turns -0 into 0
    } else if (j.is_structured()) {
        for (auto& e : j) roundFloats(e);
    }
}

static Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json dumpObject(const SceneObject& o) {
    Json components = Json::object();
    std::map<std::string, int> seen;
    for (auto& c : o.components()) {
        const std::string& type = c->typeInfo().name;
        // Object keys must differ, so a repeated component type is numbered from its second
        // instance: "Widget", then "Widget#2".
        int n = ++seen[type];
        Json fields = dumpFields(*c);
        components[n == 1 ? type : type + "#" + std::to_string(n)] = std::move(fields);
    }
    return Json{{"name", o.name()},
                {"tag", o.tag()},
                {"layer", o.layer()},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"position", vec(o.position())},
                {"rotation", vec(o.eulerAngles())},
                {"scale", vec(o.localScale())},
                {"parent", o.parent() ? Json(o.parent()->name()) : Json(nullptr)},
                {"components", std::move(components)}};
}

Json dumpState(Engine& engine, long frames, const std::vector<LogLine>& log, const std::vector<std::string>& only,
               bool withPrefs) {
    Json objects = Json::array();
    // Names need not be unique: every object with a listed name is included.
    for (auto* o : engine.scene().objects())
        if (only.empty() || std::find(only.begin(), only.end(), o->name()) != only.end()) objects.push_back(dumpObject(*o));
    Json lines = Json::array();
    for (auto& l : log) lines.push_back({{"level", logLevelName(l.level)}, {"text", l.text}});
    Json out{{"scene", engine.scene().name()},
             {"frame", frames},
             {"time", engine.time().time()},
             {"timeScale", engine.time().timeScale()},
             {"objects", std::move(objects)},
             {"log", std::move(lines)}};
    if (withPrefs) out["prefs"] = engine.prefs().values();
    // Comes after the preferences are added, so their floats are rounded too.
    roundFloats(out);
    return out;
}

}  // namespace ta
