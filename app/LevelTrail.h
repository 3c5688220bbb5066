#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
}

namespace hb::game {
class LevelConfig;
}

namespace hb::app {

// Where and of what the hero died in one try.
struct TrailDeath {
    std::string cause;  // "saw", "spikes", "laser", "boss", "fall", or "other" (a Fail nothing hurt before)
    Vec2 at{0.0f};
};

// One try of a level: the hero's hips from the first press to the door or the death.
struct TrailTry {
    std::vector<Vec2> path;
    std::optional<TrailDeath> death;
};

struct TrailLevel {
    std::string level;  // asset id
    int number = 0;     // 1-based place in the level list (0: not listed)
    Vec2 boundsMin{0.0f}, boundsMax{0.0f};  // the part of the level that is played, side view
    std::vector<TrailTry> tries;
};

// What the hero did, level by level and try by try, told by the game's moments. Apart from the
// scene so that the attribution of deaths can be driven directly.
class TrailLog {
public:
    static constexpr double SampleSeconds = 0.1;
    // A hit counts as the killing one when Fail follows it within this much game time (Fail is
    // raised inside the hit's own call, so anything later is not what killed him).
    static constexpr double HurtToFailSeconds = 0.05;

    // A level was built: a try of the level built before when it is the same one, else a new level.
    void BeginTry(const std::string& level, int number, Vec2 boundsMin, Vec2 boundsMax, float fallLine);
    void SetPlaying(bool playing) { playing_ = playing && !Dead(); }
    // The hips while playing; a body under the level's fall line died of the fall.
    void Sample(Vec2 hips);
    void Hurt(const std::string& cause, Vec2 at, double time);
    void Fail(Vec2 hips, double time);

    const std::vector<TrailLevel>& levels() const { return levels_; }

    // {"levels": [{"level", "number", "bounds": [x0, y0, x1, y1], "tries": [{"path": [[x, y], ...],
    // "death": {"cause", "at"} or null}]}]}; tries in which nothing was played are left out.
    nlohmann::ordered_json ToJson() const;
    // false with the reason in `error` (naming the member) when `json` is not of that shape.
    static bool FromJson(const nlohmann::json& json, std::vector<TrailLevel>& out, std::string& error);

private:
    bool Dead() const { return !levels_.empty() && !levels_.back().tries.empty() && levels_.back().tries.back().death; }
    TrailTry* Current() { return levels_.empty() || levels_.back().tries.empty() ? nullptr : &levels_.back().tries.back(); }

    std::vector<TrailLevel> levels_;
    bool playing_ = false;
    float fallLine_ = -1e9f;
    std::string hurtCause_;
    Vec2 hurtAt_{0.0f};
    double hurtTime_ = -1e9;
};

// The part of a built level worth drawing from the side (its solids, enemies and hazards near the
// play plane, up to a little past its finish) and the height under which the hero has fallen out
// of it (below every solid).
void LevelSideBounds(const GameObject& level, Vec2 heroStart, Vec2& min, Vec2& max, float& fallLine);

// Keeps a TrailLog from the bus (StartLevel, StartFlying, Deactivate, Fail, the hero's hurts) and
// the hero's hips every tenth of a game second of play; writes it with --trail.
class LevelTrail : public Component {
public:
    const char* TypeName() const override { return "LevelTrail"; }

    const TrailLog& log() const { return log_; }
    // false with the reason when the file cannot be written.
    bool Write(const std::string& path, std::string& error) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    void OnStartLevel(const game::LevelConfig* config);
    void OnStartFlying();
    void OnStopPlaying();
    void OnFail();
    void OnHurt(const char* cause, Vec3 at);

private:
    Vec2 Hips();
    TrailLog log_;
    Ref<GameObject> hips_;
    int steps_ = 0;
};

}  // namespace hb::app
