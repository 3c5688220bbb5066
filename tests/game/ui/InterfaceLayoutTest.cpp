#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/InterfaceWorld.h"

using namespace hb;

namespace {

// Every drawn rectangle of `o`'s subtree that leaves the screen, as "path: corners".
void CollectOutside(const GameObject& o, const std::string& path, Vec2 screen, std::string& out) {
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (rt && o.GetComponent<Graphic>()) {
        const auto c = rt->GetWorldCorners();
        const float slack = 0.5f;
        if (c[0].x < -slack || c[0].y < -slack || c[2].x > screen.x + slack || c[2].y > screen.y + slack)
            out += path + " [" + std::to_string(c[0].x) + "," + std::to_string(c[0].y) + " .. " + std::to_string(c[2].x) +
                   "," + std::to_string(c[2].y) + "]\n";
    }
    for (const auto& child : o.children()) CollectOutside(*child, path + "/" + child->name, screen, out);
}

}  // namespace

// From 9:16 to 9:21 every image and label of every screen, the HUD, the settings panel and the
// joystick lies wholly on screen (touch areas are the same rectangles), at the reference size too.
TEST(InterfaceLayout, EveryScreenFitsPortraitWindowsFromNineBySixteenToNineByTwentyOne) {
    test::InterfaceWorld w;
    ASSERT_NE(w.root, nullptr);
    for (const Vec2 screen : {Vec2(540, 960), Vec2(1125, 2436), Vec2(540, 1260), Vec2(1080, 2520)}) {
        Screen::SetSize(screen);
        std::string outside;
        CollectOutside(*w.root, w.root->name, screen, outside);
        EXPECT_EQ(outside, "") << screen.x << " x " << screen.y;
    }
}
