/*
 * Records where the hero's hips travel and how a try ends, and turns that record into JSON and
 * back. LevelTrail hears the game's events and physics steps and passes them to its TrailLog,
 * which adds to the last try of the last level. BeginTry must come first; points are taken only
 * between the start of play and its stop or a death, and the first death of a try stands.
 * LevelSideBounds measures the built level for the picture's frame and the fall line that Sample
 * tests. ToJson and FromJson share one layout, so a renamed member must change in both.
 */
#include "app/LevelTrail.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/player/CollisionDetection.h"
#include "game/player/SwordController.h"
#include "game/shared/LevelConfig.h"
#include "game/shared/LevelManager.h"

namespace hb::app {
namespace {
Vec2 Side(const Vec3& v) { return {v.x, v.y}; }
}  // namespace

void TrailLog::BeginTry(const std::string& level, int number, Vec2 boundsMin, Vec2 boundsMax, float fallLine) {
    // Only the last level is compared: playing A, A, B, A gives three entries with 2, 1 and 1
    // tries. A repeat keeps the number and bounds of the first build, but the fall line is taken
    // anew.
    if (levels_.empty() || levels_.back().level != level) {
        TrailLevel l;
        l.level = level;
        l.number = number;
        l.boundsMin = boundsMin;
        l.boundsMax = boundsMax;
        levels_.push_back(std::move(l));
    }
    levels_.back().tries.emplace_back();
    playing_ = false;
    fallLine_ = fallLine;
    // Forgets the last hit, so one late in the old try cannot be blamed for a Fail early in the
    // new one. The far past time keeps the window in Fail shut.
    hurtCause_.clear();
    hurtTime_ = -1e9;
}

void TrailLog::Sample(Vec2 hips) {
    TrailTry* t = Current();
    if (!playing_ || !t) return;
    t->path.push_back(hips);
    // The point under the line is already in the path, so the path ends at the mark. A Fail raised
    // later for the same fall finds the death set and leaves the cause alone.
    if (hips.y < fallLine_) {
        t->death = TrailDeath{"fall", hips};
        playing_ = false;
    }
}

void TrailLog::Hurt(const std::string& cause, Vec2 at, double time) {
    // A hit is only noted here, the newest replacing the one before; Fail decides whether it
    // killed.
    hurtCause_ = cause;
    hurtAt_ = at;
    hurtTime_ = time;
}

void TrailLog::Fail(Vec2 hips, double time) {
    TrailTry* t = Current();
    if (!t || t->death) return;
    // Ends the path where he died, so the line and the mark meet.
    if (playing_) t->path.push_back(hips);
    // A hit at 12.00 s and a Fail at 12.03 s give the hit's cause and place; a Fail at 12.20 s
    // gives "other" at the hips. An empty cause counts as no hit.
    const bool byHit = !hurtCause_.empty() && time - hurtTime_ <= HurtToFailSeconds;
    t->death = byHit ? TrailDeath{hurtCause_, hurtAt_} : TrailDeath{"other", hips};
    playing_ = false;
}

namespace {
// Rounds to two decimals, 1.2345 to 1.23. Widening to double first keeps the JSON short, since a
// float's 1.23 would print with a long tail of digits.
double Centimetres(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
nlohmann::ordered_json Point(Vec2 p) { return {Centimetres(p.x), Centimetres(p.y)}; }

bool ReadPoint(const nlohmann::json& j, Vec2& p) {
    // The type checks come first because get<float>() throws on text or null. On false, p may
    // already hold the refused values.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    p = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

nlohmann::ordered_json TrailLog::ToJson() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const TrailLevel& l : levels_) {
        nlohmann::ordered_json tries = nlohmann::ordered_json::array();
        for (const TrailTry& t : l.tries) {
            // A try that failed before play began has a death but no points, and is still written,
            // with an empty path.
            if (t.path.empty() && !t.death) continue;
            nlohmann::ordered_json path = nlohmann::ordered_json::array();
            for (Vec2 p : t.path) path.push_back(Point(p));
            // Starts as null so that the member is present for a survived try too.
            nlohmann::ordered_json death = nullptr;
            if (t.death) death = {{"cause", t.death->cause}, {"at", Point(t.death->at)}};
            tries.push_back({{"path", path}, {"death", death}});
        }
        // A level whose tries were all skipped, such as one built just before the run ended, is
        // left out as well.
        if (tries.empty()) continue;
        levels.push_back({{"level", l.level},
                          {"number", l.number},
                          {"bounds", {Centimetres(l.boundsMin.x), Centimetres(l.boundsMin.y), Centimetres(l.boundsMax.x),
                                      Centimetres(l.boundsMax.y)}},
                          {"tries", tries}});
    }
    return {{"levels", levels}};
}

// Appends to out without clearing it, and levels read before a bad one stay there, so out counts
// only when this returns true. Errors name the spot, as in "/levels/0/tries/2/path/5: not a point
// [x, y]".
bool TrailLog::FromJson(const nlohmann::json& json, std::vector<TrailLevel>& out, std::string& error) {
    const auto fail = [&](const std::string& where, const char* what) {
        error = where + ": " + what;
        return false;
    };
    // The order of these tests matters here and below: operator[] on a const object needs the key
    // to exist, so contains() has to run first.
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array())
        return fail("/levels", "missing or not a list");
    for (std::size_t i = 0; i < json["levels"].size(); ++i) {
        const nlohmann::json& l = json["levels"][i];
        const std::string at = "/levels/" + std::to_string(i);
        if (!l.is_object()) return fail(at, "not an object");
        TrailLevel level;
        if (!l.contains("level") || !l["level"].is_string()) return fail(at + "/level", "missing or not text");
        level.level = l["level"].get<std::string>();
        if (!l.contains("number") || !l["number"].is_number_integer()) return fail(at + "/number", "missing or not a whole number");
        level.number = l["number"].get<int>();
        // Missing bounds become a null value, which fails the array test below and so shares its
        // message. The const reference keeps the temporary alive.
        const nlohmann::json& b = l.contains("bounds") ? l["bounds"] : nlohmann::json();
        if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), [](const auto& v) { return v.is_number(); }))
            return fail(at + "/bounds", "not four numbers");
        level.boundsMin = {b[0].get<float>(), b[1].get<float>()};
        level.boundsMax = {b[2].get<float>(), b[3].get<float>()};
        // Equal edges are refused too, so [0, 0, 0, 5] fails for having no width.
        if (!(level.boundsMin.x < level.boundsMax.x && level.boundsMin.y < level.boundsMax.y))
            return fail(at + "/bounds", "not a box (x0 < x1, y0 < y1)");
        if (!l.contains("tries") || !l["tries"].is_array()) return fail(at + "/tries", "missing or not a list");
        for (std::size_t k = 0; k < l["tries"].size(); ++k) {
            const nlohmann::json& t = l["tries"][k];
            const std::string tat = at + "/tries/" + std::to_string(k);
            if (!t.is_object() || !t.contains("path") || !t["path"].is_array()) return fail(tat + "/path", "missing or not a list");
            TrailTry tr;
            for (std::size_t p = 0; p < t["path"].size(); ++p) {
                Vec2 point;
                if (!ReadPoint(t["path"][p], point)) return fail(tat + "/path/" + std::to_string(p), "not a point [x, y]");
                tr.path.push_back(point);
            }
            // A missing death and a null one both mean the hero did not die in this try. The cause
            // is taken as it stands, not checked against a list.
            if (t.contains("death") && !t["death"].is_null()) {
                const nlohmann::json& d = t["death"];
                TrailDeath death;
                if (!d.is_object() || !d.contains("cause") || !d["cause"].is_string())
                    return fail(tat + "/death/cause", "missing or not text");
                death.cause = d["cause"].get<std::string>();
                if (!d.contains("at") || !ReadPoint(d["at"], death.at)) return fail(tat + "/death/at", "not a point [x, y]");
                tr.death = death;
            }
            level.tries.push_back(std::move(tr));
        }
        out.push_back(std::move(level));
    }
    return true;
}

