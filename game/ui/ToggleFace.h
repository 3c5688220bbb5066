#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
class Image;
class Text;
}  // namespace hb

namespace hb::game {

// What a settings toggle shows besides its tint, so on and off read without comparing two
// greys: a word in a pill ("ON" on green, "OFF" on grey) and a slash over its icon while off.
class ToggleFace : public Component {
public:
    const char* TypeName() const override { return "ToggleFace"; }

    Ref<Text> word;
    Ref<Image> pill;
    Ref<GameObject> offMark;
    std::string onWord = "ON";
    std::string offWord = "OFF";
    Color onColor{0.235f, 0.812f, 0.306f, 1.0f};
    Color offColor{0.2f, 0.21f, 0.27f, 1.0f};

    void Show(bool on);
    bool shown() const { return shown_; }

private:
    bool shown_ = true;
};

}  // namespace hb::game
