#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Material;
class Text;
}  // namespace hb

namespace hb::game {

// Half-fades a label every time its object is enabled.
class NoThanksButtonFade : public Component {
public:
    const char* TypeName() const override { return "NoThanksButtonFade"; }

    const Material* color = nullptr;  // read by nothing
    Ref<Text> label;

    void OnEnable() override;
};

}  // namespace hb::game
