#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "app/HeapCount.h"
#include "engine/core/CpuClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossSword.h"
#include "game/finish/FinishDoor.h"
#include "game/level_objects/FloatingKey.h"
#include "game/level_objects/Laser.h"
#include "game/level_objects/Saw.h"
#include "game/level_objects/Spikes.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/player/VariableJoystick.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelConfig.h"
#include "game/ui/FailScreen.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "game/ui/WinScreen.h"
#include "game/shared/LayerNumbers.h"

namespace hb::app {
namespace {

using game::ScreenType;

// The hero hangs from the hilt: his head about 0.6 m under it, his feet about 2.3 m.
constexpr float BodyBelowHilt = 2.3f;
constexpr float BodyAboveHilt = 0.3f;
constexpr float BodyHalfWidth = 0.4f;
constexpr float FeetBelowHilt = 2.0f;  // the feet of the hanging body, legs a little bent
constexpr float LegsHalfWidth = 0.3f;
constexpr float HazardMargin = 0.6f;
constexpr float RingRadius = 180.0f;   // the joystick ring's radius in reference pixels
constexpr double ButtonDelay = 1.2;    // real seconds a screen is shown before its button is tapped
// Real seconds a level is looked at before the first press: the hero's body settles where the
// level put it, as a player's would while the finger comes down.
constexpr double SettleSeconds = 2.0;
constexpr double ChopLift = 0.3;    // game seconds the blade rises off a head lying low
constexpr double ChopPeriod = 0.9;  // from one lift to the next
constexpr double LowHeadSeconds = 8.0;  // game seconds a head lying low may go unhurt before it is left
constexpr double StallSeconds = 1.5;  // game seconds the hilt may stay put under a push before the bot lets go

struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

uint32_t TerrainMask() {
    return PhysicsLayers::Group(layers::Ground) | PhysicsLayers::Group(layers::Walls) | PhysicsLayers::Group(layers::Ceilings) |
           PhysicsLayers::Group(layers::HardFloor);
}

Vec2 XY(const Vec3& v) { return {v.x, v.y}; }

game::ScreensController* Screens() {
    game::UiManager* ui = game::UiManager::Instance.Get();
    return ui ? ui->ScreensController() : nullptr;
}

std::optional<float> Ray(Vec2 from, Vec2 dir, float max) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return std::nullopt;
    RaycastHit hit;
    if (!world->Raycast(Vec3(from, 0.0f), Vec3(dir, 0.0f), max, hit, TerrainMask())) return std::nullopt;
    return glm::length(XY(hit.point) - from);
}

// Nothing of the rooms between two points of the weapon's path.
bool Clear(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len = glm::length(d);
    return len < 1e-4f || !Ray(a, d / len, len);
}

// The hanging body's low end under a point of the weapon's path: about 2 m under the hilt, but
// never below the floor the hilt is over (dragged along it, the body lies on it).
Vec2 FeetUnder(Vec2 hilt, float floorY) { return {hilt.x, std::max(hilt.y - FeetBelowHilt, floorY + 0.1f)}; }

// A leg the hero can follow: the weapon's line clear, and the lines of the feet hanging under it
// (both sides of the legs), or the hilt rises over a ledge's edge while the body is caught under
// it. The feet's lines stop short of a goal: a head or a key stands on what the feet would land on.
bool Passable(Vec2 a, Vec2 b, float floorY, bool toGoal) {
    if (!Clear(a, b)) return false;
    const Vec2 fa = FeetUnder(a, floorY), fb = FeetUnder(b, floorY);
    const Vec2 d = fb - fa;
    const float len = glm::length(d) - (toGoal ? 0.8f : 0.0f);
    if (len < 1e-4f) return true;
    for (const float side : {-LegsHalfWidth, 0.0f, LegsHalfWidth})
        if (Ray(fa + Vec2(side, 0.0f), d / glm::length(d), len)) return false;
    return true;
}

// The goal straight ahead, or a corner to fly to first: the point of the plane that makes the
// shortest path of two passable legs (around a ledge, out from under a ceiling, up before over).
// Where no such path is (a gap over a wall lower than the hero is tall) the weapon's own path is
// taken: the body bends through.
Vec2 Waypoint(Vec2 from, Vec2 goal, float floorY) {
    for (const bool withFeet : {true, false}) {
        const auto passable = [&](Vec2 a, Vec2 b, bool toGoal) {
            return withFeet ? Passable(a, b, floorY, toGoal) : Clear(a, b);
        };
        if (passable(from, goal, true)) return goal;
        std::optional<Vec2> best;
        float bestCost = std::numeric_limits<float>::max();
        for (int i = -14; i <= 14; ++i)
            for (int j = -4; j <= 10; ++j) {
                const Vec2 w = from + Vec2(i * 0.5f, j * 0.5f);
                const float cost = glm::length(w - from) + glm::length(goal - w);
                if (cost >= bestCost || !passable(from, w, false) || !passable(w, goal, true)) continue;
                best = w;
                bestCost = cost;
            }
        if (best) return *best;
    }
    return goal;
}

// The world-plane box of a collider (scaled by its object), grown by a margin.
Box BoxOf(const Collider& c, float margin) {
    const Transform& t = c.transform();
    const Vec3 s = glm::abs(t.lossyScale());
    Vec2 half{0.5f}, centre = XY(t.position());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        // The box turned with its object: the plane box around its turned extents.
        const Vec3 h = box->size * s * 0.5f;
        const Quat r = t.rotation();
        const Vec3 e = glm::abs(r * Vec3(h.x, 0, 0)) + glm::abs(r * Vec3(0, h.y, 0)) + glm::abs(r * Vec3(0, 0, h.z));
        half = Vec2(e.x, e.y);
        centre = XY(t.TransformPoint(box->center));
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        half = Vec2(sphere->radius * std::max(s.x, s.y));
        centre = XY(t.TransformPoint(sphere->center));
    }
    return {centre - half - Vec2(margin), centre + half + Vec2(margin)};
}

