#include "game/shared/Look.h"

#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace hb::game {

HB_STRUCT(LookPaint, [](auto& f) {
    f.Field("material", &LookPaint::material);
    f.Field("color", &LookPaint::color);
});
HB_ASSET(Look, "Look", [](auto& f) {
    f.Field("skyTopColor", &Look::skyTopColor);
    f.Field("skyBottomColor", &Look::skyBottomColor);
    f.Field("sunColor", &Look::sunColor);
    f.Field("scenery", &Look::scenery);
    f.Field("music", &Look::music);
    f.Field("palette", &Look::palette);
});

// The copies are made at first use: when this look is read, the materials it copies may not be.
const Material* Look::Paint(const Material* base) const {
    if (painted_.empty())
        for (const LookPaint& p : palette) {
            if (!p.material) continue;
            auto copy = std::make_unique<Material>(*p.material);
            copy->color = p.color;
            copy->assetId = assetId + ":" + p.material->assetId;
            painted_.emplace_back(p.material, std::move(copy));
        }
    for (const auto& [from, to] : painted_)
        if (from == base) return to.get();
    return base;
}

// Every look sets the whole scene, so a level never keeps a part of the one before it: a look
// without scenery or music would leave the last level's standing or playing.
void Look::OnLoaded(FieldReader& reader) {
    {
        FieldReader::Scope field(reader, "scenery");
        if (!scenery && !reader.HasErrorHere()) reader.Error("a look needs its scenery (a template of far shapes)");
    }
    {
        FieldReader::Scope field(reader, "music");
        if (!music && !reader.HasErrorHere()) reader.Error("a look needs its music loop");
    }
    FieldReader::Scope field(reader, "palette");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        FieldReader::Scope entry(reader, i);
        const Material* m = palette[i].material;
        if (!m) {
            if (!reader.HasErrorHere()) reader.Error("a palette entry must name the material it repaints");
            continue;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (palette[j].material == m) {
                reader.Error("'" + m->assetId + "' is repainted twice in this look (entries " + std::to_string(j) + " and " +
                             std::to_string(i) + ")");
                break;
            }
    }
}

}  // namespace hb::game
