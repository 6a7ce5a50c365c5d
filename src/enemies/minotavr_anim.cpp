/*
 * Turns a change of State into animator flags: Anim picks a Pressed_ method, which normally goes
 * through showOnly to clear the listed flags and raise a single one. State is the wanted pose and
 * lastState the one already showing, so while they match, repeated calls neither restart an attack
 * nor draw another random one. Pressed_defy writes lastState itself to keep its pose through a
 * walk.
 */
#include "enemies/minotavr.h"

namespace ta {

namespace {
// In the order in which they are cleared.
constexpr const char* kParameters[] = {"defy",      "idle",       "dizzy",     "walk",      "run",       "jump",  "die",
                                       "jump_left", "jump_right", "attack_01", "attack_03", "attack_02", "damage"};
}  // namespace

void Minotavr::Anim() {
    if (State == lastState) return;
    switch (State) {
        case AnimState::idle:
            Pressed_idle();
            break;
        case AnimState::move:
            Pressed_walk();
            break;
        case AnimState::attack:
            // From 1 up to but not including 3: the third attack is left to scene data.
            if (random().range(1, 3) == 1)
                Pressed_attack_01();
            else
                Pressed_attack_02();
            audio->clip = nullptr;
            break;
        case AnimState::damaged:
            Pressed_damage();
            audio->clip = nullptr;
            break;
        case AnimState::down:
            Pressed_dizzy();
            audio->clip = nullptr;
            break;
        case AnimState::death:
            Pressed_die();
            audio->clip = nullptr;
            break;
        case AnimState::jump:
            Pressed_jump();
            audio->clip = nullptr;
            break;
        case AnimState::born:
            break;  // the rise keeps whatever shows
    }
    // Written last because showOnly makes the same comparison and would skip the change if the two
    // already matched. Storing born as well, though it raises no flag, means that a later idle
    // differs from it and is shown.
    lastState = State;
}

void Minotavr::ClearAllBool() {
    if (!myAnimator) return;
    // The flags are independent of each other: a name raised by a Pressed_ method but absent from
    // kParameters would stay true beside the next one.
    for (const char* parameter : kParameters) myAnimator->setBool(parameter, false);
}

void Minotavr::showOnly(const char* parameter) {
    if (State == lastState) return;
    ClearAllBool();
    if (myAnimator) myAnimator->setBool(parameter, true);
}

void Minotavr::Pressed_damage() {
    showOnly("damage");
}
void Minotavr::Pressed_idle() {
    showOnly("idle");
}
// Does not use showOnly, which would return early with both fields at move. Example: State move,
// lastState idle: defy goes up, the next Anim compares move with move and leaves the walk flag
// down.
void Minotavr::Pressed_defy() {
    if (State == lastState) return;
    // A defiant roar outlasts the walk that follows it: the next switch to walking sees nothing new.
    lastState = AnimState::move;
    ClearAllBool();
    if (myAnimator) myAnimator->setBool("defy", true);
}
void Minotavr::Pressed_dizzy() {
    showOnly("dizzy");
}
void Minotavr::Pressed_run() {
    showOnly("run");
}
void Minotavr::Pressed_walk() {
    showOnly("walk");
}
void Minotavr::Pressed_die() {
    showOnly("die");
}
void Minotavr::Pressed_jump() {
    showOnly("jump");
}
void Minotavr::Pressed_jump_left() {
    showOnly("jump_left");
}
void Minotavr::Pressed_jump_right() {
    showOnly("jump_right");
}
void Minotavr::Pressed_attack_01() {
    showOnly("attack_01");
}
void Minotavr::Pressed_attack_02() {
    showOnly("attack_02");
}
void Minotavr::Pressed_attack_03() {
    showOnly("attack_03");
}

const char* animStateName(Minotavr::AnimState state) {
    switch (state) {
        case Minotavr::AnimState::jump:
            return "jump";
        case Minotavr::AnimState::idle:
            return "idle";
        case Minotavr::AnimState::move:
            return "move";
        case Minotavr::AnimState::attack:
            return "attack";
        case Minotavr::AnimState::damaged:
            return "damaged";
        case Minotavr::AnimState::down:
            return "down";
        case Minotavr::AnimState::death:
            return "death";
        case Minotavr::AnimState::born:
            return "born";
    }
    // Reached by a value outside the enum, such as one cast from an integer; the enumerators all
    // return above.
    return "?";
}

}  // namespace ta
