#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace hb {
class AudioClip;
class FieldReader;
class Material;
}  // namespace hb

namespace hb::game {

// One colour of a look's palette: every surface drawn with `material` wears `color` instead (its
// other properties stay; give glass its alpha).
struct LookPaint {
    const Material* material = nullptr;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

// The scenery of a run of levels (data/looks/*.json): the sky, the far backdrop, the palette of
// blocks and props and the music loop. A level names its look once (LevelLook on its root).
class Look : public Asset {
public:
    Color skyTopColor{0.45f, 0.68f, 0.95f, 1.0f};
    Color skyBottomColor{0.99f, 0.91f, 0.80f, 1.0f};
    Color sunColor{1.0f, 0.97f, 0.92f, 1.0f};
    const Template* scenery = nullptr;  // the far shapes behind the playfield
    const AudioClip* music = nullptr;
    std::vector<LookPaint> palette;

    // The material this look draws in place of `base`; `base` itself when the palette leaves it.
    const Material* Paint(const Material* base) const;

    void OnLoaded(FieldReader& reader);

private:
    mutable std::vector<std::pair<const Material*, std::unique_ptr<Material>>> painted_;
};

}  // namespace hb::game
