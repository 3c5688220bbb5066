/*
 * Decides whether a trigger contact makes the weapon stick, and carries it out. OnTriggerEnter
 * filters the contact by game state, then by what was hit and the blade's angle. Both kinds of
 * stick set flags on the SwordController and make the weapon body kinematic; its StartFlying
 * clears them again. A wall or ceiling also ends the carry and starts a short wait, while a cube
 * takes the weapon along as its child.
 */
#include "game/player/Sticker.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundManager.h"
#include "game/player/FlyingCube.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/SwordController.h"
#include "game/shared/PlayerAnimations.h"

namespace hb::game {

HB_COMPONENT(Sticker, "Sticker", [](auto& f) {
    f.Field("angle1", &Sticker::angle1);
    f.Field("angle2", &Sticker::angle2);
    f.Field("angle3", &Sticker::angle3);
    f.Field("angle4", &Sticker::angle4);
    f.Field("angle5", &Sticker::angle5);
    f.Field("angle6", &Sticker::angle6);
    f.Field("parentRb", &Sticker::parentRb);
    f.Field("wallsLayer", &Sticker::wallsLayer);
    f.Field("ceilingLayer", &Sticker::ceilingLayer);
    f.Field("player", &Sticker::player);
    f.Field("swordController", &Sticker::swordController);
    f.Field("playerAnimator", &Sticker::playerAnimator);
});

namespace {
constexpr float PressGuardSeconds = 0.2f;  // a fresh press cannot stick at once
constexpr double HangSeconds = 0.5;

// No SoundManager counts as sound off.
bool SoundOn() { return SoundManager::Instance && SoundManager::Instance->soundOn; }

void PlayStickSound(const SwordController& sword) {
    if (!SoundOn()) return;
    if (AudioSource* a = sword.audioSource.Get()) a->Play();
}
}  // namespace

int Sticker::LayerOf(uint32_t mask) {
    // Counts the shifts until the mask is empty: 16384 (1 << 14) gives 14. The -1 for an empty
    // mask keeps an unset field from being taken for layer 0.
    if (mask == 0) return -1;
    int layer = 0;
    while (mask >>= 1) ++layer;
    return layer;
}

// The weapon turns about z only, so its rotation is the angle about z; read from the rotated up
// axis, 0 with the blade up, growing counter-clockwise as seen along +z.
float Sticker::BladeAngle() const {
    const Rigidbody* body = parentRb.Get();
    // The 0 returned here lies inside the default ceiling window and outside both wall windows.
    if (!body) return 0.0f;
    const Vec3 up = body->transform().rotation() * Vec3(0.0f, 1.0f, 0.0f);
    // Turned 90 degrees counter-clockwise, up is (-1, 0) and atan2(1, 0) gives 90; a clockwise
    // quarter turn gives -90, which becomes 270 below.
    float degrees = std::atan2(-up.x, up.y) * 57.29577951308232f;
    // Read to a thousandth of a degree: a blade set at a window's bound is at it, not a hair past.
    degrees = std::round(degrees * 1000.0f) / 1000.0f;
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

void Sticker::OnTriggerEnter(Collider& other) {
    SwordController* sword = swordController.Get();
    const Player* body = player.Get();
    // A weapon already stuck ignores further contacts until collided is cleared.
    if (!sword || (body && body->isDead) || sword->collided) return;
    // StartFlying sets timer: after a press at 10.0 s, contacts before 10.2 s are ignored.
    if (Time::time - sword->timer < PressGuardSeconds) return;
    if (Player::finished) return;
    const float a = BladeAngle();
    GameObject& object = other.gameObject();
    // A cube is found on the collider's object or the body it belongs to.
    FlyingCube* cube = object.GetComponentInParent<FlyingCube>();
    // Tested before the layers, so a cube sticks at any angle even if its object is on the wall
    // layer.
    if (cube) {
        StickToTheCube(cube->gameObject());
        cube->Play();
        return;
    }
    if (object.layer == LayerOf(wallsLayer)) {
        // Bounds are exclusive: with the defaults 90 and 270 stick, 45 does not.
        if ((angle3 < a && a < angle4) || (angle5 < a && a < angle6)) StickToTheWall();
        return;
    }
    if (object.layer == LayerOf(ceilingLayer)) {
        // The window wraps through 0, so either side is enough: 350 and 10 stick, 180 does not.
        if (a > angle1 || a < angle2) StickToTheWall();
    }
}

void Sticker::StickToTheWall() {
    SwordController* sword = swordController.Get();
    if (!sword) return;
    sword->collided = true;
    if (Rigidbody* rb = parentRb.Get()) rb->isKinematic = true;
    PlayStickSound(*sword);
    if (PlayerAnimator* a = playerAnimator.Get())
        a->Trigger(Random::Range(0, 2) == 0 ? PlayerAnimations::Hanging1 : PlayerAnimations::Hanging2);
    // Leaves isKinematic alone, so the weapon stays fixed while tracking stops and the hero can
    // collide again.
    sword->StopFlying();
    StartTask(WaitForPlayer());
}

Task Sticker::WaitForPlayer() {
    co_await WaitRealSeconds(HangSeconds);
    Unstuck();
}

void Sticker::Unstuck() {
    SwordController* sword = swordController.Get();
    // StopFlying cleared active, so this goes through only if it was set again during the wait.
    if (sword && sword->active) sword->StartFlying();
}

void Sticker::StickToTheCube(GameObject& cube) {
    SwordController* sword = swordController.Get();
    if (!sword) return;
    sword->collided = true;
    // Makes a later StopFlying soften the puppet to spring 1 and damper 2 instead of 100 and 5.
    sword->collidedWithCube = true;
    PlayStickSound(*sword);
    if (Rigidbody* rb = parentRb.Get()) {
        rb->isKinematic = true;
        // As the cube's child the weapon moves with it, until ReturnToRig puts it back under its
        // home parent.
        rb->gameObject().SetParent(&cube, true);
    }
}

}  // namespace hb::game
