/*
 * Draws one level from the side with the game's own renderer and paints recorded tries over it.
 * RunLevelPicture reads the trails, fits a world rectangle round them, steps a session with the
 * camera set to that rectangle, reads the pixels back, lets DrawTrails paint on them and writes
 * the PNG. The camera and the SideFrame share the same min and max; that is what puts a path on
 * the ground where it was recorded. Painting goes from heat to paths to dots, so the dots end on
 * top.
 */
#include "app/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Session.h"
#include "app/Windowed.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace hb::app {

// The components run from 0 to 255, as Blend expects, not from 0 to 1. A cause without a line of
// its own comes out grey.
Vec3 CauseColour(const std::string& cause) {
    if (cause == "saw") return {230, 30, 30};
    if (cause == "spikes") return {140, 40, 200};
    if (cause == "laser") return {255, 40, 200};
    if (cause == "boss") return {20, 20, 20};
    if (cause == "fall") return {130, 80, 30};
    return {128, 128, 128};
}

namespace {

// A view of the caller's pixels, four bytes each, row after row. It owns nothing, so the vector
// must outlive it and keep its size.
struct Canvas2D {
    std::vector<uint8_t>& rgba;
    int w, h;
    void Blend(int x, int y, Vec3 c, float a) {
        // Clipping here lets callers draw across the edge without a test of their own.
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0.0f) return;
        uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        // Mixes the three colour bytes and leaves the fourth as it was. With a from 0 to 1 the
        // result stays within a byte: 200 over 100 at a = 0.25 gives 50 + 75 = 125.
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(c[i] * a + p[i] * (1.0f - a)));
    }
};

// One path blends each pixel once, so overlapping paths darken and one path's own crossings do not.
void DrawPath(Canvas2D& img, std::vector<int>& mark, int id, const std::vector<Vec2>& pixels, float radius, Vec3 c, float a) {
    const int r = static_cast<int>(std::ceil(radius));
    const auto stamp = [&](Vec2 p) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
                if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
                if (static_cast<float>(dx * dx + dy * dy) > radius * radius) continue;
                // mark holds the id of the last path that touched the pixel; neighbouring stamps
                // overlap heavily, and without it each overlap would darken the line again.
                int& m = mark[static_cast<std::size_t>(y) * img.w + x];
                if (m == id) continue;
                m = id;
                img.Blend(x, y, c, a);
            }
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A path of one point still shows, as a single stamp. Later legs start at s = 1 because
        // their first point was stamped by the leg before.
        if (i == 0) {
            stamp(pixels[0]);
            continue;
        }
        const Vec2 a0 = pixels[i - 1], a1 = pixels[i];
        // About two stamps per pixel of length leave no gaps: a leg of 10 pixels gets 20 stamps.
        // The minimum of 1 keeps the division below valid for two equal points.
        const int steps = std::max(1, static_cast<int>(glm::length(a1 - a0) * 2.0f));
        for (int s = 1; s <= steps; ++s) stamp(a0 + (a1 - a0) * (static_cast<float>(s) / steps));
    }
}

void DrawDot(Canvas2D& img, Vec2 p, float radius, Vec3 c) {
    // The square reaches 2 pixels past the radius to make room for the ring, which is 1.5 pixels
    // wide.
    const int r = static_cast<int>(std::ceil(radius + 2.0f));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
            if (d <= radius)
                img.Blend(x, y, c, 0.9f);
            else if (d <= radius + 1.5f)
                img.Blend(x, y, Vec3(255.0f), 0.9f);  // a light ring: dots read on dark and light ground
        }
}

}  // namespace