template <typename T>
void CollectHazards(const std::vector<Ref<T>>& found, std::vector<Box>& out, const void* attacked = nullptr) {
    std::vector<Collider*> colliders;
    for (const Ref<T>& ref : found) {
        T* h = ref.Get();
        if (!h || !h->gameObject().activeInHierarchy()) continue;
        if constexpr (std::is_same_v<T, game::BossSword>)
            if (attacked && h->bossScript.Get() == attacked) continue;
        colliders.clear();
        h->gameObject().GetComponents(colliders);
        for (Collider* c : colliders)
            if (c->isActiveAndEnabled()) out.push_back(BoxOf(*c, HazardMargin));
    }
}

}  // namespace

// What the bot looks for in a level, in the level's tree order. Walking the whole level for each
// kind several times a frame was a third of a frame; the lists are collected again only when
// the level or its tree changed (a component added, an object moved), and hold Refs, so what was
// destroyed drops out. Inactive objects are kept and skipped while inactive.
struct AutoPlayer::LevelLists {
    Ref<GameObject> level;
    uint64_t version = 0;
    std::vector<Ref<game::Saw>> saws;
    std::vector<Ref<game::Spikes>> spikes;
    std::vector<Ref<game::Laser>> lasers;
    std::vector<Ref<game::BossSword>> bossSwords;
    std::vector<Ref<game::BaseEnemy>> enemies;
    std::vector<Ref<game::FloatingKey>> keys;
    std::vector<Ref<game::FinishDoor>> doors;

    void Refresh(GameObject& now) {
        const uint64_t v = now.scene() ? now.scene()->treeVersion() : 0;
        if (level.Get() == &now && v == version) return;
        level = &now;
        version = v;
        Collect(now, saws);
        Collect(now, spikes);
        Collect(now, lasers);
        Collect(now, bossSwords);
        Collect(now, enemies);
        Collect(now, keys);
        Collect(now, doors);
    }
    template <class T>
    static void Collect(GameObject& in, std::vector<Ref<T>>& out) {
        std::vector<T*> all;
        in.GetComponentsInChildren(all, true);
        out.assign(all.begin(), all.end());
    }
};

