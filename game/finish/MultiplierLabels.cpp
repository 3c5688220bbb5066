/*
 * Keeps the labels of a row of multiplier blocks from crowding each other on screen. Enabling the
 * row gathers the child blocks whose label carries a Text and remembers each text's alpha as its
 * full value. Each camera pass then projects the labels to screen boxes, sorts them by depth,
 * decides which are shown and moves their alphas towards that decision. The decision is kept per
 * label, so it can be queried while the fade is still running.
 */
#include "game/finish/MultiplierLabels.h"

#include <algorithm>
#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/finish/FinishMultiplier.h"

namespace hb::game {

HB_COMPONENT(MultiplierLabels, "MultiplierLabels", [](auto& f) {
    f.Field("fadePerSecond", &MultiplierLabels::fadePerSecond, Above(0.0f));
    f.Field("margin", &MultiplierLabels::margin, AtLeast(0.0f));
});

void MultiplierLabels::OnEnable() {
    labels_.clear();
    placed_ = false;
    for (FinishMultiplier* block : gameObject().GetComponentsInChildren<FinishMultiplier>(true)) {
        Component* canvas = block->lettersMesh.Get();
        Text* text = canvas ? canvas->gameObject().GetComponent<Text>() : nullptr;
        if (text) labels_.push_back({Ref<FinishMultiplier>(block), Ref<Text>(text), text->alpha(), true});
    }
}

bool MultiplierLabels::Shown(const FinishMultiplier& block) const {
    for (const Label& l : labels_)
        if (l.block.Get() == &block) return l.shown;
    return false;
}

void MultiplierLabels::OnCamerasPlaced() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    std::vector<Seen>& seen = seen_;
    seen.clear();
    for (Label& l : labels_) {
        Text* text = l.text.Get();
        FinishMultiplier* block = l.block.Get();
        // BreakMultiplier disables the block's label component, which is how a broken block is
        // recognised here.
        if (!text || !block || !block->lettersMesh || !block->lettersMesh->enabled()) {
            l.shown = false;  // broken: its label is gone and takes no room
            continue;
        }
        const RectTransform* rect = text->rectTransform();
        if (!rect) continue;
        ScreenBox box;
        bool inView = true;
        bool first = true;
        for (const Vec3& corner : rect->GetWorldCorners()) {
            const Vec3 s = camera->WorldToScreenPoint(corner);
            // A corner at or behind the camera plane has no usable screen position, so one such
            // corner puts the whole label out of view.
            inView = inView && s.z > 0.0f;
            const Vec2 p(s.x, s.y);
            box.min = first ? p : glm::min(box.min, p);
            box.max = first ? p : glm::max(box.max, p);
            box.depth = first ? s.z : std::min(box.depth, s.z);
            first = false;
        }
        seen.push_back({&l, box, inView});
    }
    // Nearest first, equal depths in row order: an insertion sort (a handful of labels), which
    // unlike std::stable_sort needs no buffer.
    for (std::size_t i = 1; i < seen.size(); ++i)
        for (std::size_t j = i; j > 0 && seen[j].box.depth < seen[j - 1].box.depth; --j) std::swap(seen[j], seen[j - 1]);
    // Past the first label that would overlap, none shows: the row reads in order, never x3 x5.
    std::vector<ScreenBox>& taken = taken_;
    taken.clear();
    bool blocked = false;
    for (Seen& s : seen) {
        bool clear = !blocked && s.inView;
        // With a margin of 4, a box ending at x = 100 collides with one starting at 103 (99 < 100)
        // but not with one starting at 104, provided they also meet vertically.
        for (const ScreenBox& t : taken) clear = clear && !s.box.Overlaps(t, margin);
        s.label->shown = clear;
        if (clear) taken.push_back(s.box);
        else if (s.inView) blocked = true;
    }
    // The first frame places them at once; after that they fade.
    const float step = placed_ ? fadePerSecond * Time::unscaledDeltaTime : 1.0f;
    placed_ = true;
    // The texts need no null check: only labels whose text was found earlier in this pass are in
    // the list.
    for (const Seen& s : seen) {
        Text* text = s.label->text.Get();
        const float want = s.label->shown ? s.label->baseAlpha : 0.0f;
        const float a = text->alpha();
        // At 6 per second a 1/60 s frame moves alpha by a tenth of its full value; min and max
        // stop it from overshooting.
        text->SetAlpha(a < want ? std::min(want, a + step * s.label->baseAlpha) : std::max(want, a - step * s.label->baseAlpha));
    }
}

}  // namespace hb::game
