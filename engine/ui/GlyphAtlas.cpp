#include "engine/ui/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace hb {

namespace {

// Empty pixels kept to the right of and below each glyph, so that neighbours in the atlas never
// touch.
constexpr int Padding = 1;

bool TtfReady() {
    // Evaluated once: a library that is already running is used as it is, and a failed start is
    // remembered, not tried again.
    static const bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

// Coverage grown by r pixels with a soft rim: the outline drawn under the glyph.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& src, int w, int h, int r) {
    const int ow = w + 2 * r, oh = h + 2 * r;
    std::vector<uint8_t> out(static_cast<std::size_t>(ow) * oh, 0);
    std::vector<std::pair<Vec2, float>> kernel;
    for (int dy = -r - 1; dy <= r + 1; ++dy)
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
            const float weight = std::clamp(static_cast<float>(r) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0.0f) kernel.push_back({Vec2(dx, dy), weight});
        }
    const auto at = [&](int x, int y) -> uint8_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : src[static_cast<std::size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t c = src[static_cast<std::size_t>(y) * w + x];
            if (!c) continue;
            // A pixel whose four neighbours are at least as dark adds nothing but itself (below):
            // towards any other point one neighbour is nearer, so weighs at least as much (and
            // from r >= 2 it covers the pixel fully). Most of a bold glyph is such pixels.
            if (r >= 2 && at(x - 1, y) >= c && at(x + 1, y) >= c && at(x, y - 1) >= c && at(x, y + 1) >= c) continue;
            for (const auto& [d, weight] : kernel) {
                const int tx = x + r + static_cast<int>(d.x), ty = y + r + static_cast<int>(d.y);
                if (tx < 0 || ty < 0 || tx >= ow || ty >= oh) continue;
                uint8_t& o = out[static_cast<std::size_t>(ty) * ow + tx];
                o = std::max<uint8_t>(o, static_cast<uint8_t>(static_cast<float>(c) * weight));
            }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t& o = out[static_cast<std::size_t>(y + r) * ow + x + r];
            o = std::max(o, src[static_cast<std::size_t>(y) * w + x]);
        }
    return out;
}

// A rendered glyph's coverage (its alpha) cropped to the ink: w = 0 for a blank glyph; false
// without a surface. Frees the surface.
bool Coverage(SDL_Surface* s, std::vector<uint8_t>& ink, int& x0, int& y0, int& w, int& h) {
    if (!s) return false;
    std::vector<uint8_t> alpha(static_cast<std::size_t>(s->w) * s->h, 0);
    SDL_LockSurface(s);
    x0 = s->w;
    y0 = s->h;
    int x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 px = 0;
            std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
            const uint8_t a = static_cast<uint8_t>((px & s->format->Amask) >> s->format->Ashift);
            alpha[static_cast<std::size_t>(y) * s->w + x] = a;
            if (a) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    SDL_UnlockSurface(s);
    const int surfaceWidth = s->w;
    SDL_FreeSurface(s);
    w = h = 0;
    if (x1 < 0) return true;
    w = x1 - x0 + 1;
    h = y1 - y0 + 1;
    ink.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&ink[static_cast<std::size_t>(y) * w], &alpha[static_cast<std::size_t>(y + y0) * surfaceWidth + x0], w);
    return true;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(Size) * Size, 0), rowVersions_(Size, 1) {}

GlyphAtlas::~GlyphAtlas() {
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
}

std::string GlyphAtlas::ResolveFontFile(const std::string& file) {
    namespace fs = std::filesystem;
    // The error_code overloads keep a missing or unreadable directory from throwing.
    std::error_code ec;
    if (fs::exists(file, ec)) return file;
    // From here on the bare file name is matched, whatever directory the caller gave.
    const fs::path name = fs::path(file).filename();
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/league-spartan",
                            "/usr/local/share/fonts"}) {
        const fs::path p = fs::path(dir) / name;
        if (fs::exists(p, ec)) return p.string();
    }
    // Anywhere else among the system's fonts.
    for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().filename() == name) return it->path().string();
    return {};
}

int GlyphAtlas::OpenFont(const std::string& file, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        FontEntry& f = fonts_[i];
        if (f.file != file || f.pixelSize != pixelSize) continue;
        if (f.closed && !Load(f)) return -1;
        f.lastUse = frame_;
        return f.font ? static_cast<int>(i) : -1;
    }
    FontEntry entry{file, pixelSize, nullptr, {}, frame_, false};
    const bool loaded = Load(entry);
    fonts_.push_back(entry);
    return loaded ? static_cast<int>(fonts_.size() - 1) : -1;
}