void DrawTrails(std::vector<uint8_t>& rgba, const SideFrame& frame, const std::vector<const TrailLevel*>& trails) {
    Canvas2D img{rgba, frame.width, frame.height};
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
    // A buffer too small for the frame is left untouched, as the code below indexes it by width
    // and height.
    if (rgba.size() < pixels * 4) return;
    const float ppm = frame.PixelsPerMetre();

    // Heat first, under the paths: a soft spot of about a metre per death.
    std::vector<float> heat(pixels, 0.0f);
    // At 40 pixels a metre sigma is 24 pixels and the reach about 72. There a single death has
    // faded to exp(-4.5), about 0.011, which is under the cut-off used below, so the square's edge
    // does not show.
    const float sigma = 0.6f * ppm;
    const int reach = static_cast<int>(std::ceil(3.0f * sigma));
    for (const TrailLevel* level : trails)
        for (const TrailTry& t : level->tries) {
            if (!t.death) continue;
            const Vec2 c = frame.Pixel(t.death->at);
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int x = static_cast<int>(c.x) + dx, y = static_cast<int>(c.y) + dy;
                    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
                    heat[static_cast<std::size_t>(y) * frame.width + x] +=
                        std::exp(-static_cast<float>(dx * dx + dy * dy) / (2.0f * sigma * sigma));
                }
        }
    // Two deaths on one spot are already hot: a lone one stays pale, a cluster red.
    const float top = std::max(2.0f, *std::max_element(heat.begin(), heat.end()));
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // A lone death peaks at heat 1 and so at t = 0.5; two on one spot reach 1. The floor
            // of 2 in top also avoids a division by zero when nobody died.
            const float t = std::min(1.0f, heat[static_cast<std::size_t>(y) * frame.width + x] / top);
            if (t < 0.02f) continue;
            const Vec3 c = glm::mix(Vec3(255, 230, 40), Vec3(220, 0, 0), t);
            // The power lifts the weaker spots: t = 0.5 gives a strength of about 0.49 where a
            // straight line would give 0.375.
            img.Blend(x, y, c, 0.75f * std::pow(t, 0.6f));
        }

    // Fainter the more tries there are, so the ways most taken stand out and the level shows through.
    std::size_t tries = 0;
    for (const TrailLevel* level : trails) tries += level->tries.size();
    // 5 tries would give 0.5 and are held at 0.3, 20 give 0.125, and from 32 on the floor of 0.08
    // keeps a path visible.
    const float alpha = std::clamp(2.5f / static_cast<float>(std::max<std::size_t>(tries, 1)), 0.08f, 0.3f);
    std::vector<int> mark(pixels, -1);
    // Runs on across levels and tries. If it started again, a later path would skip the pixels an
    // earlier one had marked with the same number.
    int id = 0;
    const float radius = std::max(1.2f, ppm * 0.04f);
    for (const TrailLevel* level : trails)
        for (const TrailTry& t : level->tries) {
            std::vector<Vec2> px;
            px.reserve(t.path.size());
            for (Vec2 p : t.path) px.push_back(frame.Pixel(p));
            const Vec3 c = t.death ? Vec3(240, 110, 0) : Vec3(20, 40, 170);
            DrawPath(img, mark, id++, px, radius, c, alpha);
        }
    // A pass of its own after the paths, so that no path is drawn over a dot.
    for (const TrailLevel* level : trails)
        for (const TrailTry& t : level->tries)
            if (t.death) DrawDot(img, frame.Pixel(t.death->at), std::max(3.0f, ppm * 0.1f), CauseColour(t.death->cause));
}

namespace {

bool ReadTrails(const std::string& dir, std::vector<TrailLevel>& out, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code is_directory does not throw; a missing folder ends in the message below.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = dir + ": not a folder";
        return false;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // 11 is the length of ".trail.json"; a file with nothing before that ending is passed
        // over.
        if (name.size() > 11 && name.substr(name.size() - 11) == ".trail.json") files.push_back(e.path());
    }
    // A folder lists its files in no fixed order. Sorting makes the file named in an error the
    // same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        std::string why;
        if (j.is_discarded() || !TrailLog::FromJson(j, out, why)) {
            error = f.string() + ": " + (why.empty() ? "not JSON" : why);
            return false;
        }
    }
    return true;
}

// The main camera over the whole level from the side, nothing of the interface drawn: the
// following and shaking camera parts and the gauge under it switched off, every canvas hidden.
void SideView(Scene& scene, Vec2 min, Vec2 max) {
    Camera* cam = Camera::main();
    if (!cam) return;
    GameObject& o = cam->gameObject();
    // The camera itself has to stay on. Parts already off are skipped, as this runs before each
    // settling frame.
    for (const auto& c : o.components())
        if (c.get() != cam && c->enabled()) c->SetEnabled(false);
    for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true))
        if (r->enabled()) r->SetEnabled(false);
    const Vec2 centre = (min + max) * 0.5f;
    o.transform().SetPositionAndRotation(Vec3(centre, -30.0f), QuatIdentity);
    // Half the height, because the size counts from the centre. The width follows from the
    // window's aspect, to which RunLevelPicture has fitted min.x and max.x.
    cam->orthographicSize = (max.y - min.y) * 0.5f;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 400.0f;
    for (const auto& root : scene.roots())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>(true))
            if (canvas->enabled()) canvas->SetEnabled(false);
}

