#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "app/device_controls.h"
#include "level_flow/victory_counter.h"
#include "platform/view/screen.h"

namespace ta {

namespace {

constexpr long kLookEvery = 4;        // frames between looks at the arena, as a player's glances
constexpr long kLingerOnPanel = 60;   // frames the level-complete panel stays before the next move
constexpr long kSkillPatience = 90;
constexpr float kRange = 13;          // farther than this a rocket misses a walker too often
constexpr float kStandingRange = 16;  // what stands still is hit from farther, out of a turret's reach
constexpr float kNear = 7;            // a walker this near is the first to shoot at
constexpr float kFleeDistance = 6;
constexpr float kDrag = 4.5f;         // how far back the finger pulls: 13.5 units per second
constexpr float kTooClose = 3.6f;     // a walker this near strikes soon: back off
constexpr float kLaunchAhead = 2.1f;  // rockets appear this far ahead of the tank
constexpr float kArrived = 1.5f;
constexpr long kGiveUpDriving = 240;  // frames without getting nearer before a goal is dropped
constexpr long kStandStill = 20;      // frames without moving that tell the tank has stopped
constexpr long kWaypointTime = 600;
constexpr float kScreenMargin = 24;  // pixels kept clear of the screen's edge
constexpr float kInTheWay = 0.87f;   // a walker within 30 degrees of the way ahead blocks it

Vec3 flat(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

const std::string kSkillOrder[] = {"addHealth", "addSpeed", "addFiring"};

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, ScriptInputTarget& hands, int levels, std::FILE* report, Hand hand,
                         BotStyle style)
    : engine_(engine),
      hands_(hands),
      view_(engine),
      levels_(std::max(1, levels)),
      report_(report),
      hand_(hand),
      style_(style) {}

void AutoplayBot::beforeFrame(long frame) {
    if (done_) return;
    if (!gesture_.done()) {
        gesture_.step(hands_);
        return;
    }
    if (!engine_.pendingScene().empty()) return;
    noticeLoads(frame);
    if (!reportedExitOpen_ && controller_ && VictoryCounter::Instance && VictoryCounter::Instance->counting &&
        VictoryCounter::_enemiesLeft <= 0) {
        // A death after this line cost a finished count.
        SceneObject* tank = view_.tank();
        auto exit = view_.exit();
        std::fprintf(report_, "autoplay: the exit opened in %s at frame %ld", level_.c_str(), frame);
        if (tank && exit)
            std::fprintf(report_, ", %.0f units away, the tank at %.0f%% health", groundDistance(tank->position(), exit->centre),
                         100 * view_.tankHealth());
        std::fprintf(report_, "\n");
        reportedExitOpen_ = true;
        exitOpenedAt_ = engine_.time().time();
        hitsOnTheWay_ = 0;
        healthLostOnTheWay_ = 0;
        lastHealth_ = view_.tankHealth();
    }
    if (reportedExitOpen_ && view_.tank()) {
        float health = view_.tankHealth();
        if (health < lastHealth_) {
            ++hitsOnTheWay_;
            healthLostOnTheWay_ += lastHealth_ - health;
        }
        lastHealth_ = health;
    }
    if (!pressButtons(frame) && engine_.time().timeScale() > 0) {
        SceneObject* tank = view_.tank();
        if (!tank) {
            if (!reportedDeath_ && controller_) {
                std::fprintf(report_, "autoplay: the tank was destroyed in %s at frame %ld%s; the level starts again\n",
                             level_.c_str(), frame, reportedExitOpen_ ? " after the exit opened" : "");
                reportedDeath_ = true;
            }
            return;
        }
        if (frame < nextLook_) return;
        nextLook_ = frame + kLookEvery;
        play(*tank, frame);
    }
    if (!gesture_.done()) gesture_.step(hands_);
}

void AutoplayBot::noticeLoads(long frame) {
    SceneObject* controller = engine_.scene().find("BG_Script");
    if (controller == controller_.get()) return;
    controller_ = controller;
    if (!controller) return;
    const std::string& name = engine_.scene().name();
    if (name != level_) {
        level_ = name;
        levelSince_ = frame;
        tries_ = 0;
    }
    ++tries_;
    completeSeen_ = -1;
    reportedDeath_ = false;
    reportedExitOpen_ = false;
    driveGoal_.reset();
    lastSeen_.clear();
    vanished_.clear();
    returned_.clear();
    waypoints_.clear();
    nextLook_ = frame;
}

bool AutoplayBot::pressButtons(long frame) {
    std::vector<SeenButton> buttons = view_.buttons();
    auto press = [&](const std::string& operation) {
        for (const SeenButton& b : buttons)
            if (b.operation == operation) {
                gesture_ = Gesture::press(b.centre, hand_);
                return true;
            }
        return false;
    };
    if (controller_ && view_.levelComplete()) {
        if (completeSeen_ < 0) {
            completeSeen_ = frame;
            ++completed_;
            double seconds = engine_.time().time();
            std::fprintf(report_, "autoplay: %s complete in %ld frames (%d %s, %.1f s of game time so far)\n",
                         level_.c_str(), frame - levelSince_, tries_, tries_ == 1 ? "try" : "tries", seconds);
            if (reportedExitOpen_)
                std::fprintf(report_, "autoplay: the way out of %s took %.1f s: %d %s, %.0f%% of the tank's health lost\n",
                             level_.c_str(), seconds - exitOpenedAt_, hitsOnTheWay_, hitsOnTheWay_ == 1 ? "hit" : "hits",
                             100 * healthLostOnTheWay_);
            std::fflush(report_);
        }
        if (frame - completeSeen_ < kLingerOnPanel) return true;
        if (completed_ >= levels_ || !press("nextLevel")) {
            done_ = true;
            engine_.quit();
        }
        return true;
    }
    // One choice per star: the panel stays up for half a second after it, buttons still live.
    bool skillsShown = std::any_of(buttons.begin(), buttons.end(), [](const SeenButton& b) {
        return std::find(std::begin(kSkillOrder), std::end(kSkillOrder), b.operation) != std::end(kSkillOrder);
    });
    if (!skillsShown) skillChosen_ = false;
    // A choice that has not closed the panel in a second and a half missed its button.
    if (skillsShown && skillChosen_ && frame - skillChosenAt_ < kSkillPatience) return true;
    for (int i = 0; i < 3; ++i)
        if (press(kSkillOrder[(skillTurn_ + i) % 3])) {
            skillTurn_ = (skillTurn_ + i + 1) % 3;
            skillChosen_ = true;
            skillChosenAt_ = frame;
            return true;
        }
    if (press("beginGame")) return true;
    if (!controller_) return press("startGame") || press("open");
    return false;
}

void AutoplayBot::play(SceneObject& tank, long frame) {
    std::vector<SeenThing> targets = worthShooting(view_.targets());
    if (style_ == BotStyle::Newcomer)
        if (auto exit = view_.exit()) return headForExit(tank, *exit, targets, frame);
    // What walks up close is shot first while a rocket still has room to leave, then fled from.
    std::vector<SeenThing> near;
    for (const SeenThing& t : targets)
        if (t.walks && groundDistance(t.centre, tank.position()) < kNear) near.push_back(t);
    // A newcomer stands its ground rather than backing off.
    if (fireAtSomething(tank, near, frame) || (style_ == BotStyle::Fighter && keepAway(tank, targets)))
        return remember(targets);
    if (auto exit = view_.exit()) {
        driveTo(tank, exit->centre, frame);
        return remember(targets);
    }
    if (fireAtSomething(tank, targets, frame)) return remember(targets);
    remember(targets);
    if (collect(tank, targets)) return;
    if (!targets.empty()) {
        auto nearest = std::min_element(targets.begin(), targets.end(), [&](const SeenThing& a, const SeenThing& b) {
            return groundDistance(a.centre, tank.position()) < groundDistance(b.centre, tank.position());
        });
        // Close enough with no clear line: go round to where the line clears.
        if (driveTo(tank, nearest->centre, frame)) return;
    }
    explore(tank, frame);
}

void AutoplayBot::headForExit(SceneObject& tank, const SeenThing& exit, const std::vector<SeenThing>& targets,
                              long frame) {
    Vec3 p = tank.position();
    Vec3 way = normalized(flat(exit.centre - p));
    float exitDistance = groundDistance(exit.centre, p);
    std::vector<SeenThing> inTheWay;
    for (const SeenThing& t : targets) {
        Vec3 toIt = flat(t.centre - p);
        float distance = glm::length(toIt);
        if (t.walks && distance < kNear && distance < exitDistance && glm::dot(toIt, way) > kInTheWay * distance)
            inTheWay.push_back(t);
    }
    if (!fireAtSomething(tank, inTheWay, frame)) driveTo(tank, exit.centre, frame);
    remember(targets);
}

std::vector<SeenThing> AutoplayBot::worthShooting(std::vector<SeenThing> targets) {
    // What went out of sight and came back where it stood (a barrel that returns) is not worth
    // the rockets: shooting it again gets the level nowhere.
    std::erase_if(vanished_, [](const Ref<SceneObject>& o) { return !o; });
    auto seenNow = [&](const SceneObject* o) {
        return std::any_of(targets.begin(), targets.end(), [&](const SeenThing& t) { return t.object == o; });
    };
    for (const Ref<SceneObject>& o : vanished_)
        if (seenNow(o.get()) && std::find(returned_.begin(), returned_.end(), o) == returned_.end())
            returned_.push_back(o);
    std::erase_if(vanished_, [&](const Ref<SceneObject>& o) { return seenNow(o.get()); });
    for (auto& [object, seen] : lastSeen_)
        if (seen.object && !seenNow(object)) vanished_.push_back(seen.object);
    std::erase_if(targets, [&](const SeenThing& t) {
        return !t.walks && std::find(returned_.begin(), returned_.end(), t.object) != returned_.end();
    });
    return targets;
}

bool AutoplayBot::keepAway(SceneObject& tank, const std::vector<SeenThing>& targets) {
    Vec3 p = tank.position();
    std::vector<const SeenThing*> close;
    for (const SeenThing& t : targets)
        if (t.walks && groundDistance(t.centre, p) - t.radius < kTooClose) close.push_back(&t);
    if (close.empty()) return false;
    // Of the ways out, the one that ends farthest from them, away from the walls: a corner is
    // where a chase ends.
    std::optional<Vec3> best;
    float bestScore = -1e9f;
    for (int i = 0; i < 16; ++i) {
        float angle = static_cast<float>(i) * 3.14159265f / 8;
        Vec3 goal = p + Vec3(std::cos(angle), 0, std::sin(angle)) * kFleeDistance;
        if (!onGround(goal, 2.5f)) continue;
        float score = 1e9f;
        for (const SeenThing* t : close) score = std::min(score, groundDistance(goal, t->centre));
        score += std::min(edgeDistance(goal), 6.0f);
        if (score > bestScore) {
            bestScore = score;
            best = goal;
        }
    }
    return best && driveTo(tank, *best, engine_.time().frame(), true);
}

bool AutoplayBot::onGround(Vec3 point, float margin) const {
    return edgeDistance(point) >= margin;
}

float AutoplayBot::edgeDistance(Vec3 point) const {
    auto g = view_.ground();
    if (!g) return 0;
    return std::min(std::min(point.x - g->first.x, g->second.x - point.x),
                    std::min(point.z - g->first.y, g->second.y - point.z));
}

bool AutoplayBot::fireAtSomething(SceneObject& tank, const std::vector<SeenThing>& targets, long frame) {
    Vec3 p = tank.position();
    std::vector<const SeenThing*> order;
    for (const SeenThing& t : targets) order.push_back(&t);
    std::sort(order.begin(), order.end(), [&](const SeenThing* a, const SeenThing* b) {
        return groundDistance(a->centre, p) < groundDistance(b->centre, p);
    });
    for (const SeenThing* t : order) {
        float distance = groundDistance(t->centre, p);
        if (distance > (t->walks ? kRange : kStandingRange)) continue;
        if (distance < kLaunchAhead + t->radius) continue;
        if (const Sighting* s = sighting(t->object); s && frame < s->shotUntil) continue;
        for (float drag : {kDrag, 3.5f, 2.6f}) {
            // Lead a walker: where it will be when the rocket gets there.
            float speed = 3 * std::min(drag, 5.0f);
            // The keys charge a pull before it fires, and the target walks on meanwhile.
            float charge = hand_ == Hand::Pointer ? 0 : static_cast<float>(Gesture::aimFrames(drag, hand_)) / 60;
            Vec3 aim = t->centre, v = velocityOf(*t);
            for (int i = 0; i < 3; ++i)
                aim = t->centre + v * (charge + std::max(0.0f, groundDistance(aim, p) - kLaunchAhead) / speed);
            Vec3 heading = normalized(flat(aim - p));
            if (heading == Vec3(0)) break;
            if (!view_.clearShot(p + heading * kLaunchAhead, aim, t->object)) break;
            Vec3 grip = p + Vec3(0, 0.6f, 0), pull = p - heading * drag;
            // The pull must land on the ground inside the arena, where the tank's pointer ray hits.
            if (!onScreen(grip) || !onScreen(pull) || !onGround(pull, 0.5f)) continue;
            if (hand_ == Hand::Pointer) {
                gesture_ = Gesture::drag(grip, pull);
            } else if (auto d = screenDirection(engine_, heading)) {
                gesture_ = Gesture::aim(*d, drag, hand_, screenDirection(engine_, tank.forward()).value_or(*d));
            } else {
                continue;
            }
            float flight = (distance - kLaunchAhead) / speed + 0.3f;
            lastShot_ = {t->object, frame + 3 + static_cast<long>(flight * 60)};
            driveGoal_.reset();
            return true;
        }
    }
    return false;
}

bool AutoplayBot::collect(SceneObject& tank, const std::vector<SeenThing>& targets) {
    Vec3 p = tank.position();
    float nearestTarget = 1e9f;
    for (const SeenThing& t : targets) nearestTarget = std::min(nearestTarget, groundDistance(t.centre, p));
    std::optional<SeenThing> best;
    for (const char* kind : {"star", "heart"})
        for (const SeenThing& s : view_.pickups(kind)) {
            // A heart is worth a detour once the tank has lost some health.
            if (std::string(kind) == "heart" && view_.tankHealth() > 0.9f && nearestTarget < 1e9f) continue;
            if (!best || groundDistance(s.centre, p) < groundDistance(best->centre, p)) best = s;
        }
    if (!best || groundDistance(best->centre, p) > nearestTarget + 6) return false;
    return driveTo(tank, best->centre, engine_.time().frame());
}

void AutoplayBot::explore(SceneObject& tank, long frame) {
    if (waypoints_.empty()) {
        auto g = view_.ground();
        if (!g) return;
        Vec2 lo = g->first + Vec2(5), hi = g->second - Vec2(5), mid = (lo + hi) * 0.5f;
        float y = tank.position().y;
        // Round the arena, then through its middle.
        for (Vec2 q : {Vec2(lo.x, lo.y), Vec2(mid.x, lo.y), Vec2(hi.x, lo.y), Vec2(hi.x, mid.y), Vec2(hi.x, hi.y),
                       Vec2(mid.x, hi.y), Vec2(lo.x, hi.y), Vec2(lo.x, mid.y), Vec2(mid.x, mid.y)})
            waypoints_.push_back(Vec3(q.x, y, q.y));
        auto nearest = std::min_element(waypoints_.begin(), waypoints_.end(), [&](Vec3 a, Vec3 b) {
            return groundDistance(a, tank.position()) < groundDistance(b, tank.position());
        });
        waypoint_ = static_cast<size_t>(nearest - waypoints_.begin());
        waypointSince_ = frame;
    }
    if (groundDistance(waypoints_[waypoint_], tank.position()) < 3 || frame - waypointSince_ > kWaypointTime) {
        waypoint_ = (waypoint_ + 1) % waypoints_.size();
        waypointSince_ = frame;
    }
    driveTo(tank, waypoints_[waypoint_], frame);
}

bool AutoplayBot::driveTo(SceneObject& tank, Vec3 goal, long frame, bool again) {
    Vec3 p = tank.position();
    goal.y = p.y;
    if (groundDistance(goal, p) < kArrived) return false;
    bool sameGoal = !again && driveGoal_ && groundDistance(*driveGoal_, goal) < 1.0f;
    if (sameGoal) {
        if (groundDistance(driveFrom_, p) > 0.3f) {
            driveFrom_ = p;
            progressAt_ = frame;
        }
        if (frame - progressAt_ > kGiveUpDriving) {
            driveGoal_.reset();
            return false;
        }
        // On the way: let it drive. Standing still short of the goal (the last tap reached only
        // the edge of the screen, or something was in the way): tap again.
        if (frame - progressAt_ < kStandStill || frame - tappedAt_ < kStandStill) return true;
    }
    // A goal beyond the screen: tap the farthest point towards it that the screen shows.
    for (float part = 1; part > 0.15f; part *= 0.8f) {
        Vec3 point = p + (goal - p) * part;
        if (groundDistance(point, p) < kArrived) break;
        if (!onScreen(point)) continue;
        if (hand_ == Hand::Pointer) {
            gesture_ = Gesture::tap(point);
        } else if (auto d = screenDirection(engine_, point - p)) {
            // The keys and the stick order a few units at a time: hold them for as long as the
            // tank needs to get there.
            gesture_ = Gesture::steer(*d, std::clamp(static_cast<int>(groundDistance(point, p) * 20), 3, 45), hand_);
        } else {
            break;
        }
        if (!sameGoal) {
            driveFrom_ = p;
            progressAt_ = frame;
        }
        driveGoal_ = goal;
        tappedAt_ = frame;
        return true;
    }
    return false;
}

bool AutoplayBot::onScreen(Vec3 world) const {
    auto at = hands_.worldToScreen(world);
    Screen* screen = engine_.service<Screen>();
    if (!at || !screen) return false;
    if (at->x < kScreenMargin || at->y < kScreenMargin || at->x > screen->width() - kScreenMargin ||
        at->y > screen->height() - kScreenMargin)
        return false;
    return !view_.overInterface(*at);
}

const AutoplayBot::Sighting* AutoplayBot::sighting(const SceneObject* object) const {
    auto it = lastSeen_.find(object);
    return it != lastSeen_.end() && it->second.object.get() == object ? &it->second : nullptr;
}

Vec3 AutoplayBot::velocityOf(const SeenThing& t) const {
    const Sighting* s = sighting(t.object);
    double elapsed = s ? engine_.time().time() - s->time : 0;
    if (elapsed <= 1e-6) return Vec3(0);
    Vec3 v = flat(t.centre - s->at) / static_cast<float>(elapsed);
    return glm::length(v) < 8 ? v : Vec3(0);  // a jump is a respawn, not a walk
}

void AutoplayBot::remember(const std::vector<SeenThing>& targets) {
    double now = engine_.time().time();
    std::map<const SceneObject*, Sighting> seen;
    for (const SeenThing& t : targets) {
        Sighting next{t.object, t.centre, now, 0};
        if (const Sighting* before = sighting(t.object)) {
            // Keep the older sighting until time has moved on, so that the speed spans a few frames.
            if (now - before->time < 0.05) next = *before;
            next.shotUntil = before->shotUntil;
        }
        if (lastShot_.first == t.object) next.shotUntil = lastShot_.second;
        seen[t.object] = next;
    }
    lastSeen_ = std::move(seen);
    lastShot_ = {nullptr, 0};
}

void AutoplayBot::reportUnfinished(long frame) const {
    std::fprintf(report_, "autoplay: %s not complete after %ld frames (%d %s)\n",
                 level_.empty() ? "the game" : level_.c_str(), frame - levelSince_ + 1, tries_,
                 tries_ == 1 ? "try" : "tries");
    std::fflush(report_);
}

}  // namespace ta