namespace {
struct Box {
    // Starts inside out, so the first corner sets both ends.
    Vec3 min{1e9f}, max{-1e9f};
};

Box WorldBox(const MeshRenderer& r) {
    const Mat4 m = r.transform().localToWorldMatrix();
    Box b;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs: i = 5 gives +x, -y, +z. All eight corners are needed
        // because a turned box can have its extremes at any of them; a 2 by 2 square turned 45
        // degrees about z spans about 2.83.
        const Vec3 corner = r.center + r.size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}
}  // namespace

void LevelSideBounds(const GameObject& level, Vec2 heroStart, Vec2& min, Vec2& max, float& fallLine) {
    // What stands on the play plane; long floors and tall walls set neither end of the picture
    // (a floor runs on under the finish flight, a wall over the door reaches far up).
    constexpr float Long = 12.0f;
    // This huge value stands for "no finish found", which leaves the row test below without effect
    // and the right edge to the meshes.
    float finishX = 1e9f;
    if (const auto* manager = level.GetComponent<game::LevelManager>())
        if (const GameObject* finish = manager->finish.Get()) finishX = finish->transform().position().x;
    // A first frame around the start, so that a level without meshes near the plane still gets a
    // proper box.
    min = heroStart - Vec2(2.0f, 0.0f);
    max = heroStart + Vec2(2.0f, 4.0f);
    float lowest = 0.0f;
    for (const MeshRenderer* r : level.GetComponentsInChildren<MeshRenderer>()) {
        const Box b = WorldBox(*r);
        if (b.min.z > 0.5f || b.max.z < -0.5f) continue;  // scenery far behind, or in front
        // Comes before the finish and length tests, so long floors and the row past the finish
        // lower the fall line too. Otherwise a hero above a deep one could be taken for fallen.
        lowest = std::min(lowest, b.min.y);
        if (b.min.x > finishX + 1.0f) continue;  // the multiplier row
        const Vec3 size = b.max - b.min;
        // Width and height are judged apart: a floor 30 long and 1 high does not widen the frame
        // but may still raise its top.
        if (size.x < Long) {
            min.x = std::min(min.x, b.min.x);
            max.x = std::max(max.x, b.max.x);
        }
        if (size.y < Long) max.y = std::max(max.y, b.max.y);
    }
    // Replaces what the meshes gave, whether wider or narrower: a finish at x = 40 ends the frame
    // at 42.
    if (finishX < 1e8f) max.x = finishX + 2.0f;  // the door and a step past it
    min.x -= 0.5f;
    max.y += 2.5f;  // the blade over the hero at the top of a climb
    min.y = -2.0f;  // some ground under the play
    // One unit below the deepest solid: -6 gives -7. As lowest starts at 0, the line is never
    // above -1.
    fallLine = lowest - 1.0f;
}

