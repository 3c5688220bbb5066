/*
 * Turns a label into glyph quads. Append measures the lines, shrinks the whole label if the widest
 * does not fit, then places the glyphs line by line, rims before fills. Glyphs come from the
 * shared atlas, which may not have one ready; the unfinished quads are then dropped and the size
 * last completed, kept in the label's drawnRaster, is tried instead. LineWidth and the placing
 * loop must advance the pen alike, because alignment relies on the measured width.
 */
#include "engine/ui/TextMesher.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"

namespace hb {

namespace {

const std::string DefaultFontFile = "DejaVuSans-Bold.ttf";

// Calls fn(line) for each line of `text`, without copying it.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    // A trailing newline yields a last empty line: "a\n" gives "a" and "", so it counts as two
    // lines.
    for (;;) {
        const std::size_t end = text.find('\n');
        fn(text.substr(0, end));
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

float LineWidth(GlyphAtlas& atlas, int font, std::string_view line) {
    float w = 0.0f;
    uint32_t prev = 0;
    for (std::size_t i = 0; i < line.size();) {
        // NextCodepoint moves i forward, which is why the loop has no increment.
        const uint32_t cp = NextCodepoint(line, i);
        w += static_cast<float>(atlas.Kerning(font, prev, cp)) + atlas.Advance(font, cp);
        prev = cp;
    }
    return w;
}

// Both rely on the enum being declared row by row: MiddleRight is 5, so column 5 % 3 = 2 and row 5
// / 3 = 1.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

int TextMesher::RasterSize(int pixels) {
    if (pixels <= ExactUpTo) return pixels;
    const double step = std::log(1.1);
    // Rounds to the nearest power of 1.1 above ExactUpTo: 30 pixels is about 2.34 steps over 24,
    // so k = 2 and the result is 29.
    const double k = std::round(std::log(static_cast<double>(pixels) / ExactUpTo) / step);
    return std::max(ExactUpTo, static_cast<int>(std::lround(ExactUpTo * std::exp(k * step))));
}

void TextMesher::Append(const Text& text, const Box& rect, float scale, float alpha, const Vec4& clip,
                        std::vector<UiQuad>& out, bool sizeSteps) {
    if (text.text.empty() || alpha <= 0.0f) return;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const Font* font = text.font;
    const std::string& file = font ? font->file : DefaultFontFile;
    int pixels = static_cast<int>(std::lround(text.fontSize * scale));
    if (pixels < 2) return;
    int lineCount = 0;
    ForEachLine(text.text, [&](std::string_view) { ++lineCount; });

    const float outlineScreen = font && font->outlineWidth > 0.0f ? font->outlineWidth * scale : 0.0f;
    const auto outlineAt = [&](float k) {
        // Divided by k because the glyphs are scaled by k when drawn: 3 screen pixels at k = 1.5
        // need 2 raster pixels. At least 1, so that a thin outline does not round away.
        return outlineScreen > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineScreen / k))) : 0;
    };
    // Glyphs come at `raster` pixels and are drawn `k` times that size (1 without sizeSteps).
    int raster = sizeSteps ? RasterSize(pixels) : pixels;
    {
        const float k = static_cast<float>(pixels) / static_cast<float>(raster);
        const int id = atlas.OpenFont(file, raster);
        if (id < 0) return;
        // Leaves space for the outline on both sides; the floor of 1 keeps the shrink factor
        // positive in a very narrow box.
        const float room = std::max(1.0f, rect.max.x - rect.min.x - 2.0f * static_cast<float>(outlineAt(k)) * k);
        float widest = 0.0f;
        ForEachLine(text.text, [&](std::string_view l) { widest = std::max(widest, LineWidth(atlas, id, l) * k); });
        if (widest > room) {
            // Rounded down so the text shrinks far enough: 40 pixels with room 150 and widest 200
            // becomes 30.
            pixels = std::max(2, static_cast<int>(std::floor(static_cast<float>(pixels) * room / widest)));
            // RasterSize can round up, as from 28 to 29; the smaller of the two is taken.
            raster = sizeSteps ? std::min(RasterSize(pixels), pixels) : pixels;  // never wider than it fits
        }
    }

