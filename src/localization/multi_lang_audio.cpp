/*
 * Overrides the base's plain assignment to `clip`, handing the new clip to swapClip instead.
 */
#include "localization/multi_lang_audio.h"

namespace ta {

void MultiLangAudio::Refresh(Ref<AudioClip> content) {
    if (AudioSource* s = source()) s->swapClip(content);
}

}  // namespace ta
