#include <gtest/gtest.h>

#include "engine/ui/GlyphAtlas.h"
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
