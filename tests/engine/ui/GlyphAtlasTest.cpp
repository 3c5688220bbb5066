#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesher.h"
#include "support/LogCapture.h"

using namespace hb;

// A display face missing from the system keeps its labels readable in the fallback face and says
// so once; glyphs are rasterised once per font, size and outline, later requests come from the
// atlas.
TEST(GlyphAtlas, MissingFacesFallBackAndGlyphsAreRasterisedOnce) {
    test::LogCapture log;
    GlyphAtlas atlas;
    const int missing = atlas.OpenFont("NoSuchFace-Bold.otf", 40);
    ASSERT_GE(missing, 0);
    EXPECT_TRUE(log.Contains("font 'NoSuchFace-Bold.otf' is not among the system's fonts; its labels use DejaVuSans-Bold.ttf"));
    EXPECT_EQ(atlas.OpenFont("NoSuchFace-Bold.otf", 40), missing);
    EXPECT_EQ(log.lines().size(), 1u);

    const GlyphAtlas::Glyph a = atlas.Get(missing, 'A', 0);
    EXPECT_TRUE(a.ink);
    EXPECT_GT(a.height, 20);
    EXPECT_FALSE(atlas.Get(missing, ' ', 0).ink);
    const uint64_t rasterised = atlas.rasterisedCount();
    const uint64_t version = atlas.view().version;
    atlas.Get(missing, 'A', 0);
    EXPECT_EQ(atlas.rasterisedCount(), rasterised);
    EXPECT_EQ(atlas.view().version, version);
    // The outlined glyph is its own entry, grown by the outline on every side.
    const GlyphAtlas::Glyph outlined = atlas.Get(missing, 'A', 3);
    EXPECT_EQ(outlined.width, a.width + 6);
    EXPECT_GT(atlas.rasterisedCount(), rasterised);
}

// A label in the world changes pixel size as the camera moves. With size steps its glyphs come
// from a few rasterised sizes drawn scaled, so sweeping through every size from 30 to 120 pixels
// rasterises a handful of sizes, not ninety, and the label still covers its exact size.
TEST(GlyphAtlas, LabelsInTheWorldRasteriseAtAFewSizeSteps) {
    Text label;
    label.text = "HP";
    label.fontSize = 1.0f;
    const TextMesher::Box box{{0.0f, 0.0f}, {2000.0f, 400.0f}};
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const uint64_t before = atlas.rasterisedCount();
    float lastHeight = 0.0f;
    for (int pixels = 30; pixels <= 120; ++pixels) {
        std::vector<UiQuad> quads;
        TextMesher::Append(label, box, static_cast<float>(pixels), 1.0f, Vec4(-1e9f, -1e9f, 1e9f, 1e9f), quads, true);
        ASSERT_EQ(quads.size(), 2u) << pixels;
        const float height = quads[0].rect.w * 2.0f;  // the H's ink, about 0.73 of the size
        EXPECT_NEAR(height / static_cast<float>(pixels), 0.73f, 0.06f) << pixels;
        EXPECT_GE(height, lastHeight * 0.99f) << pixels;  // grows with the size (hinting differs by a hair per step)
        lastHeight = height;
    }
    EXPECT_LE(atlas.rasterisedCount() - before, 2u * 16u);  // two glyphs at each of at most 16 steps
    EXPECT_EQ(TextMesher::RasterSize(20), 20);              // small sizes stay exact
    EXPECT_EQ(TextMesher::RasterSize(TextMesher::RasterSize(77)), TextMesher::RasterSize(77));
}

