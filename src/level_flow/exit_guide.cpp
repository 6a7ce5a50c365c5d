/*
 * Guides the player to the portal that the victory counter names. onStart takes that portal once,
 * so the counter must exist and be counting by then, or the guide shows nothing. After that each
 * late update checks whether the portal is active, times the caption from its first appearance,
 * and tests where the portal falls on the screen. When it is out of view, the direction is worked
 * out in camera space and placeArrow turns it into a position and an arrow character.
 */
#include "level_flow/exit_guide.h"

#include <array>
#include <cmath>

#include "level_flow/victory_counter.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/widget.h"

namespace ta {

namespace {
// Counter-clockwise from "right", one per eighth of a turn.
constexpr std::array<const char*, 8> kArrows{"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};
constexpr float kPi = 3.14159265f;
}  // namespace

void ExitGuide::describe(Describe<ExitGuide>& d) {
    d.field("caption", &ExitGuide::caption)
        .required()
        .field("arrow", &ExitGuide::arrow)
        .required()
        .field("edgeMargin", &ExitGuide::edgeMargin)
        .field("onScreenInset", &ExitGuide::onScreenInset)
        .field("portalHeight", &ExitGuide::portalHeight)
        .state("arrowShown_", &ExitGuide::arrowShown_)
        .state("direction_", &ExitGuide::direction_);
}

void ExitGuide::onStart() {
    if (VictoryCounter::Instance && VictoryCounter::Instance->counting) portal_ = VictoryCounter::Instance->VictoryPortal;
    caption->setActive(false);
    arrow->object().setActive(false);
}

void ExitGuide::onLateUpdate() {
    SceneObject* tank = scene().findWithTag("Player");
    Camera* camera = Camera::main(scene());
    // If any of the four is missing, both caption and arrow are hidden in this same update.
    const bool open = portal_ && portal_->activeInHierarchy() && tank && camera;
    // Negative means not yet opened. The time is taken once and never reset, so a portal that is
    // hidden and shown again does not restart the caption.
    if (open && openedAt_ < 0) openedAt_ = time().time();
    caption->setActive(open && time().time() - openedAt_ < captionSeconds);
    arrowShown_ = false;
    if (open) {
        const Vec3 target = portal_->position() + Vec3(0, portalHeight, 0);
        const Vec2 screen = camera->screenSize();
        auto at = camera->worldToScreenPoint(target);
        // An empty projection counts as off screen. With an inset of 30 on a screen 1280 wide, x
        // must lie from 30 to 1250.
        const bool onScreen = at && at->x >= onScreenInset && at->y >= onScreenInset &&
                              at->x <= screen.x - onScreenInset && at->y <= screen.y - onScreenInset;
        if (!onScreen) {
            // The eye's own axes give the way to turn even for a point behind the camera, where a
            // projection would flip it.
            const Vec4 eye = camera->viewMatrix() * Vec4(target, 1);
            const Vec2 way(eye.x, eye.y);
            // A target exactly on the camera's axis has no sideways direction, and normalising a
            // zero vector would give NaN; the arrow stays hidden and direction_ keeps its last
            // value.
            if (glm::length(way) > 1e-5f) {
                direction_ = glm::normalize(way);
                arrowShown_ = true;
                placeArrow(screen);
            }
        }
    }
    arrow->object().setActive(arrowShown_);
}

void ExitGuide::placeArrow(Vec2 screenSize) {
    Widget* widget = arrow->get<Widget>();
    const float scale = widget ? widget->scaleFactor() : 1;
    // Out from the centre along the direction until the arrow meets the margin inside the edge.
    const Vec2 half = screenSize / (2 * scale) - Vec2(edgeMargin);
    // The nearer edge decides. For a 1920x1080 screen at scale 1 and margin 70, half is (890,
    // 470); direction (0.8, 0.6) gives about 1112 and 783, so the arrow sits near (627, 470). A
    // component near zero gets a huge distance instead of a division by zero.
    const float tx = std::abs(direction_.x) > 1e-5f ? half.x / std::abs(direction_.x) : 1e9f;
    const float ty = std::abs(direction_.y) > 1e-5f ? half.y / std::abs(direction_.y) : 1e9f;
    // The lower bound of 0 keeps the arrow at the centre when the margin exceeds half the screen.
    if (widget) widget->anchoredPosition = direction_ * std::max(0.0f, std::min(tx, ty));
    float turns = std::atan2(direction_.y, direction_.x) / (2 * kPi);
    int eighth = static_cast<int>(std::lround(turns * 8));
    // The angle rounds to -4 to 4, and the double remainder makes it a valid index: straight down
    // is -2, which becomes 6, "↓".
    arrow->text = kArrows[static_cast<size_t>((eighth % 8 + 8) % 8)];
}

}  // namespace ta
