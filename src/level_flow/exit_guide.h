#pragma once
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// Shows the way to the exit once it is open: `caption` ("Go to the exit!") for `captionSeconds`
/// from the moment the exit portal shows (long enough to read, not so long that it hides the
/// portal's side of the arena), and `arrow`, a text widget at the screen's edge whose arrow points
/// towards the portal for as long as the portal is off screen. The portal is the one the level's
/// enemy counter opens.
class ExitGuide : public Component {
public:
    static void describe(Describe<ExitGuide>& d);

    Ref<SceneObject> caption;
    float captionSeconds = 4;
    /// Centred on its canvas (anchors at the middle); the guide moves it and picks its letter.
    Ref<Text> arrow;
    /// Distance of the arrow's centre from the screen's edge, in canvas units.
    float edgeMargin = 70;
    /// A portal within this many pixels inside the screen's edge still counts as off screen,
    /// as the arrow would cover it.
    float onScreenInset = 30;
    /// Height of the point aimed at above the portal's origin (the middle of its ring).
    float portalHeight = 1.7f;

    bool arrowShown() const { return arrowShown_; }
    /// From the screen's centre towards the portal, a unit vector in screen axes.
    Vec2 direction() const { return direction_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    void placeArrow(Vec2 screenSize);
    Ref<SceneObject> portal_;
    double openedAt_ = -1;
    bool arrowShown_ = false;
    Vec2 direction_{0, 1};
};

}  // namespace ta