TTF_Font* GlyphAtlas::OpenFace(const std::string& file, int pixelSize, int& index) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].file == file) {
            index = static_cast<int>(i);
            return faces_[i].font;
        }
    const std::string& asked = file;
    std::string path = ResolveFontFile(asked);
    if (path.empty() && asked != FallbackFile) {
        // A missing display face must not leave titles blank: draw them in the body face's bold.
        path = ResolveFontFile(FallbackFile);
        if (!path.empty() && !reportedMissing_[asked]) {
            reportedMissing_[asked] = true;
            Log::Report(LogLevel::Error, "font '" + asked + "' is not among the system's fonts; its labels use " +
                                             FallbackFile + " instead");
        }
    }
    TTF_Font* font = TtfReady() && !path.empty() ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!font && !reportedMissing_[asked + "!"]) {
        reportedMissing_[asked + "!"] = true;
        Log::Report(LogLevel::Error, "font '" + asked + "' cannot be opened" +
                                         (path.empty() ? std::string(" (not found among the system's fonts)")
                                                       : std::string(": ") + TTF_GetError()) +
                                         "; its labels are not drawn");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A face that cannot be opened is remembered too, so it is not looked for again every frame.
    faces_.push_back({asked, font, pixelSize});
    index = static_cast<int>(faces_.size() - 1);
    return font;
}

TTF_Font* GlyphAtlas::Sized(const FontEntry& entry) {
    Face& face = faces_[static_cast<std::size_t>(entry.face)];
    if (face.pixelSize != entry.pixelSize) {
        TTF_SetFontSize(face.font, entry.pixelSize);
        face.pixelSize = entry.pixelSize;
    }
    return face.font;
}

bool GlyphAtlas::Load(FontEntry& entry) {
    entry.closed = false;
    entry.font = OpenFace(entry.file, entry.pixelSize, entry.face);
    if (!entry.font) return false;
    TTF_Font* font = Sized(entry);
    entry.metrics.ascent = TTF_FontAscent(font);
    entry.metrics.descent = TTF_FontDescent(font);
    entry.metrics.lineSkip = TTF_FontLineSkip(font);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    entry.metrics.capHeight = TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0
                                  ? maxy
                                  : entry.metrics.ascent * 7 / 10;
    return true;
}

void GlyphAtlas::Close(int font) {
    FontEntry& f = fonts_[static_cast<std::size_t>(font)];
    f.font = nullptr;  // the face stays open for the file's other sizes
    f.closed = true;
    // Its glyphs' atlas room is taken back when the atlas next starts over.
    std::erase_if(glyphs_, [font](const auto& g) { return FontOf(g.first) == font; });
    std::erase_if(advances_, [font](const auto& a) { return FontOf(a.first) == font; });
    std::erase_if(kerning_, [font](const auto& k) { return FontOf(k.first) == font; });
}

void GlyphAtlas::EndFrame() {
    ++frame_;
    spent_ = 0;
    if (frame_ % 60 != 0) return;
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].font && frame_ - fonts_[i].lastUse > UnusedFrames) Close(static_cast<int>(i));
}

int GlyphAtlas::openFontCount() const {
    return static_cast<int>(std::count_if(fonts_.begin(), fonts_.end(), [](const FontEntry& f) { return f.font != nullptr; }));
}

int GlyphAtlas::Kerning(int font, uint32_t previous, uint32_t codepoint) {
    if (font < 0 || !fonts_[font].font || !previous) return 0;
    // Cached: asked for every glyph of every label every frame, and the face may be at another size.
    const uint64_t key = Key(font, previous, codepoint);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    return kerning_[key] = TTF_GetFontKerningSizeGlyphs32(Sized(fonts_[font]), previous, codepoint);
}

