#include "game/finish/FinishMultiplier.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/finish/FinishContacts.h"
#include "game/player/CollisionDetection.h"
#include "game/player/SwordController.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"
#include "game/shared/Pieces.h"

namespace hb::game {

HB_COMPONENT(FinishMultiplier, "FinishMultiplier", [](auto& f) {
    f.Field("multiplierX", &FinishMultiplier::multiplierX);
    f.Field("collider", &FinishMultiplier::collider);
    f.Field("rbs", &FinishMultiplier::rbs);
    f.Field("meshes", &FinishMultiplier::meshes);
    f.Field("colliders", &FinishMultiplier::colliders);
    f.Field("originalMesh", &FinishMultiplier::originalMesh);
    f.Field("lettersMesh", &FinishMultiplier::lettersMesh);
    f.Field("audioSource", &FinishMultiplier::audioSource);
});

// A label left empty reads the block's own value, so a block's number is written once.
void FinishMultiplier::OnCreate() {
    if (Component* label = lettersMesh.Get())
        if (Text* text = label->gameObject().GetComponent<Text>(); text && text->text.empty())
            text->text = "x" + std::to_string(multiplierX);
}

void FinishMultiplier::OnContact(const Contact& contact) {
    if (contact.OtherCarries<CollisionDetection>() || contact.OtherCarries<SwordController>()) BreakMultiplier();
}

// Every piece is shown, the last one included: its body and volume go live with the others, and
// an invisible piece tumbling through the flight would knock the hero for no visible reason.
void FinishMultiplier::BreakMultiplier() {
    GameValues::finishMultiplier = multiplierX;
    if (Collider* c = collider.Get()) c->SetEnabled(false);
    ReleasePieces(rbs, colliders);
    for (const Ref<MeshRenderer>& mesh : meshes)
        if (MeshRenderer* r = mesh.Get()) r->SetEnabled(true);
    if (MeshRenderer* r = originalMesh.Get()) r->SetEnabled(false);
    if (Component* label = lettersMesh.Get()) label->SetEnabled(false);
    Sound();
}

void FinishMultiplier::Sound() { PlayIfSoundOn(audioSource); }

}  // namespace hb::game
