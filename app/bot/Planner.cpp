#include "app/bot/Planner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/bot/Finger.h"
#include "app/bot/Plan.h"
#include "app/bot/Route.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Boss.h"
#include "game/finish/FinishDoor.h"
#include "game/level_objects/FloatingKey.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/progress/GameValues.h"

namespace hb::app::bot {
namespace {

constexpr double ChopLift = 0.3;    // game seconds the blade rises off a head lying low
constexpr double ChopPeriod = 0.9;  // from one lift to the next
constexpr double LowHeadSeconds = 8.0;  // game seconds a head lying low may go unhurt before it is left
constexpr double StallSeconds = 1.5;  // game seconds the hilt may stay put under a push before the bot lets go

}  // namespace

void Planner::BeginTry(double now) {
    lastPress_ = now;
    target_ = nullptr;
    givenUp_.clear();
    holdUntil_ = 0.0;
    letGoUntil_ = stallCheck_ = 0.0;
    lastPush_ = 0.0f;
}


Planner::Step Planner::Play(game::SwordController& sword, GameObject& level, Finger& finger, Vec2 screenCentre,
                            double levelStart, float grip) {
    const Vec2 hilt = XY(sword.rb->transform().position());
    const double now = Time::time;
    const double levelStart_ = levelStart;

    // The door reached: the flight and the celebration need no finger.
    lists_.Refresh(level);
    const LevelLists& found = lists_;
    game::FinishDoor* door = FirstLive(found.doors);
    if (door && door->finished) {
        finger.Release();
        return Step::AtDoor;
    }

    // Held fast (the body lying on a floor the carry cannot lift it off, or hooked on a corner):
    // the hilt went nowhere for a while under a full push. Let go, let him get up, take hold again.
    if (now < letGoUntil_) {
        finger.Release();
        return Step::Playing;
    }
    if (now >= stallCheck_) {
        const bool stalled = finger.down() && sword.active && !sword.collidedWithCube && lastPush_ > 0.5f &&
                             now - lastPress_ > StallSeconds && now > holdUntil_ + StallSeconds &&
                             glm::length(hilt - stallFrom_) < 0.4f;
        stallFrom_ = hilt;
        stallCheck_ = now + StallSeconds;
        if (stalled) {
            Log::Info("bot: the hilt is held fast, letting go to take hold again");
            letGoUntil_ = now + 1.5;
            finger.Release();
            lastPress_ = now;
            return Step::Playing;
        }
    }
    // The weapon torn far from the hand (the body caught behind a wall): let go until the hand has
    // it back, then take hold again.
    if (const GameObject* h = sword.player ? sword.player->gameObject().FindChild("Ragdoll/Hips") : nullptr;
        h && glm::length(XY(h->transform().position()) - hilt) > 3.5f) {
        if (finger.down()) {
            finger.Release();
            lastPress_ = now;
        } else if (now - lastPress_ > 1.5) {
            finger.Press(screenCentre);
            lastPress_ = now;
        }
        return Step::Playing;
    }
    // Riding a flying cube: stay on while it carries the hero over a pit with nothing sharp in its
    // way; anywhere else let go, and the next press flies off it (holding on does not).
    if (sword.active && sword.collidedWithCube) {
        const Box body = HeroBox(sword, hilt);
        const auto below = rooms_.Ray(hilt, {0.0f, -1.0f}, 12.0f);
        const bool overPit = !below || *below > BodyBelowHilt + 1.5f;
        bool hazardNear = false;
        for (const Box& h : Hazards(found))
            for (float dx : {-2.0f, 0.0f, 2.0f})
                if (Box{body.min + Vec2(dx, 0.0f), body.max + Vec2(dx, 0.0f)}.Overlaps(h)) hazardNear = true;
        // A cube swinging to and fro over the pit: off at its farthest towards the door (from there
        // it only brings the hero back).
        rideFarthest_ = std::max(rideFarthest_, hilt.x);
        const bool turnedBack = hilt.x < rideFarthest_ - 0.3f;
        if (now >= nextLog_) {
            nextLog_ = now + 0.5;
            char line[160];
            std::snprintf(line, sizeof line, "bot t %.1f riding a cube: hilt (%.2f, %.2f) over a pit %d hazard near %d",
                          now - levelStart_, hilt.x, hilt.y, overPit, hazardNear);
            Log::Info(line);
        }
        if (finger.down() && (!overPit || hazardNear || turnedBack) && now - lastPress_ > 0.3) {
            finger.Release();
            lastPress_ = now;
        }
        return Step::Playing;
    }
    rideFarthest_ = -std::numeric_limits<float>::max();
    // Stuck in a wall or ceiling the weapon hangs there until the finger presses again.
    if (!sword.active) {
        if (finger.down() && now - lastPress_ > 0.3) finger.Release();
        else if (!finger.down()) {
            finger.Press(screenCentre);
            lastPress_ = now;
        }
        return Step::Playing;
    }

    // Next goal: the nearest living enemy's head or key still there; when none is left, the door.
    // One chased too long (thrown out of reach, behind glass that holds) is left for the door.
    const auto givenUp = [this](const Ref<Component>& id) {
        return std::find(givenUp_.begin(), givenUp_.end(), id) != givenUp_.end();
    };
    GoalSituation seen;
    seen.hilt = hilt;
    if (!careless) {
        seen.fixedHazards = Hazards(found, nullptr, false);
        seen.lastLife = sword.player && sword.player->health <= 1;
    }
    if (door) seen.door = XY(door->transform().position());
    std::vector<Ref<Component>> ids;      // beside each candidate
    std::vector<game::BaseEnemy*> foes;   // beside each candidate: the enemy, or none for a key
    std::vector<game::BaseEnemy*> enemies;
    Live(found.enemies, enemies);
    for (game::BaseEnemy* e : enemies) {
        if (e->isDead || givenUp(e)) continue;
        const GameObject* head = e->gameObject().FindChild("Ragdoll/Head");
        const GameObject* hips = e->gameObject().FindChild("Ragdoll/Hips");
        const Vec2 at = head ? XY(head->transform().position())
                             : XY((hips ? hips : &e->gameObject())->transform().position()) + Vec2(0.0f, 0.5f);
        seen.candidates.push_back({at, true, dynamic_cast<const game::Boss*>(e) != nullptr, Ref<Component>(e) == target_});
        ids.push_back(e);
        foes.push_back(e);
    }
    std::vector<game::FloatingKey*> keys;
    Live(found.keys, keys);
    for (game::FloatingKey* k : keys) {
        if (k->triggered || givenUp(k)) continue;
        const Vec2 at = XY(k->transform().position()) + Vec2(0.0f, 0.9f);  // the chest through the key
        seen.candidates.push_back({at, false, false, Ref<Component>(k) == target_});
        ids.push_back(k);
        foes.push_back(nullptr);
    }
    const GoalChoice choice = ChooseGoal(seen);
    for (const int i : choice.giveUp) givenUp_.push_back(ids[i]);
    Vec2 goal = choice.at;
    const bool attacking = choice.attacking;
    const Ref<Component> goalId = choice.candidate >= 0 ? ids[choice.candidate] : Ref<Component>(door);
    const game::BaseEnemy* goalEnemy = attacking ? foes[choice.candidate] : nullptr;

    const auto ground = rooms_.Ray(hilt, {0.0f, -1.0f}, 12.0f);
    // From half a metre under the hilt: a hilt already pushed into a ceiling finds it too (from the
    // hilt the ray starts inside it and sees nothing, and the hilt rose on through it).
    const auto ceiling = [&]() -> std::optional<float> {
        const auto d = rooms_.Ray(hilt - Vec2(0.0f, 0.5f), {0.0f, 1.0f}, 6.5f);
        return d ? std::optional<float>(*d - 0.5f) : std::nullopt;
    }();
    const float groundY = ground ? hilt.y - *ground : -10.0f;

    if (goalId != target_) {
        // Turning from one head to another in reach is still one attack: only a kill or another
        // kind of goal starts its clock again (two heads side by side would never get a run-up).
        if (!(attacking && targetWasEnemy_) || game::GameValues::kills != killsAtTarget_) targetSince_ = now;
        target_ = goalId;
        chaseSince_ = now;
        targetWasEnemy_ = attacking;
        killsAtTarget_ = game::GameValues::kills;
    }
    if (!(goalId == Ref<Component>(door)) && now - chaseSince_ > 20.0) givenUp_.push_back(goalId);
    // A head lying on the floor that no cut has hurt for a while (a boss knocked flat, his head
    // under the blade laid beside it) is left for the rest: he is no condition of the door.
    if (attacking) {
        const int health = goalEnemy->health;
        if (goalId != hurtTarget_ || health < hurtHealth_) hurtTarget_ = goalId, hurtHealth_ = health, hurtAt_ = now;
        if (goal.y < groundY + 0.7f && now - hurtAt_ > LowHeadSeconds) givenUp_.push_back(goalId);
    }

    // The blade leans into the flight: the point 1.8 m up it is what strikes a head.
    const Vec2 bladeUp = XY(sword.rb->transform().rotation() * Vec3(0.0f, 1.0f, 0.0f));
    const Vec2 strike = hilt + bladeUp * 1.8f;
    const float reach = BladeReach(sword, hilt);
    // A head chased for long: back off above it and come at it again with speed.
    if (attacking && now - targetSince_ > 4.0 && now > runUpUntil_ + 1.5) {
        runUpUntil_ = now + 1.0;
        targetSince_ = now;
    }
    const float side = goal.x >= hilt.x ? 1.0f : -1.0f;
    const bool runUp = attacking && now < runUpUntil_;
    if (runUp) goal += Vec2(-side * 1.8f, 1.6f);

    const float ceilingY = ceiling ? hilt.y + *ceiling : 100.0f;

    // Around the rooms' walls, ledges and ceilings: a corner first when the way is not clear.
    if (now >= nextRoute_ || glm::length(waypoint_ - hilt) < 0.35f) {
        nextRoute_ = now + 0.1;
        waypoint_ = Waypoint(rooms_, hilt, goal, groundY);
    }
    const bool detour = glm::length(waypoint_ - goal) > 0.01f;
    if (detour) goal = waypoint_;

    // A strike goes through the head: aimed at it, the blade comes to rest on a head lying low
    // and hovers there without cutting.
    const Vec2 through = glm::length(goal - hilt) > 1e-3f ? glm::normalize(goal - hilt) * 0.6f : Vec2(0.0f);
    Vec2 input = attacking && !detour && !runUp ? SteerTowards(strike, goal + through, 0.3f) : SteerTowards(hilt, goal, 0.8f);
    // A head lying on the floor: the blade laid on it touches it once and then only rests there
    // (a cut counts where it begins). Lift off it now and then and come down on it again.
    const bool lowHead = attacking && !detour && !runUp && goal.y < groundY + 0.7f;
    if (lowHead && glm::length(strike - goal) < 1.0f && now >= nextChop_) {
        chopUntil_ = now + ChopLift;
        nextChop_ = now + ChopPeriod;
    }
    if (lowHead && now < chopUntil_) input = {-side * 0.2f, 1.0f};
    const float dir = input.x >= 0.0f ? 1.0f : -1.0f;
    const float farFromGoal = std::abs(goal.x - hilt.x);

    // Terrain: keep the feet off the ground while travelling, the blade under the ceiling.
    if (!detour && farFromGoal > 2.0f && hilt.y < groundY + BodyBelowHilt + 0.3f)
        input.y = std::max(input.y, std::min(1.0f, (groundY + BodyBelowHilt + 0.3f - hilt.y) / 0.5f));

    // A wall or ledge ahead of any part of the body: climb over it; a gate: under it, low enough
    // for the blade, slowly until there.
    const WallAhead wall = LookAhead(rooms_, hilt, dir, reach, groundY, ceilingY, goal.y);
    const bool blocked = wall.climb, ducking = wall.duck && farFromGoal > 0.6f;
    if (blocked && farFromGoal > 0.6f) {
        input.y = 1.0f;
        input.x = dir * 0.15f;
    } else if (ducking) {
        const float dy = wall.duckHilt - hilt.y;
        input.y = std::clamp(dy / 0.4f, -1.0f, 1.0f);
        input.x = dir * (dy > -0.3f ? 0.8f : 0.15f);
    }

    // Hazards: pass over them when the room allows, under them otherwise, else wait back.
    const Box body = HeroBox(sword, hilt);
    const Vec2 hips = HipsOf(sword, hilt);
    // The boss attacked is attacked through his sword's reach (on the last life point none is).
    HazardSituation near;
    if (!careless) near.hazards = Hazards(found, attacking ? goalEnemy : nullptr);
    near.hilt = hilt;
    near.goal = goal;
    near.body = body;
    near.input = input;
    near.dir = dir;
    near.groundY = groundY;
    near.ceilingY = ceilingY;
    near.reach = reach;
    near.now = now;
    near.holdUntil = holdUntil_;
    const HazardPass pass = PassHazards(near, rooms_);
    input = pass.input;
    holdUntil_ = pass.holdUntil;
    const bool hazardAhead = pass.hazardAhead;

    // The blade's top under the ceiling: pushed up into it, the blade would only turn aside.
    const Vec2 wanted = input;
    if (ceilingY - (hilt.y + reach) < 0.1f) input.y = std::min(input.y, -0.2f);
    const float len = glm::length(input);
    if (len > 1.0f) input /= len;

    // Pressed into a wall or ceiling the tip did not stick in, the hilt stays put: back away and
    // come again flat out (a new touch at a fitting angle sticks; the blade leans into a fast
    // flight, so it fits through a gap lower than it stands tall).
    const float towardsGoal = goal.x >= hilt.x ? 1.0f : -1.0f;
    if (glm::length(hilt - stallAt_) > 0.25f || glm::length(wanted) < 0.5f) {
        stallAt_ = hilt;
        stallSince_ = now;
    } else if (now - stallSince_ > 1.0 && now > runUntil_ && !hazardAhead &&
               BladePressed(rooms_, hilt, bladeUp, BladeLength(sword), wanted)) {
        backOffUntil_ = now + 0.6;
        runUntil_ = backOffUntil_ + 1.2;
        runSide_ = towardsGoal;
        backOff_ = glm::normalize(-glm::normalize(wanted) + Vec2(-towardsGoal * 0.7f, 0.0f)) * 0.8f;
        stallSince_ = now;
    }
    if (!hazardAhead && now < backOffUntil_) {
        input = backOff_;
    } else if (!hazardAhead && now < runUntil_) {
        input = {runSide_, std::clamp((goal.y - hilt.y) / 0.5f, -0.5f, 0.5f)};
        if (ceilingY - (hilt.y + reach) < 0.1f) input.y = std::min(input.y, -0.2f);
        input /= glm::length(input);
    }
    if (now >= nextLog_) {
        nextLog_ = now + 0.5;
        char line[300];
        const int goalHealth = attacking ? goalEnemy->health : 0;
        std::snprintf(line, sizeof line, "bot t %.1f health %d foe %d%s grip %.2f hips (%.2f, %.2f) hilt (%.2f, %.2f) goal %s (%.2f, %.2f) ground %.2f ceiling %.2f reach %.2f%s%s%s input (%.2f, %.2f)",
                      now - levelStart_, sword.player ? sword.player->health : 0, goalHealth,
                      lowHead && now < chopUntil_ ? " chop" : "", grip, hips.x, hips.y, hilt.x, hilt.y, attacking ? "enemy" : goalId == Ref<Component>(door) ? "door" : "key", goal.x,
                      goal.y, groundY, ceilingY, reach, blocked ? " blocked" : ducking ? " duck" : "", detour ? " detour" : "",
                      now < backOffUntil_ ? " back off" : now < runUntil_ ? " run" : "", input.x, input.y);
        Log::Info(line);
    }
    lastPush_ = glm::length(input);
    finger.Move(finger.pressedAt() + input * RingPixels(sword));
    return Step::Playing;
}

}  // namespace hb::app::bot
