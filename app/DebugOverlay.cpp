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
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_GRAVE && !e.key.repeat) {
            console_.Toggle();
            return true;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID)
            gesture_.Press({float(e.button.x), float(e.button.y)}, size, SDL_GetTicks64() / 1000.0);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) gesture_.Move({float(e.motion.x), float(e.motion.y)}, size);
        break;
    case SDL_FINGERDOWN: gesture_.Press({e.tfinger.x * size.x, e.tfinger.y * size.y}, size, SDL_GetTicks64() / 1000.0); break;
    case SDL_FINGERMOTION: gesture_.Move({e.tfinger.x * size.x, e.tfinger.y * size.y}, size); break;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP: gesture_.Release(); break;
    default: break;
    }
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = e.type >= SDL_MOUSEMOTION && e.type <= SDL_MOUSEWHEEL;
    const bool finger = e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION;
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    return ((pointer || finger) && io.WantCaptureMouse) || (key && io.WantCaptureKeyboard);
}

void DebugOverlay::Render() {
    if (!installed_) return;
    if (gesture_.Poll(SDL_GetTicks64() / 1000.0)) console_.Toggle();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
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
