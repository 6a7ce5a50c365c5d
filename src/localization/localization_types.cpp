/*
 * Fills the one shared type registry with the localization classes, each under a string equal to
 * its class name. The string is separate from the template argument, so renaming a class leaves
 * its registered name unchanged until the string is edited too. A new localized component needs
 * its own line here.
 */
#include "localization/localization_types.h"

#include "localization/device_label.h"
#include "localization/labels_data.h"
#include "localization/language_manager.h"
#include "localization/multi_lang_audio.h"
#include "localization/multi_lang_image.h"
#include "localization/multi_lang_material.h"
#include "localization/multi_lang_mesh.h"
#include "localization/multi_lang_object.h"
#include "localization/multi_lang_raw_image.h"
#include "localization/multi_lang_scroll_text.h"
#include "localization/multi_lang_simple_text.h"
#include "localization/multi_lang_sprite_renderer.h"
#include "localization/multi_lang_text.h"
#include "localization/multi_lang_video.h"

namespace ta {

void registerLocalizationTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<LabelsData>("LabelsData");
    registry.add<LanguageManager>("LanguageManager");
    // MultiLangTextBase, the parent of this class, is not in the list: its VisualizeString is pure
    // virtual, so it cannot be created by itself.
    registry.add<MultiLangTextUI>("MultiLangTextUI");
    registry.add<MultiLangTextMesh>("MultiLangTextMesh");
    registry.add<MultiLangObject>("MultiLangObject");
    registry.add<MultiLangScrollText>("MultiLangScrollText");
    // This base can be registered beside its two subclasses because its RefreshString has an empty
    // body instead of being pure virtual.
    registry.add<MultiLangSimpleTextBase>("MultiLangSimpleTextBase");
    registry.add<MultiLangSimpleTextUI>("MultiLangSimpleTextUI");
    registry.add<MultiLangSimpleTextMesh>("MultiLangSimpleTextMesh");
    registry.add<MultiLangVideo>("MultiLangVideo");
    registry.add<MultiLangAudio>("MultiLangAudio");
    registry.add<MultiLangImage>("MultiLangImage");
    registry.add<MultiLangRawImage>("MultiLangRawImage");
    registry.add<MultiLangSpriteRenderer>("MultiLangSpriteRenderer");
    registry.add<MultiLangMesh>("MultiLangMesh");
    registry.add<MultiLangMaterial>("MultiLangMaterial");
    registry.add<DeviceLabel>("DeviceLabel");
}

}  // namespace ta
