#pragma once
#include "platform/core/component.h"

namespace ta {

class Player1;

/// Shows on the ground where a shot will go while the player drags back from the tank: a beam
/// from the tank along the rocket's heading, as long as the rocket flies in `secondsShown` at its
/// launch speed, with an arrowhead at its end. A drag too short to fire draws the beam dimmed and
/// shows `tooShortCaption`. The beam and the head are scene objects whose transforms it sets.
class AimLine : public Component {
public:
    static void describe(Describe<AimLine>& d);

    Ref<SceneObject> beam;
    Ref<SceneObject> head;
    /// Shown while the drag would fire nothing; may be empty.
    Ref<SceneObject> tooShortCaption;
    float secondsShown = 0.6f;
    float width = 0.3f;
    /// Above the tank's origin, just over the ground.
    float height = 0.12f;
    Vec4 readyColor{1, 0.82f, 0.2f, 0.85f};
    Vec4 tooShortColor{0.55f, 0.55f, 0.55f, 0.4f};

    /// The state the line shows, for the frame it was last drawn in.
    bool shown() const { return shown_; }
    bool ready() const { return ready_; }
    /// Length on the ground and unit heading.
    float length() const { return length_; }
    Vec3 heading() const { return heading_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    void hide();
    void paint(Vec4 color);
    Ref<Player1> tank_;
    bool shown_ = false;
    bool ready_ = false;
    float length_ = 0;
    Vec3 heading_{0, 0, 1};
};

}  // namespace ta
