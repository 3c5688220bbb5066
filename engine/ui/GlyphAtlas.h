#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace hb {

// Glyphs rasterised through SDL2_ttf at the exact pixel size they are drawn at, packed into one
// coverage atlas and kept there: a label that does not change costs no rasterising and no upload.
// Outlined glyphs are the same coverage grown by the outline width, so fill and outline line up
// exactly. When the atlas is full it starts over (the next frame re-rasterises what it shows).
// Each font file is opened once and set to the size asked for (opening a face costs more than a
// frame's budget). A drawn frame rasterises at most FrameBudget glyph pixels through TryGet, so
// a new label costs a few frames, not one long one.
class GlyphAtlas {
public:
    struct Glyph {
        bool ink = false;     // false for spaces and glyphs the font lacks
        Vec4 uv{0.0f};        // u0, v0 (top left), u1, v1
        int width = 0, height = 0;
        int left = 0;         // from the pen to the bitmap's left edge, pixels
        int top = 0;          // from the line's top (ascent) down to the bitmap's top edge
        float advance = 0.0f;
    };
    struct Metrics {
        int ascent = 0, descent = 0, lineSkip = 0, capHeight = 0;
    };

    static GlyphAtlas& Shared();
    static constexpr int Size = 2048;
    static constexpr int MaxPixelSize = 400;
    static constexpr const char* FallbackFile = "DejaVuSans-Bold.ttf";

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // A font file at a pixel size: an id for the calls below, or -1 when the file cannot be
    // opened (reported once per file). A file missing from the system is drawn with FallbackFile.
    int OpenFont(const std::string& file, int pixelSize);
    const Metrics& metrics(int font) const { return fonts_[font].metrics; }
    const Glyph& Get(int font, uint32_t codepoint, int outlinePixels);
    // As Get, but null when the glyph is not in the atlas and this frame's budget is spent (only
    // while budgeted: the render system's frames; a picture drawn once waits for nothing).
    const Glyph* TryGet(int font, uint32_t codepoint, int outlinePixels);
    void SetBudgeted(bool on) { budgeted_ = on; }
    // What TryGet rasterises a frame at most, in estimated nanoseconds of this machine (from the
    // glyph's pixels and outline); the glyph that crosses it is still made, so any glyph gets made.
    static constexpr int64_t FrameBudget = 400000;
    // Outlines this wide and wider come from FreeType's stroker, narrower ones from dilating the
    // coverage (exact, but its cost grows with the square of the width).
    static constexpr int StrokeFrom = 4;
    int Kerning(int font, uint32_t previous, uint32_t codepoint);
    // The pen's advance for a glyph, without rasterising it (measuring before choosing a size).
    float Advance(int font, uint32_t codepoint);

    UiAtlasView view() const { return {Size, Size, &pixels_, version_, &rowVersions_}; }
    // Glyphs rasterised since start (tests check that unchanged text costs none).
    uint64_t rasterisedCount() const { return rasterised_; }
    // Once a drawn frame: a font size no label has asked for in UnusedFrames frames is closed
    // and its glyphs forgotten (it opens again when asked for), so memory stays flat however
    // many sizes a run goes through.
    void EndFrame();
    static constexpr uint64_t UnusedFrames = 600;
    int openFontCount() const;

    // A font file name as a path: as given if it exists, else looked up in the system's fonts.
    static std::string ResolveFontFile(const std::string& file);

private:
    struct Face {
        std::string file;  // as asked for
        TTF_Font* font = nullptr;
        int pixelSize = 0;  // the size it is set to now
    };
    struct FontEntry {
        std::string file;
        int pixelSize = 0;
        TTF_Font* font = nullptr;  // the file's face (shared by its sizes); null when closed
        Metrics metrics;
        uint64_t lastUse = 0;  // frame
        bool closed = false;   // closed for want of use (not broken: it opens again)
        int face = -1;         // in faces_
    };
    bool Load(FontEntry& entry);
    TTF_Font* Sized(const FontEntry& entry);  // the entry's face set to its size
    TTF_Font* OpenFace(const std::string& file, int pixelSize, int& index);
    void Close(int font);
    bool Place(int w, int h, int& x, int& y);
    void StartOver();
    Glyph Rasterise(const FontEntry& f, uint32_t codepoint, int outline);

    std::vector<Face> faces_;
    std::vector<FontEntry> fonts_;
    // Looked up for every glyph of every label every frame: hashed on keys packed into 64 bits
    // (font 16, outline 8 or previous code point 21, code point 21).
    static uint64_t Key(int font, uint32_t a, uint32_t codepoint) {
        return (static_cast<uint64_t>(font) << 48) | (static_cast<uint64_t>(a & 0x1FFFFFu) << 24) | (codepoint & 0xFFFFFFu);
    }
    static int FontOf(uint64_t key) { return static_cast<int>(key >> 48); }
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> advances_;
    std::unordered_map<uint64_t, int> kerning_;
    std::map<std::string, bool> reportedMissing_;
    std::vector<uint8_t> pixels_;
    std::vector<uint64_t> rowVersions_;  // the version each row last changed at
    uint64_t version_ = 1;
    uint64_t rasterised_ = 0;
    uint64_t frame_ = 0;
    int64_t spent_ = 0;  // estimated ns rasterised by TryGet this frame
    bool budgeted_ = false;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// The next code point of UTF-8 text at `i` (advanced past it); U+FFFD for a broken sequence.
uint32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace hb