    const Vec4 fill(text.color.r, text.color.g, text.color.b, text.color.a * alpha);
    const Vec4 rim = font ? Vec4(font->outlineColor.r, font->outlineColor.g, font->outlineColor.b, font->outlineColor.a * fill.w)
                          : Vec4(0.0f);
    // The label's quads from glyphs of `from` pixels; false (and nothing added) while one of them
    // waits for a later frame's rasterising.
    const auto emit = [&](int from) {
        const float k = static_cast<float>(pixels) / static_cast<float>(from);
        const int outline = outlineAt(k);
        const int id = atlas.OpenFont(file, from);
        // A font that does not open counts as complete, so no other size is tried.
        if (id < 0) return true;
        const std::size_t first = out.size();
        const float outlinePx = static_cast<float>(outline) * k;
        const GlyphAtlas::Metrics m = atlas.metrics(id);
        const float cap = static_cast<float>(m.capHeight) * k;
        const float skip = static_cast<float>(m.lineSkip) * k;
        // From the top of the first line's capitals to the last baseline.
        const float block = cap + skip * static_cast<float>(lineCount - 1);
        float baseline = 0.0f;  // of the first line
        switch (Row(text.alignment)) {
            case 0: baseline = rect.max.y - outlinePx - cap; break;
            // In a box 0..100 with cap 20, skip 30 and two lines, block is 50 and the baselines
            // are 55 and 25, so the block fills 25..75.
            case 1: baseline = 0.5f * (rect.min.y + rect.max.y) + 0.5f * block - cap; break;
            default: baseline = rect.min.y + outlinePx - static_cast<float>(m.descent) * k + skip * static_cast<float>(lineCount - 1); break;
        }
        bool complete = true;
        // Without an outline the rim pass is skipped.
        for (int pass = outline > 0 ? 0 : 1; pass < 2 && complete; ++pass) {
            const int grow = pass == 0 ? outline : 0;
            const Vec4& color = pass == 0 ? rim : fill;
            float lineBase = baseline;
            ForEachLine(text.text, [&](std::string_view line) {
                if (!complete) return;
                const float w = LineWidth(atlas, id, line) * k;
                const int col = Column(text.alignment);
                float pen = col == 0 ? rect.min.x + outlinePx
                          : col == 1 ? 0.5f * (rect.min.x + rect.max.x - w)
                                     : rect.max.x - outlinePx - w;
                // Only the start of the line is rounded; later advances may be fractional when k
                // is not 1.
                pen = std::round(pen);
                const float top = std::round(lineBase) + static_cast<float>(m.ascent) * k;
                uint32_t prev = 0;
                for (std::size_t i = 0; i < line.size();) {
                    const uint32_t cp = NextCodepoint(line, i);
                    pen += static_cast<float>(atlas.Kerning(id, prev, cp)) * k;
                    prev = cp;
                    const GlyphAtlas::Glyph* g = atlas.TryGet(id, cp, grow);
                    if (!g) {
                        complete = false;
                        // This leaves the current line only; the check at the top of the lambda
                        // skips the remaining ones.
                        return;
                    }
                    // A glyph without ink adds no quad but still advances the pen below.
                    if (g->ink) {
                        const float x0 = pen + static_cast<float>(g->left) * k;
                        const float y1 = top - static_cast<float>(g->top) * k;
                        const Vec2 half(0.5f * static_cast<float>(g->width) * k, 0.5f * static_cast<float>(g->height) * k);
                        UiQuad q;
                        // UiQuad wants centre and half extents; y grows upwards, so the centre is
                        // half a height below the top edge.
                        q.rect = Vec4(x0 + half.x, y1 - half.y, half.x, half.y);
                        q.uv = g->uv;
                        q.color = color;
                        q.shape = Vec4(static_cast<float>(UiShape::Glyph), 0.0f, 0.0f, 0.0f);
                        q.clip = clip;
                        out.push_back(q);
                    }
                    pen += atlas.Advance(id, cp) * k;
                }
                lineBase -= skip;
            });
        }
        // Cuts back to where this call began, keeping the quads other labels added before.
        if (!complete) out.resize(first);
        return complete;
    };
    if (emit(raster)) {
        text.drawnRaster = raster;
        return;
    }
    // Until the new size is made, the size drawn last, scaled; a label never drawn waits.
    if (text.drawnRaster > 0 && text.drawnRaster != raster) emit(text.drawnRaster);
}

}  // namespace hb
