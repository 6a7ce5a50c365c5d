/*
 * Builds one JSON Schema for scene, prefab and data record files out of the type registry.
 * sceneFileSchema() writes a definition per registered type with typeSchema(), and byType() joins
 * these into the "component" and "record" choosers. The parts refer to each other by
 * "#/definitions/..." names, so objects can nest and the definitions can be filled in any order.
 * Types registered after the call are missing from the result.
 */
#include "platform/core/scene_schema.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/describe.h"
#include "platform/core/ref_codec.h"
#include "platform/core/scene_object.h"

namespace ta {

// Equal bounds fix the length: with 3 and 3, [1, 2, 3] passes and [1, 2] does not.
Json numbersSchema(int fewest, int most, const char* description) {
    return {{"type", "array"},
            {"items", {{"type", "number"}}},
            {"minItems", fewest},
            {"maxItems", most},
            {"description", description}};
}

// An unregistered target gives a null `info`: the description then names no type, while the
// accepted values stay the same.
Json referenceSchema(bool asset, std::type_index target) {
    const TypeInfo* info = TypeRegistry::instance().find(target);
    if (asset) {
        std::string what = info ? "the name of a " + info->name + " data record" : std::string("an asset's name");
        return {{"type", {"string", "null"}}, {"description", what + " under the assets folder, or null"}};
    }
    std::string carrying = info ? ", which carries a " + info->name + " component," : std::string();
    return {{"description", "an object's name or \"Parent/Child\" path" + carrying + " {\"prefab\": NAME}, or null"},
            {"anyOf",
             {{{"type", "string"}},
              {{"type", "null"}},
              {{"type", "object"},
               {"properties", {{"prefab", {{"type", "string"}}}}},
               {"required", {"prefab"}},
               {"additionalProperties", false}}}}};
}

namespace {

// The prefix keeps a component and a record of the same name apart, and its dot keeps both clear
// of the plain keys "component", "record", "object" and "scene".
std::string definitionOf(const TypeInfo& type) {
    return (type.isComponent ? "component." : "record.") + type.name;
}

/// The keys of one component entry or data record: "type" and the fields a file may set.
Json typeSchema(const TypeInfo& type) {
    // Defaults are read from a newly created instance, so they follow the type's own initial
    // values.
    std::unique_ptr<Described> fresh = TypeRegistry::instance().create(type);
    Json properties = {{"type", {{"const", type.name}}}};
    for (const FieldInfo& f : type.fields) {
        // A field left out here is refused in a file, because additionalProperties is false below.
        if (!f.settable) continue;
        Json field = f.schema ? f.schema() : Json::object();
        // Set after f.schema(), so the saved value replaces a default the field's schema may
        // carry.
        field["default"] = f.save(*fresh);
        properties[f.name] = field;
    }
    return {{"type", "object"}, {"properties", properties}, {"required", {"type"}}, {"additionalProperties", false}};
}

/// Picks the definition of an entry by its "type", so that an editor reports the fields of the
/// type that was meant.
Json byType(const std::vector<const TypeInfo*>& types) {
    Json names = Json::array(), cases = Json::array();
    for (const TypeInfo* t : types) {
        names.push_back(t->name);
        // The condition must require "type": "properties" alone also holds for an entry without
        // that key, so such an entry would match every case at once.
        cases.push_back({{"if", {{"properties", {{"type", {{"const", t->name}}}}}, {"required", {"type"}}}},
                         {"then", {{"$ref", "#/definitions/" + definitionOf(*t)}}}});
    }
    return {
        {"type", "object"}, {"properties", {{"type", {{"enum", names}}}}}, {"required", {"type"}}, {"allOf", cases}};
}

/// Floats read back from 32-bit fields carry digits no file ever wrote: 0.4 is 0.4000000059604645.
void roundFloats(Json& j) {
    if (j.is_number_float()) {
        char text[32];
        // Six significant digits turn 0.4000000059604645 into "0.4", and strtod gives the double
        // nearest to that. A whole 1.0 prints as "1" but is still stored as a float.
        std::snprintf(text, sizeof text, "%.6g", j.get<double>());
        j = std::strtod(text, nullptr);
    }
    if (j.is_structured())
        for (Json& child : j) roundFloats(child);
}

// No key is required, so the same definition serves whole objects and overrides that give only
// what they change.
Json objectSchema() {
    Json vector3 = numbersSchema(3, 3, "[x, y, z]");
    return {
        {"type", "object"},
        {"properties",
         {{"name", {{"type", "string"}, {"default", "Object"}}},
          {"tag", {{"type", "string"}, {"default", "Untagged"}}},
          {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", SceneObject::kLayerCount - 1}, {"default", 0}}},
          {"active", {{"type", "boolean"}, {"default", true}}},
          {"position", vector3},
          {"rotation", numbersSchema(3, 3, "Euler degrees [x, y, z]")},
          {"scale", vector3},
          {"components", {{"type", "array"}, {"items", {{"$ref", "#/definitions/component"}}}}},
          {"children", {{"type", "array"}, {"items", {{"$ref", "#/definitions/object"}}}}},
          {"prefab", {{"type", "string"}, {"description", "a file under prefabs/, without .json"}}},
          {"overrides",
           {{"type", "object"},
            {"description", "changes to objects inside the prefab instance, by child path"},
            {"additionalProperties", {{"$ref", "#/definitions/object"}}}}}}},
        {"additionalProperties", false}};
}

}  // namespace

Json sceneFileSchema(const std::map<std::string, Json>& sections) {
    std::vector<const TypeInfo*> components, records;
    Json definitions = Json::object();
    for (const TypeInfo* t : TypeRegistry::instance().all()) {
        (t->isComponent ? components : records).push_back(t);
        definitions[definitionOf(*t)] = typeSchema(*t);
    }
    definitions["component"] = byType(components);
    definitions["record"] = byType(records);
    definitions["object"] = objectSchema();

    Json sceneKeys = {{"objects", {{"type", "array"}, {"items", {{"$ref", "#/definitions/object"}}}}}};
    // Sections are written after "objects", so a section with that key would replace the object
    // list.
    for (const auto& [key, schema] : sections) sceneKeys[key] = schema;
    definitions["scene"] = {{"type", "object"}, {"properties", sceneKeys}, {"additionalProperties", false}};

    // Rounding waits until every definition is in, so it reaches type defaults and section schemas
    // alike.
    roundFloats(definitions);
    // A scene has "objects", a data record a "type"; anything else is a prefab, one object.
    return {{"$schema", "http://json-schema.org/draft-07/schema#"},
            {"title", "Tank Arena scene, prefab and data record files"},
            {"definitions", definitions},
            {"if", {{"required", {"objects"}}}},
            {"then", {{"$ref", "#/definitions/scene"}}},
            {"else",
             {{"if", {{"required", {"type"}}}},
              {"then", {{"$ref", "#/definitions/record"}}},
              {"else", {{"$ref", "#/definitions/object"}}}}}};
}

}  // namespace ta
