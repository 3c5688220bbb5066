#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace hb::app {

// Counts, level by level, the frames of play in which the hero's hips are hidden from the camera
// by the level's solids (ground, walls, ceilings, hard floors) drawn more than half opaque: the
// figure the camera's fading of occluders keeps low. Runs beside the bot.
class OcclusionMeter : public Component {
public:
    const char* TypeName() const override { return "OcclusionMeter"; }

    struct Count {
        int frames = 0;
        int hidden = 0;
        double Percent() const { return frames ? 100.0 * hidden / frames : 0.0; }
    };

    const std::map<std::string, Count>& levels() const { return levels_; }
    Count Total() const;

    void LateUpdate() override;

private:
    std::map<std::string, Count> levels_;
};

}  // namespace hb::app
