#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/finish/FinishMultiplier.h"
#include "game/finish/MultiplierLabels.h"
#include "support/FinishWorld.h"

using namespace hb;
using game::FinishMultiplier;

namespace {

struct MultiplierLabelsTest : test::FinishWorld {
    void SetUp() override {
        FinishWorld::SetUp();
        Screen::SetSize({562.0f, 1218.0f});
        cameraObject = scene.CreateObject("Camera");
        cameraObject->AddComponent<Camera>();
        row = Place("templates/props/multiplier_row", {0, 0, 0});
        ASSERT_TRUE(row);
        labels = row->GetComponent<game::MultiplierLabels>();
        ASSERT_TRUE(labels);
        blocks = row->GetComponentsInChildren<FinishMultiplier>();
        ASSERT_EQ(blocks.size(), 5u);
    }
    // The camera as the game's camera rig places it: `offset` from the hips, looking at a point
    // (1.5, 2, 0) beyond them.
    void View(Vec3 hips, Vec3 offset) {
        const Vec3 eye = hips + offset;
        cameraObject->transform().SetPosition(eye);
        cameraObject->transform().SetRotation(glm::quatLookAtLH(glm::normalize(hips + Vec3(1.5f, 2.0f, 0.0f) - eye), Vec3(0, 1, 0)));
        Step(40);
    }
    struct Box {
        Vec2 min, max;
    };
    Box OnScreen(const FinishMultiplier& b) const {
        Box box{Vec2(1e9f), Vec2(-1e9f)};
        for (const Vec3& c : b.lettersMesh->gameObject().GetComponent<RectTransform>()->GetWorldCorners()) {
            const Vec3 s = Camera::main()->WorldToScreenPoint(c);
            box.min = glm::min(box.min, Vec2(s));
            box.max = glm::max(box.max, Vec2(s));
        }
        return box;
    }
    float Alpha(const FinishMultiplier& b) const { return b.lettersMesh->gameObject().GetComponent<Text>()->alpha(); }
    // The labels drawn now, nearest first; none of them may overlap another on screen.
    std::vector<int> Drawn() const {
        std::vector<int> shown;
        std::vector<Box> boxes;
        for (const FinishMultiplier* b : blocks) {
            if (!b->lettersMesh->enabled() || Alpha(*b) < 0.01f) continue;
            EXPECT_NEAR(Alpha(*b), 1.0f, 0.01f) << "x" << b->multiplierX << " half faded after 40 frames";
            const Box me = OnScreen(*b);
            for (const Box& o : boxes)
                EXPECT_FALSE(me.min.x < o.max.x && o.min.x < me.max.x && me.min.y < o.max.y && o.min.y < me.max.y)
                    << "x" << b->multiplierX << " overlaps a nearer label";
            boxes.push_back(me);
            shown.push_back(b->multiplierX);
        }
        return shown;
    }

    GameObject* cameraObject = nullptr;
    GameObject* row = nullptr;
    game::MultiplierLabels* labels = nullptr;
    std::vector<FinishMultiplier*> blocks;
};

// Seen from behind in the final flight the far blocks crowd together: the labels show in order,
// as far as they keep apart, and none overlaps another. From the side every label shows.
TEST_F(MultiplierLabelsTest, LabelsShowInOrderAsFarAsTheyKeepApartOnScreen) {
    View({-1, 3, 0}, {-14, 1.5f, -7});  // the flight view, the hero just past the door
    const std::vector<int> flight = Drawn();
    ASSERT_FALSE(flight.empty());
    EXPECT_LT(flight.size(), blocks.size()) << "all five apart in the flight view: nothing was tested";
    for (std::size_t i = 0; i < flight.size(); ++i) EXPECT_EQ(flight[i], blocks[i]->multiplierX) << "in order from the nearest";

    View({14, 1, 0}, {-3, 1.5f, -10});  // the play view, the hero among the blocks
    EXPECT_EQ(Drawn().size(), blocks.size());
}

// A broken block's label is gone and takes no room: the next one shows in its place.
TEST_F(MultiplierLabelsTest, ABrokenBlockMakesRoomForTheNext) {
    View({-1, 3, 0}, {-14, 1.5f, -7});
    const std::size_t before = Drawn().size();
    blocks[0]->BreakMultiplier();
    Step(40);
    const std::vector<int> after = Drawn();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), blocks[1]->multiplierX);
    EXPECT_GE(after.size(), before - 1);
    EXPECT_FALSE(labels->Shown(*blocks[0]));
}

}  // namespace
