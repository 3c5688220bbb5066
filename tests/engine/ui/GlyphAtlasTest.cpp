#include <gtest/gtest.h>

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