float GlyphAtlas::Advance(int font, uint32_t codepoint) {
    if (font < 0 || !fonts_[font].font) return 0.0f;
    const uint64_t key = Key(font, 0, codepoint);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(Sized(fonts_[font]), codepoint, &minx, &maxx, &miny, &maxy, &adv);
    return advances_[key] = static_cast<float>(adv);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int font, uint32_t codepoint, int outlinePixels) {
    static const Glyph none;
    if (font < 0 || !fonts_[font].font) return none;
    const uint64_t key = Key(font, static_cast<uint32_t>(outlinePixels), codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g = Rasterise(fonts_[font], codepoint, outlinePixels);
    return glyphs_.emplace(key, g).first->second;
}

const GlyphAtlas::Glyph* GlyphAtlas::TryGet(int font, uint32_t codepoint, int outlinePixels) {
    static const Glyph none;
    if (font < 0 || !fonts_[font].font) return &none;
    const uint64_t key = Key(font, static_cast<uint32_t>(outlinePixels), codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (budgeted_ && spent_ >= FrameBudget) return nullptr;
    const Glyph& g = Get(font, codepoint, outlinePixels);
    // Measured: about 25 us a glyph whatever its size (the face's glyph load and the surface),
    // then a fill about 8 ns a pixel, a dilated outline 10 + 7 r, a stroke about 60 us more.
    // A space costs its load all the same.
    const int64_t area = g.ink ? static_cast<int64_t>(g.width) * g.height : 0;
    spent_ += 25000 + (outlinePixels <= 0          ? area * 8
                       : outlinePixels < StrokeFrom ? area * (10 + 7 * outlinePixels)
                                                    : area * 8 + 60000);
    return &g;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(const FontEntry& f, uint32_t codepoint, int outline) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_Font* font = Sized(f);
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &adv) != 0) return g;
    g.advance = static_cast<float>(adv);
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> ink;
    if (!Coverage(TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}), ink, x0, y0, w, h)) return g;
    ++rasterised_;
    if (w == 0) return g;  // a space
    // The surface starts at the pen, or at the ink when the glyph reaches left of the pen.
    g.left = std::min(0, minx) + x0;
    g.top = y0;
    if (outline > 0 && outline < StrokeFrom) {
        ink = Dilate(ink, w, h, outline);
        w += 2 * outline;
        h += 2 * outline;
        g.left -= outline;
        g.top -= outline;
    } else if (outline > 0) {
        // Wide outlines from FreeType's stroker: the dilation's cost grows with the square of
        // the width (1.4 ms for a 150 px title), the stroke's hardly at all (0.1 ms). Centred
        // on the fill's ink, so the two line up.
        TTF_SetFontOutline(font, outline);
        SDL_Surface* stroke = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
        TTF_SetFontOutline(font, 0);
        int sx = 0, sy = 0, sw = 0, sh = 0;
        std::vector<uint8_t> rim;
        if (Coverage(stroke, rim, sx, sy, sw, sh) && sw >= w && sh >= h) {
            const int ox = (sw - w) / 2, oy = (sh - h) / 2;
            g.left -= ox;
            g.top -= oy;
            // The stroke is a ring along the contour: filled with the glyph itself, so a fading
            // label shows no hole in its outline under the fill.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t& o = rim[static_cast<std::size_t>(y + oy) * sw + x + ox];
                    o = std::max(o, ink[static_cast<std::size_t>(y) * w + x]);
                }
            ink.swap(rim);
            w = sw;
            h = sh;
        }
    }
    int ax = 0, ay = 0;
    if (!Place(w, h, ax, ay)) {
        StartOver();
        if (!Place(w, h, ax, ay)) return g;  // larger than the whole atlas
    }
    ++version_;
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels_[static_cast<std::size_t>(ay + y) * Size + ax], &ink[static_cast<std::size_t>(y) * w], w);
        rowVersions_[static_cast<std::size_t>(ay + y)] = version_;
    }
    g.ink = true;
    g.width = w;
    g.height = h;
    const float inv = 1.0f / static_cast<float>(Size);
    g.uv = Vec4(ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv);
    return g;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph, padding included. At
// shelfX_ = 2040 a glyph 10 wide needs 2051 pixels, so it opens a new shelf below.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    // Tested first, so a glyph that can never fit leaves the shelves untouched.
    if (w + Padding > Size || h + Padding > Size) return false;
    if (shelfX_ + w + Padding > Size) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + Padding > Size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + Padding;
    shelfHeight_ = std::max(shelfHeight_, h + Padding);
    return true;
}

void GlyphAtlas::StartOver() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
    std::fill(rowVersions_.begin(), rowVersions_.end(), version_);
}

uint32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace hb