bool LevelTrail::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << log_.ToJson().dump() << "\n";
    // One test after the write covers both a file that did not open and a stream that failed while
    // writing.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void LevelTrail::OnEnable() {
    using game::GameEvents;
    // Each subscription needs its twin in OnDisable, or the event would go on calling a disabled
    // component.
    GameEvents::StartLevel.Subscribe(this, &LevelTrail::OnStartLevel);
    GameEvents::StartFlying.Subscribe(this, &LevelTrail::OnStartFlying);
    GameEvents::Deactivate.Subscribe(this, &LevelTrail::OnStopPlaying);
    GameEvents::Fail.Subscribe(this, &LevelTrail::OnFail);
    game::CollisionDetection::Hurt.Subscribe(this, &LevelTrail::OnHurt);
}

void LevelTrail::OnDisable() {
    using game::GameEvents;
    GameEvents::StartLevel.Unsubscribe(this, &LevelTrail::OnStartLevel);
    GameEvents::StartFlying.Unsubscribe(this, &LevelTrail::OnStartFlying);
    GameEvents::Deactivate.Unsubscribe(this, &LevelTrail::OnStopPlaying);
    GameEvents::Fail.Unsubscribe(this, &LevelTrail::OnFail);
    game::CollisionDetection::Hurt.Unsubscribe(this, &LevelTrail::OnHurt);
}

Vec2 LevelTrail::Hips() {
    // Looked up on first need and again whenever the reference is empty. Without a scene or hips
    // the origin is returned.
    if (!hips_)
        if (Scene* scene = Scene::Current()) hips_ = scene->Find("Main/Player/Hero/Ragdoll/Hips");
    const GameObject* h = hips_.Get();
    return h ? Side(h->transform().position()) : Vec2(0.0f);
}

void LevelTrail::OnStartLevel(const game::LevelConfig* config) {
    const game::GameManager* manager = game::GameManager::Instance;
    const GameObject* level = manager ? manager->_levelObject.Get() : nullptr;
    int number = 0;
    if (manager && manager->levelConfigs) {
        const auto& list = manager->levelConfigs->levels;
        const auto it = std::find(list.begin(), list.end(), config);
        // The index plus one, so 0 stays free for a level that is not in the list.
        if (it != list.end()) number = static_cast<int>(it - list.begin()) + 1;
    }
    // Stand-by frame and fall line, used when the manager has no level object to measure.
    Vec2 min{-5.0f, -2.0f}, max{15.0f, 10.0f};
    float fallLine = -10.0f;
    const game::SwordController* sword = game::SwordController::Instance.Get();
    const Vec2 start = sword ? Side(sword->transform().position()) : Vec2(0.0f);
    if (level) LevelSideBounds(*level, start, min, max, fallLine);
    log_.BeginTry(config ? config->assetId : "", number, min, max, fallLine);
    // Restarts the sampling rhythm with the level. Steps count before play as well, but Sample
    // drops their points.
    steps_ = 0;
}

void LevelTrail::OnStartFlying() { log_.SetPlaying(true); }
void LevelTrail::OnStopPlaying() { log_.SetPlaying(false); }
void LevelTrail::OnFail() { log_.Fail(Hips(), Time::time); }
// Uses the same clock as OnFail, which the time window in TrailLog::Fail relies on. A null cause
// becomes empty text.
void LevelTrail::OnHurt(const char* cause, Vec3 at) { log_.Hurt(cause ? cause : "", Side(at), Time::time); }

void LevelTrail::OnPhysicsStep() {
    // A fixed step of 0.02 s gives 5, so every fifth step is sampled. A step longer than 0.2 s
    // rounds to 0, and the max below then prevents a division by zero.
    const int every = static_cast<int>(std::lround(TrailLog::SampleSeconds / Time::fixedDeltaTime));
    if (steps_++ % std::max(every, 1) == 0) log_.Sample(Hips());
}

}  // namespace hb::app
