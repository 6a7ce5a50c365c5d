#pragma once
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// The graphics rows of the options panel: a panel of its own, opened from the options card, with
/// a button that steps through the quality levels, a full-screen toggle and a button that steps
/// through the frame-rate limits. Every change is stored at once and shown from the same frame.
class GraphicsOptions : public Component {
public:
    static void describe(Describe<GraphicsOptions>& d);

    Ref<SceneObject> panel;
    Ref<Text> qualityText;
    Ref<Toggle> fullscreenToggle;
    Ref<Text> frameRateText;
    /// Labels: "Quality" and its three levels; "Frame rate", the screen's refresh, "{0} fps" and
    /// no limit.
    int qualityLabelID = -1, lowLabelID = -1, mediumLabelID = -1, highLabelID = -1;
    int frameRateLabelID = -1, vsyncLabelID = -1, fpsLabelID = -1, noLimitLabelID = -1;

    void onUpdate() override;
    void onDisable() override;

    void showGraphics();
    void hideGraphics();
    void cycleQuality();
    void setFullscreen(bool on);
    void cycleFrameRate();

private:
    /// The label in the current language, or `fallback` when the label is not set.
    std::string label(int id, const char* fallback);
};

}  // namespace ta
