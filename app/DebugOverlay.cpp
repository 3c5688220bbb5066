#include "app/DebugOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/platform/SdlPlatform.h"

namespace hb::app {

DebugOverlay::DebugOverlay(SdlPlatform& platform, const Scene& scene) : platform_(platform), scene_(scene) {}

DebugOverlay::~DebugOverlay() {
    if (!installed_) return;
    // The filter captures this and calls into ImGui, so it is removed before the backends shut
    // down, and they go before the context that holds their data.
    platform_.SetEventFilter(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::Install() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the player's files
    ImGui::StyleColorsDark();
    // Sized for the screen it is on: a phone's window is many more points wide than the desktop's
    // 450, and a dense screen gets its glyphs rasterised at its own pixel size, not stretched.
    int w = 1, h = 1;
    SDL_GetWindowSize(platform_.window(), &w, &h);
    // A window 900 points wide and 1800 pixels across gives scale 2 and density 2: the font is
    // rasterised at 13 * 2 * 2 = 52 pixels, and FontGlobalScale 0.5 lays it out at 26 points.
    // Neither factor drops below 1.
    const float scale = std::max(1.0f, static_cast<float>(w) / 450.0f);
    const float density = std::max(1.0f, platform_.drawableSize().x / static_cast<float>(std::max(w, 1)));
    ImFontConfig font;
    font.SizePixels = std::round(13.0f * scale * density);
    io.Fonts->AddFontDefault(&font);
    io.FontGlobalScale = 1.0f / density;
    ImGui::GetStyle().ScaleAllSizes(scale);
    console_.scale = scale;
    if (!ImGui_ImplSDL2_InitForOpenGL(platform_.window(), platform_.glContext()) ||
        !ImGui_ImplOpenGL3_Init(platform_.gles() ? "#version 300 es" : "#version 330 core")) {
        Log::Warning("debug console: Dear ImGui did not start");
        ImGui::DestroyContext();
        return false;
    }
    installed_ = true;
    platform_.SetEventFilter([this](const SDL_Event& e) { return Filter(e); });
    return true;
}

bool DebugOverlay::Filter(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    int w = 1, h = 1;
    SDL_GetWindowSize(platform_.window(), &w, &h);
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    const double now = SDL_GetTicks64() / 1000.0;
    const ImGuiIO& io = ImGui::GetIO();
    auto fingerAt = [&] { return Vec2{e.tfinger.x * size.x, e.tfinger.y * size.y}; };
    auto held = [&](int64_t id) { return std::find(fingersHeld_.begin(), fingersHeld_.end(), id) != fingersHeld_.end(); };
    FollowFinger(e, size);
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_GRAVE && !e.key.repeat) {
            console_.Toggle();
            return true;
        }
        return io.WantCaptureKeyboard;
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    // The decision is made at the press, where the press is: the capture flag Dear ImGui gives
    // is as old as its last frame, and a click on a window the pointer reached within one frame
    // (or a tap, which has no hover before it) would otherwise go to the game as well.
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        const Vec2 at{float(e.button.x), float(e.button.y)};
        gesture_.Press(at, size, now);
        if (e.button.button != SDL_BUTTON_LEFT) return io.WantCaptureMouse;
        mouseHeld_ = TakesPress(at);
        return mouseHeld_;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        gesture_.Move({float(e.motion.x), float(e.motion.y)}, size);
        return mouseHeld_ || io.WantCaptureMouse;
    case SDL_MOUSEBUTTONUP: {
        gesture_.Release();
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        if (e.button.button != SDL_BUTTON_LEFT) return io.WantCaptureMouse;
        const bool wasHeld = mouseHeld_;
        mouseHeld_ = false;
        return wasHeld;
    }
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_FINGERDOWN: {
        gesture_.Press(fingerAt(), size, now);
        const bool take = TakesPress(fingerAt());
        if (take && !held(e.tfinger.fingerId)) fingersHeld_.push_back(e.tfinger.fingerId);
        return take;
    }
    case SDL_FINGERMOTION:
        gesture_.Move(fingerAt(), size);
        return held(e.tfinger.fingerId);
    case SDL_FINGERUP: {
        gesture_.Release();
        const bool wasHeld = held(e.tfinger.fingerId);
        std::erase(fingersHeld_, e.tfinger.fingerId);
        return wasHeld;
    }
    default: return false;
    }
}

bool DebugOverlay::TakesPress(Vec2 points) const { return ImGui::GetIO().WantCaptureMouse || console_.Covers(points); }

void DebugOverlay::FollowFinger(const SDL_Event& e, Vec2 windowSize) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
    const Vec2 at{e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y};
    if (e.type == SDL_FINGERDOWN) {
        if (finger_.active && finger_.down) return;  // one finger leads
        finger_ = {true, true, true, e.tfinger.fingerId, at};
        return;
    }
    if (!finger_.active || e.tfinger.fingerId != finger_.id) return;
    finger_.at = at;
    if (e.type == SDL_FINGERUP) finger_.down = false;
}

// After the backend's frame start, which set the mouse from SDL's mouse state.
void DebugOverlay::FeedFinger() {
    if (!finger_.active) return;
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(finger_.at.x, finger_.at.y);
    // A press and release within one frame still reads as held for that frame, released the next.
    io.MouseDown[0] = finger_.down || finger_.pressed;
    finger_.pressed = false;
    if (!io.MouseDown[0]) finger_.active = false;
}

void DebugOverlay::Render() {
    if (!installed_) return;
    if (gesture_.Poll(SDL_GetTicks64() / 1000.0)) console_.Toggle();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    FeedFinger();
    ImGui::NewFrame();
    const Vec2 drawable = platform_.drawableSize();
    const ImGuiIO& io = ImGui::GetIO();
    console_.Draw(scene_, drawable, {io.DisplayFramebufferScale.x, io.DisplayFramebufferScale.y});
    ImGui::Render();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(platform_.window(), &w, &h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);  // over the frame already shown in the window
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace hb::app
