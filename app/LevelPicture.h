#pragma once
#include <cstdint>
#include <vector>

#include "app/LevelTrail.h"
#include "app/Options.h"
#include "engine/core/MathTypes.h"

namespace hb::app {

// A side picture's world rectangle (the play plane, z = 0) on its pixels, top row first.
struct SideFrame {
    Vec2 min{0.0f}, max{1.0f};
    int width = 1, height = 1;
    Vec2 Pixel(Vec2 world) const {
        return {(world.x - min.x) / (max.x - min.x) * static_cast<float>(width),
                (max.y - world.y) / (max.y - min.y) * static_cast<float>(height)};
    }
    float PixelsPerMetre() const { return static_cast<float>(width) / (max.x - min.x); }
};

// Over a picture of the level: every try's path (dark blue for tries that reached the door,
// orange for tries that ended in a death), the deaths as a heat map (yellow to red where many
// died) and a dot per death in its cause's colour.
void DrawTrails(std::vector<uint8_t>& rgba, const SideFrame& frame, const std::vector<const TrailLevel*>& trails);

// The cause's dot colour (RGB), for the picture and its legend.
Vec3 CauseColour(const std::string& cause);

// --level-picture DIR --level K --screenshot FILE: the K-th level drawn from the side by the
// game's renderer (orthographic, off screen), with the trails of level K from every
// DIR/seed-N.trail.json over it, written as PNG. 0 when written, 1 when it could not be drawn,
// 2 on a broken folder or no trail of that level.
int RunLevelPicture(const Options& options);

}  // namespace hb::app