// A size no label asked for in a while is closed and its glyphs forgotten; asked for again it
// opens and rasterises anew. The rows a new glyph lands on carry the new version: a renderer
// uploads only those.
TEST(GlyphAtlas, UnusedSizesCloseAndNewGlyphsMarkOnlyTheirRows) {
    GlyphAtlas atlas;
    const int big = atlas.OpenFont("DejaVuSans-Bold.ttf", 90);
    const int small = atlas.OpenFont("DejaVuSans-Bold.ttf", 20);
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    const uint64_t start = atlas.view().version;
    const GlyphAtlas::Glyph g = atlas.Get(big, 'W', 0);
    const auto& rows = *atlas.view().rowVersions;
    const int top = static_cast<int>(g.uv.y * GlyphAtlas::Size + 0.5f);
    EXPECT_GT(rows[static_cast<std::size_t>(top)], start);
    EXPECT_GT(rows[static_cast<std::size_t>(top + g.height - 1)], start);
    EXPECT_LE(rows[static_cast<std::size_t>(top + g.height + 1)], start);
    EXPECT_EQ(atlas.openFontCount(), 2);

    for (uint64_t f = 0; f <= GlyphAtlas::UnusedFrames + 60; ++f) {
        atlas.OpenFont("DejaVuSans-Bold.ttf", 20);  // the small size stays in use
        atlas.EndFrame();
    }
    EXPECT_EQ(atlas.openFontCount(), 1);
    const uint64_t rasterised = atlas.rasterisedCount();
    EXPECT_EQ(atlas.OpenFont("DejaVuSans-Bold.ttf", 90), big);
    EXPECT_TRUE(atlas.Get(big, 'W', 0).ink);
    EXPECT_EQ(atlas.rasterisedCount(), rasterised + 1);
    EXPECT_EQ(atlas.openFontCount(), 2);
}

namespace {

// A glyph's coverage as the atlas holds it.
std::vector<uint8_t> Pixels(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
    const UiAtlasView view = atlas.view();
    const int x0 = static_cast<int>(g.uv.x * GlyphAtlas::Size + 0.5f), y0 = static_cast<int>(g.uv.y * GlyphAtlas::Size + 0.5f);
    std::vector<uint8_t> out;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) out.push_back((*view.pixels)[static_cast<std::size_t>(y0 + y) * GlyphAtlas::Size + x0 + x]);
    return out;
}

}  // namespace

// The outline under a glyph is its fill grown by the outline's width with a soft rim: every
// pixel the darkest of the fill's pixels around it, weighed by distance. Narrow outlines are
// that dilation exactly (computed here the long way), wide ones FreeType's stroke, centred on
// the fill the same way.
TEST(GlyphAtlas, AnOutlineIsItsFillGrownByItsWidth) {
    GlyphAtlas atlas;
    const int font = atlas.OpenFont("DejaVuSans-Bold.ttf", 60);
    ASSERT_GE(font, 0);
    for (const uint32_t cp : {uint32_t('B'), uint32_t('g'), uint32_t('%')}) {
        const GlyphAtlas::Glyph fill = atlas.Get(font, cp, 0);
        const std::vector<uint8_t> src = Pixels(atlas, fill);
        for (int r = 1; r < GlyphAtlas::StrokeFrom; ++r) {
            const GlyphAtlas::Glyph outline = atlas.Get(font, cp, r);
            ASSERT_EQ(outline.width, fill.width + 2 * r);
            ASSERT_EQ(outline.height, fill.height + 2 * r);
            EXPECT_EQ(outline.left, fill.left - r);
            EXPECT_EQ(outline.top, fill.top - r);
            const std::vector<uint8_t> got = Pixels(atlas, outline);
            int wrong = 0;
            for (int y = 0; y < outline.height; ++y)
                for (int x = 0; x < outline.width; ++x) {
                    uint8_t want = 0;
                    for (int sy = 0; sy < fill.height; ++sy)
                        for (int sx = 0; sx < fill.width; ++sx) {
                            const int dx = x - r - sx, dy = y - r - sy;
                            const float d = std::sqrt(float(dx * dx + dy * dy));
                            const float weight = std::clamp(static_cast<float>(r) + 0.5f - d, 0.0f, 1.0f);
                            want = std::max(want, static_cast<uint8_t>(static_cast<float>(src[static_cast<std::size_t>(sy) * fill.width + sx]) * weight));
                        }
                    wrong += got[static_cast<std::size_t>(y) * outline.width + x] != want;
                }
            EXPECT_EQ(wrong, 0) << "glyph " << cp << ", outline " << r;
        }
        const int r = GlyphAtlas::StrokeFrom + 2;
        const GlyphAtlas::Glyph stroke = atlas.Get(font, cp, r);
        EXPECT_NEAR(stroke.width, fill.width + 2 * r, 2) << cp;
        EXPECT_NEAR(stroke.height, fill.height + 2 * r, 2) << cp;
        EXPECT_NEAR(stroke.left + 0.5f * stroke.width, fill.left + 0.5f * fill.width, 0.51f) << cp;
        EXPECT_NEAR(stroke.top + 0.5f * stroke.height, fill.top + 0.5f * fill.height, 0.51f) << cp;
        // No hole under the fill: where the fill is solid, so is the stroke.
        const std::vector<uint8_t> ring = Pixels(atlas, stroke);
        const int ox = fill.left - stroke.left, oy = fill.top - stroke.top;
        int holes = 0;
        for (int y = 0; y < fill.height; ++y)
            for (int x = 0; x < fill.width; ++x)
                holes += ring[static_cast<std::size_t>(y + oy) * stroke.width + x + ox] < src[static_cast<std::size_t>(y) * fill.width + x];
        EXPECT_EQ(holes, 0) << cp;
    }
}

