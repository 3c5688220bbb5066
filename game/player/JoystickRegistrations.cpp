// The joystick classes data files can name, with their editable fields.
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/MyJoystick.h"
#include "game/player/UICloser.h"
#include "game/player/VariableJoystick.h"

namespace hb::game {

HB_ENUM(AxisOptions, "Both", "Horizontal", "Vertical");
// The names follow the order of the enumerators' values, Fixed 0, Floating 1, Dynamic 2. No values
// are given here, so keep both lists in step.
HB_ENUM(JoystickType, "Fixed", "Floating", "Dynamic");

// baseRect and canvas are left out because OnFirstFrame looks them up, and cam and input because
// drags overwrite them.
HB_COMPONENT(Joystick, "Joystick", [](auto& f) {
    f.Field("handleRange", &Joystick::handleRange);
    f.Field("deadZone", &Joystick::deadZone);
    f.Field("axisOptions", &Joystick::axisOptions);
    f.Field("snapX", &Joystick::snapX);
    f.Field("snapY", &Joystick::snapY);
    f.Field("background", &Joystick::background);
    f.Field("handle", &Joystick::handle);
});

HB_COMPONENT(VariableJoystick, "VariableJoystick", [](auto& f) {
    // Takes in the Joystick fields, so just the two additions are listed below.
    f.template Base<Joystick>();
    f.Field("moveThreshold", &VariableJoystick::moveThreshold);
    f.Field("joystickType", &VariableJoystick::joystickType);
});

// MyJoystick does not derive from Joystick, so it has to list the shared settings itself.
HB_COMPONENT(MyJoystick, "MyJoystick", [](auto& f) {
    f.Field("handleRange", &MyJoystick::handleRange);
    f.Field("deadZone", &MyJoystick::deadZone);
    f.Field("background", &MyJoystick::background);
    f.Field("handle", &MyJoystick::handle);
    f.Field("axisOptions", &MyJoystick::axisOptions);
    f.Field("snapX", &MyJoystick::snapX);
    f.Field("snapY", &MyJoystick::snapY);
    // These two must come from data, since MyJoystick::OnCreate does not search for them.
    f.Field("baseRect", &MyJoystick::baseRect);
    f.Field("canvas", &MyJoystick::canvas);
    f.Field("center", &MyJoystick::center);
});

HB_COMPONENT(UICloser, "UICloser");

}  // namespace hb::game