constexpr int SettleFrames = 45;  // enemies and hero stand, props come to rest
constexpr float PixelsPerMetre = 40.0f;
constexpr int MaxWidth = 1800, MaxHeight = 900;

}  // namespace

int RunLevelPicture(const Options& given) {
    std::vector<TrailLevel> all;
    std::string error;
    if (!ReadTrails(given.levelPicture, all, error)) {
        std::fprintf(stderr, "hangblade: --level-picture: %s\n", error.c_str());
        return 2;
    }
    std::vector<const TrailLevel*> trails;
    for (const TrailLevel& t : all)
        if (t.number == given.startLevel) trails.push_back(&t);
    if (trails.empty()) {
        std::fprintf(stderr, "hangblade: --level-picture: no trail of level %d in %s\n", given.startLevel,
                     given.levelPicture.c_str());
        return 2;
    }
    // The level's bounds over every run, widened to every path (a blade's length over the hips).
    Vec2 min = trails[0]->boundsMin, max = trails[0]->boundsMax;
    for (const TrailLevel* t : trails) {
        min = glm::min(min, t->boundsMin);
        max = glm::max(max, t->boundsMax);
        for (const TrailTry& tr : t->tries)
            for (Vec2 p : tr.path) {
                min = glm::min(min, p - Vec2(1.0f));
                max = glm::max(max, p + Vec2(1.0f, 2.5f));
            }
    }
    const Vec2 size = max - min;
    // The smallest of the three wins: a level of 100 by 10 metres gets min(40, 18, 90) = 18 and
    // becomes 1800 by 180 pixels.
    const float ppm = std::min({PixelsPerMetre, MaxWidth / size.x, MaxHeight / size.y});
    Options options = given;
    options.windowWidth = options.screenWidth = std::max(64, static_cast<int>(std::lround(size.x * ppm)));
    options.windowHeight = options.screenHeight = std::max(64, static_cast<int>(std::lround(size.y * ppm)));
    // The rectangle the camera shows: the pixels' aspect round the same centre and height.
    const float halfWidth = size.y * 0.5f * static_cast<float>(options.windowWidth) / static_cast<float>(options.windowHeight);
    const Vec2 centre = (min + max) * 0.5f;
    // Rounding and the 64-pixel minimum can change the aspect. A level 1 metre wide and 50 high
    // gets 18 pixels a metre and a window of 64 by 900, so the half width becomes 25 * 64 / 900,
    // about 1.78. With the old width the paths would be stretched sideways against the picture.
    min.x = centre.x - halfWidth;
    max.x = centre.x + halfWidth;

    // Must come before Open, since SDL reads the variable when its video starts. The 0 keeps a
    // driver the user has already set.
    if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlPlatform platform;
    if (!platform.Open(PlatformOptions(options, true), error)) {
        std::fprintf(stderr, "hangblade: --level-picture: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    {
        Session session(options, platform);
        RenderSystem render(platform.renderer());
        Scene& scene = session.game().scene();
        scene.AddSystem(&render);
        if (!session.Start()) return 2;
        for (int i = 0; i < SettleFrames; ++i) {
            // Set again before each step, so that a canvas or camera part that came on during the
            // last one is off for the next.
            SideView(scene, min, max);
            // A step that returns false ends the settling early; the picture is then read from
            // what has been drawn so far.
            if (!session.Step()) break;
        }
        // The size starts at 0 and is taken from ReadPixels, so the painting follows the frame
        // really read and not the size asked for.
        SideFrame frame{min, max, 0, 0};
        std::vector<uint8_t> rgba;
        if (!platform.renderer().ReadPixels(frame.width, frame.height, rgba)) {
            std::fprintf(stderr, "hangblade: --level-picture: the renderer has no frame to read\n");
            code = 1;
        } else {
            DrawTrails(rgba, frame, trails);
            if (!WritePng(options.screenshot, frame.width, frame.height, rgba, error)) {
                std::fprintf(stderr, "hangblade: --level-picture: %s\n", error.c_str());
                code = 1;
            }
        }
        session.End();
        scene.RemoveSystem(&render);
    }
    return code;
}

}  // namespace hb::app