// In the render system's frames a new label's glyphs are made a budget at a time: the label
// waits (whole, never a few letters of it) until they are all there. A label that changes size
// keeps showing, drawn from the size it had, until the new size's glyphs are made.
TEST(GlyphAtlas, ANewLabelIsMadeOverFramesAndAResizedOneKeepsShowing) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    struct Unbudget {
        ~Unbudget() { GlyphAtlas::Shared().SetBudgeted(false); }
    } unbudget;
    Text label;
    label.text = "THE QUICK BROWN FOX\nJUMPS OVER 1234567890";
    label.fontSize = 1.0f;
    const int letters = 35;  // with ink
    const TextMesher::Box box{{0.0f, 0.0f}, {4000.0f, 400.0f}};
    const Vec4 clip(-1e9f, -1e9f, 1e9f, 1e9f);
    const auto draw = [&](float pixels) {
        atlas.EndFrame();
        atlas.SetBudgeted(true);
        std::vector<UiQuad> quads;
        TextMesher::Append(label, box, pixels, 1.0f, clip, quads);
        atlas.SetBudgeted(false);
        return quads;
    };

    uint64_t before = atlas.rasterisedCount();
    std::vector<UiQuad> quads = draw(59.0f);
    EXPECT_TRUE(quads.empty());
    const uint64_t firstFrame = atlas.rasterisedCount() - before;
    EXPECT_GT(firstFrame, 0u);
    EXPECT_LT(firstFrame, 31u);  // its 31 glyphs (the space too) not all at once
    int frames = 1;
    while (quads.empty() && frames < 20) {
        quads = draw(59.0f);
        ++frames;
    }
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(letters));
    EXPECT_GE(frames, 2);
    const float height = quads[0].rect.w;

    // Larger: the old glyphs scaled up while the new ones are made, then the new ones.
    before = atlas.rasterisedCount();
    quads = draw(73.0f);
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(letters));
    EXPECT_NEAR(quads[0].rect.w / height, 73.0f / 59.0f, 0.02f);
    for (int f = 0; f < 20 && atlas.rasterisedCount() - before < 31u; ++f) {
        quads = draw(73.0f);
        ASSERT_EQ(quads.size(), static_cast<std::size_t>(letters)) << f;
    }
    EXPECT_EQ(atlas.rasterisedCount() - before, 31u);
    // Outside the render system's frames everything is made at once.
    label.fontSize = 2.0f;
    before = atlas.rasterisedCount();
    quads.clear();
    TextMesher::Append(label, box, 44.0f, 1.0f, clip, quads);
    EXPECT_EQ(quads.size(), static_cast<std::size_t>(letters));
}
