/*
 * Draws the debug tools through ImGui: collider lines, a frame-rate overlay and the options
 * window, each under its own switch. Draw is the entry point and runs them in turn. The widgets
 * mostly change static state held by other classes; the level and currency entries are kept here.
 * DrawWindow also records the window's rectangle, which Covers tests, so that answer reflects the
 * latest Draw.
 */
#include "game/periphery/DebugConsole.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/periphery/ColliderOutlines.h"
#include "game/periphery/DebugOptions.h"
#include "game/periphery/FrameRateCounter.h"
#include "game/player/SwordController.h"
#include "game/ui/UIDisabler.h"

namespace hb::game {

void DebugConsole::Draw(const Scene& scene, Vec2 drawable, Vec2 pixelsPerPoint) {
    if (DebugOptions::showColliders) DrawColliders(scene, drawable, pixelsPerPoint);
    // The counter's own label is drawn with the interface; without one the overlay shows the rate.
    const FrameRateCounter* counter = FrameRateCounter::Instance;
    if (DebugOptions::frameRateShown() && counter && !counter->label.Get()) DrawFrameRate();
    // Cleared on each Draw so a window that is not drawn leaves no stale rectangle for Covers;
    // DrawWindow sets it again.
    windowShown_ = false;
    if (open) DrawWindow();
}

bool DebugConsole::Covers(Vec2 points) const {
    // `open` is tested too because it can change after the last Draw. Left and top edges count as
    // inside, right and bottom edges as outside.
    return open && windowShown_ && points.x >= windowMin_.x && points.y >= windowMin_.y && points.x < windowMax_.x &&
           points.y < windowMax_.y;
}

void DebugConsole::DrawWindow() {
    // FirstUseEver leaves a window the user has moved where it is; a height of 0 fits the content.
    ImGui::SetNextWindowPos(ImVec2(10 * scale, 10 * scale), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300 * scale, 0), ImGuiCond_FirstUseEver);
    const bool expanded = ImGui::Begin("Debug options", &open);
    // Collapsed, its title bar still takes presses.
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    windowMin_ = {at.x, at.y};
    windowMax_ = {at.x + size.x, at.y + size.y};
    windowShown_ = true;
    // ImGui needs End after Begin even when Begin returns false.
    if (!expanded) {
        ImGui::End();
        return;
    }
    bool showRate = DebugOptions::frameRateShown();
    if (ImGui::Checkbox("Frame-rate counter", &showRate)) DebugOptions::ShowFrameRate(showRate);
    ImGui::Checkbox("God mode", &SwordController::GodMode);
    ImGui::Checkbox("Disable blood", &UIDisabler::disableBlood);
    ImGui::Checkbox("Show colliders", &DebugOptions::showColliders);

    // The slider edits a copy, so a value typed past its ends still goes through the clamp in
    // SetTimeScale.
    float timeScale = Time::timeScale;
    if (ImGui::SliderFloat("Time scale", &timeScale, 0.0f, DebugOptions::MaxTimeScale, "%.2f"))
        DebugOptions::SetTimeScale(timeScale);
    if (ImGui::Button("x0.2")) DebugOptions::SetTimeScale(0.2f);
    ImGui::SameLine();
    if (ImGui::Button("x1")) DebugOptions::SetTimeScale(1.0f);

    ImGui::Separator();
    const int levels = DebugOptions::LevelCount();
    ImGui::SetNextItemWidth(100 * scale);
    ImGui::InputInt("##level", &level_);
    // With no levels the upper bound is raised to 1, since std::clamp needs a lower bound no
    // greater than the upper.
    level_ = std::clamp(level_, 1, std::max(levels, 1));
    ImGui::SameLine();
    // The entry counts from 1 and the list from 0: 3 jumps to index 2.
    if (ImGui::Button("Jump to level")) DebugOptions::JumpToLevel(level_ - 1);
    ImGui::SameLine();
    ImGui::TextDisabled("of %d", levels);

    ImGui::SetNextItemWidth(100 * scale);
    ImGui::InputInt("##currency", &currency_, 100, 1000);
    ImGui::SameLine();
    if (ImGui::Button("Add currency")) DebugOptions::AddCurrency(currency_);
    ImGui::End();
}

void DebugConsole::DrawFrameRate() {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // Top centre, like the interface's own counter: the corners hold the settings, the balance and
    // the shop button.
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + view->WorkSize.x * 0.5f, view->WorkPos.y + 8 * scale), ImGuiCond_Always,
                            ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.45f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##frame-rate", nullptr, flags)) {
        const FrameRateCounter* counter = FrameRateCounter::Instance;
        ImGui::TextUnformatted(counter && !counter->shownText().empty() ? counter->shownText().c_str() : "-- FPS");
    }
    ImGui::End();
}

void DebugConsole::DrawColliders(const Scene& scene, Vec2 drawable, Vec2 pixelsPerPoint) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Camera pixels start at the bottom left; ImGui points at the top left.
    auto toPoints = [&](Vec3 p) { return ImVec2(p.x / pixelsPerPoint.x, (drawable.y - p.y) / pixelsPerPoint.y); };
    for (const ColliderOutlines::Segment& s : ColliderOutlines::Collect(scene)) {
        const Vec3 a = camera->WorldToScreenPoint(s.a, drawable), b = camera->WorldToScreenPoint(s.b, drawable);
        // A segment with either end at or before the near plane is dropped whole, not clipped, as
        // a point behind the camera has no usable projection.
        if (a.z <= camera->nearClipPlane || b.z <= camera->nearClipPlane) continue;
        // With a drawable 2000 pixels high and 2 pixels per point, y = 1500 lands (2000 - 1500) /
        // 2 = 250 points from the top.
        draw->AddLine(toPoints(a), toPoints(b), s.trigger ? IM_COL32(255, 200, 40, 220) : IM_COL32(60, 255, 90, 200), 1.0f);
    }
}

}  // namespace hb::game
