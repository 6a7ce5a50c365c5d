/*
 * Copies the entry's clip and url to the player and chooses which one it plays.
 */
#include "localization/multi_lang_video.h"

namespace ta {

void MultiLangVideo::Refresh(const SwitchVideo* video) {
    VideoPlayer* player = source();
    if (!video || !player) return;
    player->clip = video->clip;
    if (player->url != video->url) player->url = video->url;
    // A clip wins when both are set; Url needs a null clip and a non-empty url.
    player->source = !video->clip && !video->url.empty() ? VideoSource::Url : VideoSource::VideoClip;
}

}  // namespace ta
