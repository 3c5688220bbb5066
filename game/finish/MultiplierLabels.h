#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class Text;
}

namespace hb::game {

class FinishMultiplier;

// On a row of multiplier blocks: seen from behind in the final flight the far blocks crowd
// together and their labels would overlap ("x4x5x10"). Each frame, nearest first, labels show
// up to the first one that would overlap a nearer one on screen; the rest fade back in as the
// blocks come apart. Real time, so the slow motion does not stretch the fade.
class MultiplierLabels : public Component {
public:
    const char* TypeName() const override { return "MultiplierLabels"; }

    float fadePerSecond = 6.0f;
    float margin = 4.0f;  // screen pixels kept clear around each label

    // Whether the label of this block is meant to show (its fade may still be under way).
    bool Shown(const FinishMultiplier& block) const;

    void OnEnable() override;
    void OnCamerasPlaced() override;

private:
    struct Label {
        Ref<FinishMultiplier> block;
        Ref<Text> text;
        float baseAlpha = 1.0f;
        bool shown = true;
    };
    struct ScreenBox {
        Vec2 min{0.0f}, max{0.0f};
        float depth = 0.0f;
        bool Overlaps(const ScreenBox& o, float margin) const {
            return min.x - margin < o.max.x && o.min.x - margin < max.x && min.y - margin < o.max.y && o.min.y - margin < max.y;
        }
    };
    struct Seen {
        Label* label;
        ScreenBox box;
        bool inView;
    };
    std::vector<Label> labels_;
    // Each frame's working lists, kept for their room: a steady frame allocates nothing.
    std::vector<Seen> seen_;
    std::vector<ScreenBox> taken_;
    bool placed_ = false;
};

}  // namespace hb::game