namespace {

// The ones there now: not destroyed, on an active object.
template <class T>
void Live(const std::vector<Ref<T>>& found, std::vector<T*>& out) {
    out.clear();
    for (const Ref<T>& ref : found)
        if (T* t = ref.Get(); t && t->gameObject().activeInHierarchy()) out.push_back(t);
}

template <class T>
T* FirstLive(const std::vector<Ref<T>>& found) {
    for (const Ref<T>& ref : found)
        if (T* t = ref.Get(); t && t->gameObject().activeInHierarchy()) return t;
    return nullptr;
}

// `attacked`: the boss the blade goes for. His own sword is no hazard then: kept away from it the
// blade never reached his head (the hero takes a hit now and then, as a player attacking would).
// Without `bossSwords`, only what stays where the level put it.
std::vector<Box> Hazards(const AutoPlayer::LevelLists& level, const void* attacked = nullptr, bool bossSwords = true) {
    std::vector<Box> hazards;
    CollectHazards(level.saws, hazards);
    CollectHazards(level.spikes, hazards);
    CollectHazards(level.lasers, hazards);
    if (bossSwords) CollectHazards(level.bossSwords, hazards, attacked);
    return hazards;
}

bool Inside(const std::vector<Box>& boxes, Vec2 p) {
    return std::any_of(boxes.begin(), boxes.end(), [p](const Box& b) { return b.Overlaps(Box{p, p}); });
}

Vec2 HipsOf(const game::SwordController& sword, Vec2 hilt) {
    const GameObject* hips = sword.player ? sword.player->gameObject().FindChild("Ragdoll/Hips") : nullptr;
    return hips ? XY(hips->transform().position()) : hilt - Vec2(0.0f, 1.3f);
}

// The body as it is: under the hilt, or swung or caught away from it.
Box HeroBox(const game::SwordController& sword, Vec2 hilt) {
    const Vec2 hips = HipsOf(sword, hilt);
    return {Vec2(std::min(hilt.x, hips.x) - BodyHalfWidth, std::min(hilt.y - BodyBelowHilt, hips.y - 1.0f)),
            Vec2(std::max(hilt.x, hips.x) + BodyHalfWidth, std::max(hilt.y + BodyAboveHilt, hips.y + 0.9f))};
}

// How high the weapon reaches over its hilt as it is turned now: its colliders' tops. A blade
// stops at walls and ceilings, so the room above the hilt is the room above this.
float BladeReach(const game::SwordController& sword, Vec2 hilt) {
    float top = 0.0f;
    for (const Ref<Collider>& c : sword.colliders)
        if (const Collider* collider = c.Get(); collider && collider->isActiveAndEnabled())
            top = std::max(top, BoxOf(*collider, 0.0f).max.y - hilt.y);
    return top;
}

// How far the weapon reaches from its hilt along the blade.
float BladeLength(const game::SwordController& sword) {
    float length = 0.0f;
    for (const Ref<Collider>& c : sword.colliders)
        if (const auto* box = dynamic_cast<const BoxCollider*>(c.Get()); box && box->isActiveAndEnabled())
            length = std::max(length, (box->center.y + box->size.y * 0.5f) * std::abs(box->transform().lossyScale().y));
    return length;
}

// The weapon pressed against a wall, floor or ceiling in the way it is pushed: along the blade a
// little past its tip, or a short way on from its tip and middle.
bool BladePressed(Vec2 hilt, Vec2 bladeUp, float length, Vec2 push) {
    if (Ray(hilt, bladeUp, length + 0.1f)) return true;
    const float len = glm::length(push);
    if (len < 1e-3f) return false;
    for (const float along : {0.5f, 1.0f})
        if (Ray(hilt + bladeUp * (length * along), push / len, 0.25f)) return true;
    return false;
}

// Screen pixels per reference pixel at the joystick: its canvas's own scale (the smaller of the
// width and height ratios), so the ring's radius is a full push at every aspect.
float JoystickScale(const game::SwordController& sword) {
    const game::VariableJoystick* stick = sword.joystick.Get();
    const Canvas* canvas = stick ? stick->canvas.Get() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Vec2 ButtonCentre(const Button* b) {
    const auto c = b->GetComponent<RectTransform>()->GetWorldCorners();
    return (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
}

}  // namespace

AutoPlayer::AutoPlayer() = default;
AutoPlayer::~AutoPlayer() = default;

// Adds the bot's CPU time and allocations within its scope to its own account.
struct AutoPlayer::Meter {
    explicit Meter(AutoPlayer& bot) : bot_(bot), seconds_(ThreadCpuSeconds()), allocations_(heap::Allocations()) {}
    ~Meter() {
        bot_.ownSeconds_ += ThreadCpuSeconds() - seconds_;
        bot_.ownAllocations_ += heap::Allocations() - allocations_;
    }
    AutoPlayer& bot_;
    double seconds_;
    uint64_t allocations_;
};

void AutoPlayer::FeedInput() {
    const Meter meter(*this);
    for (const PointerEvent& e : pending_) Input::Push(e);
    pending_.clear();
}

void AutoPlayer::Press(Vec2 at) {
    if (fingerDown_) Release();
    pending_.push_back({PointerPhase::Down, 0, at});
    fingerDown_ = true;
    fingerCentre_ = fingerAt_ = at;
}

void AutoPlayer::Move(Vec2 to) {
    if (!fingerDown_) return;
    pending_.push_back({PointerPhase::Drag, 0, to});
    fingerAt_ = to;
}

void AutoPlayer::Release() {
    if (!fingerDown_) return;
    pending_.push_back({PointerPhase::Up, 0, fingerAt_});
    fingerDown_ = false;
}

void AutoPlayer::Tap(Vec2 at) {
    Release();
    pending_.push_back({PointerPhase::Down, 0, at});
    pending_.push_back({PointerPhase::Up, 0, at});
}

// A result screen's button, tapped once the screen has shown a while, and again after each wait
// (a tap that landed during a fade is not lost).
void AutoPlayer::TapOnceShown(const Button* button, double shownFor) {
    if (!button || shownFor <= ButtonDelay * (1 + tapsOnScreen_)) return;
    Tap(ButtonCentre(button));
    ++tapsOnScreen_;
}

void AutoPlayer::LateUpdate() {
    const Meter meter(*this);
    if (!finished_) Plan();
}

// Every step of play: the worst of a step can last less than a frame.
void AutoPlayer::OnPhysicsStep() {
    if (finished_ || phase_ != Phase::Playing || !game::GameManager::Instance) return;
    if (const game::SwordController* sword = game::SwordController::Instance.Get())
        body_.Sample(*sword, Time::time - levelStart_);
}

void AutoPlayer::EndLevel(const std::string& result) {
    // A lost try with time left is tried again as part of the same level.
    if (result == "lost" && Time::time - levelStart_ < maxLevelSeconds) {
        char line[160];
        std::snprintf(line, sizeof line, "bot: try %d of %s lost at %.1f s, trying again", tries_, levelId_.c_str(),
                      Time::time - levelStart_);
        Log::Info(line);
        phase_ = Phase::Waiting;
        Release();
        return;
    }
    AutoPlayResult r;
    r.number = static_cast<int>(results_.size()) + 1;
    r.level = levelId_;
    r.result = result;
    r.gameSeconds = Time::time - levelStart_;
    r.tries = tries_;
    r.kills = game::GameValues::kills;
    r.headShots = game::GameValues::headshots;
    r.multiplier = game::GameValues::finishMultiplier;
    r.body = body_;
    if (game::ScreensController* s = Screens())
        if (const auto* win = dynamic_cast<const game::WinScreen*>(s->GetScreenByType(ScreenType::Win)))
            r.reward = result == "won" ? win->reward : 0;
    char line[160];
    std::snprintf(line, sizeof line, "bot grip: widest %.2f m at t %.1f, open past 10 cm for %.1f s", body_.grip.value,
                  body_.grip.at, gripOpenSeconds_);
    Log::Info(line);
    results_.push_back(r);
    if (onLevelEnd) onLevelEnd(r);
    phase_ = Phase::Waiting;
    tries_ = 0;
    Release();
    if (result != "won" || static_cast<int>(results_.size()) >= levelsToPlay) finished_ = true;
}

void AutoPlayer::Plan() {
    game::ScreensController* screens = Screens();
    if (!screens || !game::GameManager::Instance) return;
    const ScreenType screen = screens->GetCurrentScreen();
    if (static_cast<int>(screen) != lastScreen_) {
        lastScreen_ = static_cast<int>(screen);
        screenSince_ = Time::realtimeSinceStartup;
        tapsOnScreen_ = 0;
    }
    const double shownFor = Time::realtimeSinceStartup - screenSince_;

    switch (screen) {
        case ScreenType::Lobby:
        case ScreenType::InGame:
            if (phase_ == Phase::Waiting) {
                // A press on the lobby's surface or the in-game joystick starts the level's play.
                if (shownFor < SettleSeconds) return;
                const game::LevelConfig* config = game::GameManager::Instance->LevelConfig();
                levelId_ = config ? config->assetId : "";
                Press(screenCentre);
                phase_ = Phase::Playing;
                lastPress_ = Time::time;
                if (tries_++ == 0) {
                    levelStart_ = Time::time;
                    body_ = {};
                    gripOpenSeconds_ = 0.0;
                }
                target_ = nullptr;
                givenUp_.clear();
                holdUntil_ = 0.0;
                letGoUntil_ = stallCheck_ = 0.0;
                lastPush_ = 0.0f;
                return;
            }
            if (Time::time - levelStart_ > maxLevelSeconds) {
                EndLevel("timeout");
                return;
            }
            if (phase_ == Phase::Playing) PlanPlaying();
            return;
        case ScreenType::Win:
            if (phase_ != Phase::Waiting) EndLevel("won");
            if (finished_) return;
            if (auto* win = dynamic_cast<game::WinScreen*>(screens->GetScreenByType(ScreenType::Win)))
                TapOnceShown(win->nextButton.Get(), shownFor);
            return;
        case ScreenType::Fail:
            if (phase_ != Phase::Waiting) EndLevel("lost");
            if (finished_) return;
            if (auto* fail = dynamic_cast<game::FailScreen*>(screens->GetScreenByType(ScreenType::Fail)))
                TapOnceShown(fail->tryAgainButton.Get(), shownFor);
            return;
        default:
            return;
    }
}

Vec2 AutoPlayer::SteerTowards(Vec2 hilt, Vec2 target, float reach) {
    Vec2 v = (target - hilt) / reach;
    const float len = glm::length(v);
    if (len > 1.0f) v /= len;
    // Horizontal input is faster: even the axes out so the weapon flies straight at its target.
    v.x /= 1.3f;
    return v;
}

void AutoPlayer::PlanPlaying() {
    game::SwordController* sword = game::SwordController::Instance.Get();
    GameObject* level = game::GameManager::Instance->_levelObject.Get();
    if (!sword || !sword->rb || !level) return;
    const Vec2 hilt = XY(sword->rb->transform().position());
    const double now = Time::time;
    const float grip = GripGap(*sword);
    if (grip > 0.1f) gripOpenSeconds_ += Time::deltaTime;

    // The door reached: the flight and the celebration need no finger.
    if (!lists_) lists_ = std::make_unique<LevelLists>();
    lists_->Refresh(*level);
    const LevelLists& found = *lists_;
    game::FinishDoor* door = FirstLive(found.doors);
    if (door && door->finished) {
        Release();
        phase_ = Phase::Celebrating;
        return;
    }

    // Held fast (the body lying on a floor the carry cannot lift it off, or hooked on a corner):
    // the hilt went nowhere for a while under a full push. Let go, let him get up, take hold again.
    if (now < letGoUntil_) {
        Release();
        return;
    }
    if (now >= stallCheck_) {
        const bool stalled = fingerDown_ && sword->active && !sword->collidedWithCube && lastPush_ > 0.5f &&
                             now - lastPress_ > StallSeconds && now > holdUntil_ + StallSeconds &&
                             glm::length(hilt - stallFrom_) < 0.4f;
        stallFrom_ = hilt;
        stallCheck_ = now + StallSeconds;
        if (stalled) {
            Log::Info("bot: the hilt is held fast, letting go to take hold again");
            letGoUntil_ = now + 1.5;
            Release();
            lastPress_ = now;
            return;
        }
    }
    // The weapon torn far from the hand (the body caught behind a wall): let go until the hand has
    // it back, then take hold again.
    if (const GameObject* h = sword->player ? sword->player->gameObject().FindChild("Ragdoll/Hips") : nullptr;
        h && glm::length(XY(h->transform().position()) - hilt) > 3.5f) {
        if (fingerDown_) {
            Release();
            lastPress_ = now;
        } else if (now - lastPress_ > 1.5) {
            Press(screenCentre);
            lastPress_ = now;
        }
        return;
    }
    // Riding a flying cube: stay on while it carries the hero over a pit with nothing sharp in its
    // way; anywhere else let go, and the next press flies off it (holding on does not).
    if (sword->active && sword->collidedWithCube) {
        const Box body = HeroBox(*sword, hilt);
        const auto below = Ray(hilt, {0.0f, -1.0f}, 12.0f);
        const bool overPit = !below || *below > BodyBelowHilt + 1.5f;
        bool hazardNear = false;
        for (const Box& h : Hazards(found))
            for (float dx : {-2.0f, 0.0f, 2.0f})
                if (Box{body.min + Vec2(dx, 0.0f), body.max + Vec2(dx, 0.0f)}.Overlaps(h)) hazardNear = true;
        // A cube swinging to and fro over the pit: off at its farthest towards the door (it only
        // brings the hero back from there; he rode it for the rest of the level).
        rideFarthest_ = std::max(rideFarthest_, hilt.x);
        const bool turnedBack = hilt.x < rideFarthest_ - 0.3f;
        if (now >= nextLog_) {
            nextLog_ = now + 0.5;
            char line[160];
            std::snprintf(line, sizeof line, "bot t %.1f riding a cube: hilt (%.2f, %.2f) over a pit %d hazard near %d",
                          now - levelStart_, hilt.x, hilt.y, overPit, hazardNear);
            Log::Info(line);
        }
        if (fingerDown_ && (!overPit || hazardNear || turnedBack) && now - lastPress_ > 0.3) {
            Release();
            lastPress_ = now;
        }
        return;
    }
    rideFarthest_ = -std::numeric_limits<float>::max();
    // Stuck in a wall or ceiling the weapon hangs there until the finger presses again.
    if (!sword->active) {
        if (fingerDown_ && now - lastPress_ > 0.3) Release();
        else if (!fingerDown_) {
            Press(screenCentre);
            lastPress_ = now;
        }
        return;
    }

    // Next goal: the nearest living enemy's head or key still there; when none is left, the door.
    // One chased too long (thrown out of reach, behind glass that holds) is left for the door.
    const auto givenUp = [this](const void* id) {
        return std::find(givenUp_.begin(), givenUp_.end(), id) != givenUp_.end();
    };
    Vec2 goal{hilt.x + 5.0f, hilt.y};
    const void* goalId = nullptr;
    bool attacking = false;
    float best = std::numeric_limits<float>::max();
    // A head lying by a saw, in spikes or a beam is not worth the cut: it is given up.
    const std::vector<Box> fixedHazards = Hazards(found, nullptr, false);
    // On the last life point a boss is left alone: near his head his sword took it every time.
    const bool lastLife = sword->player && sword->player->health <= 1;
    std::vector<game::BaseEnemy*> enemies;
    Live(found.enemies, enemies);
    for (game::BaseEnemy* e : enemies) {
        if (e->isDead || givenUp(e)) continue;
        if (lastLife && dynamic_cast<const game::Boss*>(e)) continue;
        const GameObject* head = e->gameObject().FindChild("Ragdoll/Head");
        const GameObject* hips = e->gameObject().FindChild("Ragdoll/Hips");
        const Vec2 at = head ? XY(head->transform().position())
                             : XY((hips ? hips : &e->gameObject())->transform().position()) + Vec2(0.0f, 0.5f);
        if (Inside(fixedHazards, at)) {
            givenUp_.push_back(e);
            continue;
        }
        const float d = glm::length(at - hilt) + (e == target_ ? -1.0f : 0.0f);  // keep at the one begun
        if (d < best) best = d, goal = at, goalId = e, attacking = true;
    }
    std::vector<game::FloatingKey*> keys;
    Live(found.keys, keys);
    for (game::FloatingKey* k : keys) {
        if (k->triggered || givenUp(k)) continue;
        const Vec2 at = XY(k->transform().position()) + Vec2(0.0f, 0.9f);  // the chest through the key
        const float d = glm::length(at - hilt) + (k == target_ ? -1.0f : 0.0f);
        if (d < best) best = d, goal = at, goalId = k, attacking = false;
    }
    if (!goalId && door) {
        const Vec2 d = XY(door->transform().position());
        goal = {d.x + 1.5f, d.y + 2.8f};
        goalId = door;
    }

    const auto ground = Ray(hilt, {0.0f, -1.0f}, 12.0f);
    // From half a metre under the hilt: a hilt already pushed into a ceiling finds it too (from the
    // hilt the ray starts inside it and sees nothing, and the hilt rose on through it).
    const auto ceiling = [&]() -> std::optional<float> {
        const auto d = Ray(hilt - Vec2(0.0f, 0.5f), {0.0f, 1.0f}, 6.5f);
        return d ? std::optional<float>(*d - 0.5f) : std::nullopt;
    }();
    const float groundY = ground ? hilt.y - *ground : -10.0f;

    if (goalId != target_) {
        // Turning from one head to another in reach is still one attack: only a kill or another
        // kind of goal starts its clock again (two heads side by side never got a run-up).
        if (!(attacking && targetWasEnemy_) || game::GameValues::kills != killsAtTarget_) targetSince_ = now;
        target_ = goalId;
        chaseSince_ = now;
        targetWasEnemy_ = attacking;
        killsAtTarget_ = game::GameValues::kills;
    }
    if (goalId != door && now - chaseSince_ > 20.0) givenUp_.push_back(goalId);
    // A head lying on the floor that no cut has hurt for a while (a boss knocked flat, his head
    // under the blade laid beside it) is left for the rest: he is no condition of the door.
    if (attacking) {
        const int health = static_cast<const game::BaseEnemy*>(goalId)->health;
        if (goalId != hurtTarget_ || health < hurtHealth_) hurtTarget_ = goalId, hurtHealth_ = health, hurtAt_ = now;
        if (goal.y < groundY + 0.7f && now - hurtAt_ > LowHeadSeconds) givenUp_.push_back(goalId);
    }

    // The blade leans into the flight: the point 1.8 m up it is what strikes a head.
    const Vec2 bladeUp = XY(sword->rb->transform().rotation() * Vec3(0.0f, 1.0f, 0.0f));
    const Vec2 strike = hilt + bladeUp * 1.8f;
    const float reach = BladeReach(*sword, hilt);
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
        waypoint_ = Waypoint(hilt, goal, groundY);
    }
    const bool detour = glm::length(waypoint_ - goal) > 0.01f;
    if (detour) goal = waypoint_;

    // A strike goes through the head: aimed at it, the blade came to rest on a head lying low
    // and hovered there without cutting.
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

    // A wall or ledge ahead of any part of the body: climb over it.
    bool blocked = false;
    for (float h : {BodyAboveHilt, -0.5f, -1.2f, -1.9f})
        if (auto d = Ray(hilt + Vec2(0.0f, h), {dir, 0.0f}, 1.1f); d && goal.y > hilt.y + h - 2.0f) blocked = true;
    if (blocked && farFromGoal > 0.6f) {
        input.y = 1.0f;
        input.x = dir * 0.15f;
    }

    // Hazards: pass over them when the room allows, under them otherwise, else wait back.
    const Box body = HeroBox(*sword, hilt);
    const Vec2 hips = HipsOf(*sword, hilt);
    // The boss attacked is attacked through his sword's reach (on the last life point none is).
    const std::vector<Box> hazards = Hazards(found, attacking ? goalId : nullptr);
    // Where the body will be soon: ahead, and lower when it is sinking (a dive onto a goal past a
    // saw grazes it with the legs).
    const Vec2 ahead{dir * 1.8f, std::min(input.y, 0.0f) * 1.2f};
    const Box next{body.min + ahead, body.max + ahead};
    bool hazardAhead = false;
    for (const Box& h : hazards) {
        if (!body.Overlaps(h) && !next.Overlaps(h)) continue;
        // A hazard beside the body that the way to the goal does not cross (rising past a saw just
        // ducked under, to a key over the ledge next to it) is not in the way: holding the body at
        // its height would keep it under the ledge.
        const Box bare{h.min + Vec2(HazardMargin), h.max - Vec2(HazardMargin)};
        const float reachX = BodyHalfWidth + 0.3f;
        const bool crosses = std::max(hilt.x, goal.x) > bare.min.x - reachX && std::min(hilt.x, goal.x) < bare.max.x + reachX;
        if (!crosses && !body.Overlaps(Box{bare.min - Vec2(0.2f), bare.max + Vec2(0.2f)})) continue;
        hazardAhead = true;
        const float overY = h.max.y + BodyBelowHilt;
        const float underY = h.min.y - BodyAboveHilt;
        // The room over the hazard itself: under a ledge beside it the ray above the hilt finds
        // the ledge and would keep the body down at the hazard's height. Its lowest over the
        // hazard's width: a ceiling ending over it still holds the blade down on the way there.
        float overHazard = 100.0f;
        for (const float x : {bare.min.x, (bare.min.x + bare.max.x) * 0.5f, bare.max.x})
            if (const auto up = Ray({x, bare.max.y}, {0.0f, 1.0f}, 8.0f))
                overHazard = std::min(overHazard, bare.max.y + *up);
        // The hilt's room: the blade above it stops at the ceiling.
        const float roomTop = std::max(ceilingY, overHazard) - reach;
        const bool overOk = overY + 0.1f < roomTop, underOk = underY > groundY + 0.8f;
        // Over it, unless the body is already beside it and nearer the way under: climbing its
        // whole height next to it, the swinging body is cut (a saw just after an enemy).
        const bool beside = body.max.x > h.min.x && body.min.x < h.max.x;
        const bool under = underOk && (!overOk || (beside && hilt.y - underY < overY - hilt.y));
        float wantY;
        bool grazing = false;  // as high as the blade under the ceiling lets: near enough is there
        // Over it with a little more room where there is some: the swinging legs hang lower.
        if (overOk && !under) wantY = std::max(overY, std::min(overY + 0.4f, roomTop - 0.1f));
        else if (under) wantY = underY;
        else if (now < holdUntil_ || holdUntil_ == 0.0) {
            // No clean way past now (a spike cycle, a saw too tall for the room): hold back a
            // while, it may open.
            if (holdUntil_ == 0.0) holdUntil_ = now + 3.0;
            input = {-dir * 0.4f, 0.0f};
            break;
        } else {
            wantY = roomTop - 0.2f;  // still shut: over it as high as the room lets, a graze at worst
            grazing = true;
        }
        // Still under a ceiling that ends short of the hazard: as high as it lets on the way
        // there, then up once out from under it (held back for the climb, it never got out).
        if (const float underCeiling = ceilingY - reach - 0.2f; wantY > underCeiling + 0.1f) {
            wantY = underCeiling;
            grazing = true;
        }
        const float dy = wantY - hilt.y;
        if (dy > (grazing ? 0.15f : 0.05f) || -dy > (grazing ? 0.4f : 0.05f)) {
            input.y = std::clamp(dy / 0.4f, -1.0f, 1.0f);
            // Climbing or sinking beside it, the body drifts on: away from it until at height.
            const float towards = (h.min.x + h.max.x) * 0.5f >= (body.min.x + body.max.x) * 0.5f ? 1.0f : -1.0f;
            if (!body.Overlaps(h)) input.x = -dir * 0.1f;
            else if (std::abs(dy) > 0.3f) input.x = -towards * 0.3f;
            // To go over it with a platform right overhead: back out from under that first (pressed
            // up into it, the hero stayed there the rest of the level). The ray starts under the
            // hilt: a hilt pushed into the platform finds it too.
            if (dy > 0.3f && Ray(hilt - Vec2(0.0f, 0.5f), {0.0f, 1.0f}, 1.5f)) input = {-dir * 0.8f, 0.0f};
        }
        break;
    }

    if (!hazardAhead && now > holdUntil_ + 2.0) holdUntil_ = 0.0;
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
               BladePressed(hilt, bladeUp, BladeLength(*sword), wanted)) {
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
        const int goalHealth = attacking ? static_cast<const game::BaseEnemy*>(goalId)->health : 0;
        std::snprintf(line, sizeof line, "bot t %.1f health %d foe %d%s grip %.2f hips (%.2f, %.2f) hilt (%.2f, %.2f) goal %s (%.2f, %.2f) ground %.2f ceiling %.2f reach %.2f%s%s%s input (%.2f, %.2f)",
                      now - levelStart_, sword->player ? sword->player->health : 0, goalHealth,
                      lowHead && now < chopUntil_ ? " chop" : "", grip, hips.x, hips.y, hilt.x, hilt.y, attacking ? "enemy" : goalId == door ? "door" : "key", goal.x,
                      goal.y, groundY, ceilingY, reach, blocked ? " blocked" : "", detour ? " detour" : "",
                      now < backOffUntil_ ? " back off" : now < runUntil_ ? " run" : "", input.x, input.y);
        Log::Info(line);
    }
    lastPush_ = glm::length(input);
    Move(fingerCentre_ + input * RingRadius * JoystickScale(*sword));
}

}  // namespace hb::app
