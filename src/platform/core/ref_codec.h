#pragma once
// How scene files name other objects, components and assets.
#include <type_traits>
#include <typeindex>

#include "platform/core/asset.h"
#include "platform/core/describe.h"
#include "platform/core/scene_object.h"

namespace ta {

std::string describeJson(const Json& j);

/// The schema of a reference: an asset name (`asset`), or an object's name, path or
/// {"prefab": NAME}; `target` is the referred class (void for any object), named in the
/// description when it is registered.
Json referenceSchema(bool asset, std::type_index target);

/// Object and component references are the target object's name ("Parent/Child" for a child),
/// {"prefab": NAME} for a template built from a prefab file, or null. Asset references are the
/// asset's name under the assets folder.
template <class T>
struct FieldCodec<Ref<T>> {
    static Ref<T> read(const Json& j, LoadContext& ctx) {
        if (j.is_null()) return {};
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (!j.is_string()) throwWrongType("asset name", j);
            Asset& asset = ctx.asset(j.get<std::string>());
            auto* typed = dynamic_cast<T*>(&asset);
            if (!typed) throw FieldError("asset '" + j.get<std::string>() + "' is not of the expected kind");
            return Ref<T>(typed);
        } else {
            SceneObject* target = nullptr;
            if (j.is_string()) target = &ctx.objectNamed(j.get<std::string>());
            else if (j.is_object() && j.size() == 1 && j.contains("prefab") && j["prefab"].is_string())
                target = &ctx.prefabTemplate(j["prefab"].get<std::string>());
            else throwWrongType("object name or {\"prefab\": name}", j);
            if constexpr (std::is_same_v<T, SceneObject>) {
                return Ref<T>(target);
            } else {
                T* component = target->get<T>();
                if (!component) throw FieldError("object '" + target->name() + "' has no component of the expected type");
                return Ref<T>(component);
            }
        }
    }
    static Json write(const Ref<T>& ref) {
        T* target = ref.get();
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Asset, T>) return target->assetName();
        else if constexpr (std::is_same_v<T, SceneObject>) return target->name();
        else return target->object().name();
    }
    static Json schema() {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return referenceSchema(true, typeid(T));
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            return referenceSchema(false, typeid(void));
        } else {
            return referenceSchema(false, typeid(T));
        }
    }
    static void remap(Ref<T>& ref, const Remap& remap) {
        if constexpr (!std::is_base_of_v<Asset, T>) {
            if (T* target = ref.get()) ref.reset(static_cast<T*>(remap(target)));
        }
    }
};

}  // namespace ta
