/*
 * Reads a scene's ambient light, fog and sky from JSON and describes the accepted form as a
 * schema. readSceneSection fills a fresh RenderEnvironment through tables of key readers and parks
 * it in pending_; sceneLoaded then makes it the current environment. The environment in use
 * therefore stays untouched while the next one is read.
 */
#include "platform/render/render_settings.h"

#include <functional>
#include <map>

#include "platform/core/describe.h"

namespace ta {

namespace {

Vec4 readColor(const Json& j) {
    Vec4 c(0, 0, 0, 1);
    // Three numbers leave alpha at 1; an array of four sets it too.
    readNumbers(j, &c.x, j.is_array() && j.size() == 4 ? 4 : 3);
    return c;
}

float readNumber(const Json& j) {
    if (!j.is_number()) throwWrongType("number", j);
    return j.get<float>();
}

/// Reads each key of `object` with its reader; unknown keys and bad values throw with their pointer.
void readKeys(const Json& object, const char* what,
              const std::map<std::string, std::function<void(const Json&)>>& readers) {
    if (!object.is_object()) throwWrongType("object", object);
    for (auto& [key, value] : object.items()) {
        auto reader = readers.find(key);
        if (reader == readers.end()) throw FieldError(std::string("unknown field '") + key + "' of " + what, "/" + key);
        try {
            reader->second(value);
        } catch (FieldError& e) {
            // Nested calls build the path from the inside out: a bad fog end arrives as "/end" and
            // leaves as "/fog/end".
            e.pointer = "/" + key + e.pointer;
            throw;
        }
    }
}

}  // namespace

void RenderSettings::readSceneSection(const std::string&, const Json& value) {
    RenderEnvironment v;
    readKeys(value, "the render section",
             {{"ambient", [&](const Json& j) { v.ambient = readColor(j); }},
              {"fog",
               [&](const Json& j) {
                   v.fog.enabled = true;
                   readKeys(j, "the fog",
                            {{"color", [&](const Json& c) { v.fog.color = readColor(c); }},
                             {"start", [&](const Json& n) { v.fog.start = readNumber(n); }},
                             {"end", [&](const Json& n) { v.fog.end = readNumber(n); }}});
                   // Checked after all keys, so their order does not matter and defaults count: a
                   // start of 150 alone fails against the default end of 120. The mesh shader
                   // divides by end minus start, so equal values are refused too.
                   if (v.fog.end <= v.fog.start) throw FieldError("the fog's end must lie beyond its start", "/end");
               }},
              {"sky", [&](const Json& j) {
                   v.sky.enabled = true;
                   readKeys(j, "the sky",
                            {{"top", [&](const Json& c) { v.sky.top = readColor(c); }},
                             {"horizon", [&](const Json& c) { v.sky.horizon = readColor(c); }},
                             {"bottom", [&](const Json& c) { v.sky.bottom = readColor(c); }}});
               }}});
    // Reached when nothing threw, so a bad section leaves pending_ as it was.
    pending_ = v;
}

Json RenderSettings::sceneSectionSchema(const std::string&) const {
    auto section = [](Json properties) {
        return Json{{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
    };
    Json colour = FieldCodec<Vec4>::schema(), number = {{"type", "number"}};
    return section({{"ambient", colour},
                    {"fog", section({{"color", colour}, {"start", number}, {"end", number}})},
                    {"sky", section({{"top", colour}, {"horizon", colour}, {"bottom", colour}})}});
}

void RenderSettings::sceneLoaded() {
    environment = pending_.value_or(RenderEnvironment{});
    // Emptied so that a following scene without the section does not inherit this one's settings.
    pending_.reset();
}

}  // namespace ta
