#pragma once

namespace hb {
struct Contact;
}

namespace hb::game {

// The weapon, a hero limb or an enemy limb: what breaks glass and rattles bricks.
bool IsHitter(const Contact& contact);

}  // namespace hb::game
