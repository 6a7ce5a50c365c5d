#pragma once
// The autoplay bot: plays the game through the pointer, as a person would, from what the scene
// shows. It presses the menu's and the panels' buttons, drives the tank by tapping the ground,
// keeps away from what comes too close, fires by dragging back from the tank, collects hearts
// and stars, chooses skills, and drives into the exit once it shows. It writes its progress to
// standard output, never to the game's log, so that a recorded run and its replay log alike.
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "app/autoplay_gesture.h"
#include "app/autoplay_view.h"
#include "platform/core/ref.h"

namespace ta {

/// How the bot plays once the exit shows: as a seasoned player, who keeps clear of what comes
/// close and shoots it; or as a newcomer, who follows the arrow straight to the exit and shoots
/// only at a walker in the way.
enum class BotStyle { Fighter, Newcomer };

class AutoplayBot {
public:
    /// Plays `levels` levels in a row (through the next-level button), then ends the program.
    /// It plays with `hand`: the pointer, or the keyboard or a gamepad alone.
    AutoplayBot(Engine& engine, ScriptInputTarget& hands, int levels, std::FILE* report = stdout,
                Hand hand = Hand::Pointer, BotStyle style = BotStyle::Fighter);

    /// Acts before frame `frame`: goes on with the gesture under way or chooses the next.
    void beforeFrame(long frame);
    /// True once the bot has played its levels.
    bool done() const { return done_; }
    /// Writes why the bot did not finish (call when the run ran out of frames).
    void reportUnfinished(long frame) const;

private:
    void noticeLoads(long frame);
    bool pressButtons(long frame);
    void play(SceneObject& tank, long frame);
    /// The newcomer's way out: straight for the exit, a rocket only at a walker in the way.
    void headForExit(SceneObject& tank, const SeenThing& exit, const std::vector<SeenThing>& targets, long frame);
    std::vector<SeenThing> worthShooting(std::vector<SeenThing> targets);
    bool keepAway(SceneObject& tank, const std::vector<SeenThing>& targets);
    bool fireAtSomething(SceneObject& tank, const std::vector<SeenThing>& targets, long frame);
    bool collect(SceneObject& tank, const std::vector<SeenThing>& targets);
    void explore(SceneObject& tank, long frame);
    /// Taps the ground towards `goal` (at most as far as the screen shows); false when no tap fits.
    bool driveTo(SceneObject& tank, Vec3 goal, long frame, bool again = false);
    bool onScreen(Vec3 world) const;
    /// Whether a point lies on the walkable ground at least `margin` from its edge.
    bool onGround(Vec3 point, float margin) const;
    float edgeDistance(Vec3 point) const;
    Vec3 velocityOf(const SeenThing& t) const;
    void remember(const std::vector<SeenThing>& targets);

    Engine& engine_;
    ScriptInputTarget& hands_;
    ArenaView view_;
    int levels_;
    std::FILE* report_;
    Gesture gesture_;
    Hand hand_;
    BotStyle style_;
    bool done_ = false;

    Ref<SceneObject> controller_;  // the level's controller: a new one means the level (re)loaded
    std::string level_;
    long levelSince_ = 0;  // first frame of the current level, restarts included
    int tries_ = 0;
    int completed_ = 0;
    long completeSeen_ = -1;
    bool reportedDeath_ = false;
    bool reportedExitOpen_ = false;
    double exitOpenedAt_ = 0;  // the game time of the opening; what the way to the exit cost:
    int hitsOnTheWay_ = 0;
    float healthLostOnTheWay_ = 0;  // as a part of the tank's most health
    float lastHealth_ = 0;
    int skillTurn_ = 0;
    bool skillChosen_ = false;  // a skill has been chosen and the panel is closing
    long skillChosenAt_ = 0;

    long nextLook_ = 0;
    std::optional<Vec3> driveGoal_;
    long progressAt_ = 0;  // when the tank last got anywhere on its way
    long tappedAt_ = 0;
    Vec3 driveFrom_{0};
    struct Sighting {
        Ref<SceneObject> object;  // empty once removed: the key may then name another object
        Vec3 at{0};
        double time = 0;
        long shotUntil = 0;  // no second rocket at it before this frame
    };
    /// What was a target at the last look, by object.
    std::map<const SceneObject*, Sighting> lastSeen_;
    const Sighting* sighting(const SceneObject* object) const;
    std::pair<const SceneObject*, long> lastShot_{nullptr, 0};  // the shot of this look, until when
    std::vector<Ref<SceneObject>> vanished_, returned_;         // went out of sight; and came back
    std::vector<Vec3> waypoints_;
    size_t waypoint_ = 0;
    long waypointSince_ = 0;
};

}  // namespace ta
