#pragma once
#include "engine/core/MathTypes.h"

namespace hb {
class Scene;
}  // namespace hb

namespace hb::game {

// The debug options window and what it draws over the game (the frame rate, the colliders), in
// Dear ImGui. Drawn inside an ImGui frame the windowed app opens; headless runs never build one.
class DebugConsole {
public:
    bool open = false;
    float scale = 1.0f;  // of the window's layout, for screens wider than the desktop window

    void Toggle() { open = !open; }
    // `drawable` is the frame in pixels; `pixelsPerPoint` how many pixels an ImGui point covers.
    void Draw(const Scene& scene, Vec2 drawable, Vec2 pixelsPerPoint);
    // Whether the options window, as last drawn, lies under `points` (ImGui's window coordinates).
    bool Covers(Vec2 points) const;

private:
    void DrawWindow();
    void DrawFrameRate();
    void DrawColliders(const Scene& scene, Vec2 drawable, Vec2 pixelsPerPoint);

    bool windowShown_ = false;
    Vec2 windowMin_{0.0f}, windowMax_{0.0f};
    int level_ = 1;  // 1-based, as a person counts levels
    int currency_ = 100;
};

}  // namespace hb::game
