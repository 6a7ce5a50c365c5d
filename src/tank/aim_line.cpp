/*
 * Turns the drag that Player1 keeps in directionFire into a beam and an arrowhead above the
 * ground. Each late update reads the tank's aiming state and the shot rule, stores heading, length
 * and readiness for the accessors, then places and colours the parts. When no aim is under way it
 * hides them, so the end of a drag needs no call from the tank.
 */
#include "tank/aim_line.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "tank/player1.h"
#include "tank/shot_rule.h"

namespace ta {

void AimLine::describe(Describe<AimLine>& d) {
    d.field("beam", &AimLine::beam)
        .required()
        .field("head", &AimLine::head)
        .required()
        .field("tooShortCaption", &AimLine::tooShortCaption)
        .field("secondsShown", &AimLine::secondsShown)
        .field("width", &AimLine::width)
        .field("height", &AimLine::height)
        .field("readyColor", &AimLine::readyColor)
        .field("tooShortColor", &AimLine::tooShortColor)
        .state("shown_", &AimLine::shown_)
        .state("ready_", &AimLine::ready_)
        .state("length_", &AimLine::length_);
}

void AimLine::onStart() {
    if (SceneObject* tank = scene().findWithTag("Player")) tank_ = tank->get<Player1>();
    hide();
}

void AimLine::onLateUpdate() {
    const Input* input = engine().service<Input>();
    // A drag is under way while the press that began on the tank is held and has turned the turret.
    if (!tank_ || tank_->died || !tank_->meObj || !tank_->aiming || !input || !input->pointerHeld()) {
        hide();
        return;
    }
    Vec3 pull(tank_->directionFire.x, 0, tank_->directionFire.z);
    // A zero pull has no direction to normalise, so nothing is drawn.
    if (glm::length(pull) < 1e-4f) {
        hide();
        return;
    }
    const float drag = glm::length(tank_->directionFire);
    ready_ = shot::fires(drag);
    heading_ = normalized(pull);
    // A drag too short to fire is drawn as long as the slowest shot, so its heading still shows.
    length_ = shot::launchSpeed(ready_ ? drag : shot::kShortestShot) * secondsShown;
    shown_ = true;

    const Vec3 from = tank_->object().position() + Vec3(0, height, 0);
    const Quat turn = lookRotation(heading_);
    // The head takes a third of the length, at most 1.2. For length 3 it is 1 long: the beam
    // covers 0 to 2 with its centre at 1, the head 2 to 3 with its centre at 2.5.
    const float headLength = std::min(1.2f, length_ / 3);
    beam->setActive(true);
    beam->setPosition(from + heading_ * ((length_ - headLength) / 2));
    beam->setRotation(turn);
    beam->setLocalScale(Vec3(width, 0.04f, length_ - headLength));
    head->setActive(true);
    head->setPosition(from + heading_ * (length_ - headLength / 2));
    // The quarter turn lays the head's y axis along the heading, which is why headLength is its y
    // scale while the beam's length is a z scale.
    head->setRotation(turn * angleAxis(90, Vec3(1, 0, 0)));
    head->setLocalScale(Vec3(width * 3, headLength, width * 0.4f));
    paint(ready_ ? readyColor : tooShortColor);
    if (tooShortCaption) tooShortCaption->setActive(!ready_);
}

// Only shown_ is reset; ready_, length_ and heading_ keep the values of the last drawn frame.
void AimLine::hide() {
    shown_ = false;
    beam->setActive(false);
    head->setActive(false);
    if (tooShortCaption) tooShortCaption->setActive(false);
}

void AimLine::paint(Vec4 color) {
    for (SceneObject* part : {beam.get(), head.get()})
        if (auto* r = part->get<MeshRenderer>()) {
            r->color = color;
            r->emission = Vec4(Vec3(color) * 0.6f, 1);
        }
}

}  // namespace ta
