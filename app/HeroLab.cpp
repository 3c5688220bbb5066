// One file for the whole lab, past 400 lines on purpose: every figure is a short scene on the same
// stage, read top to bottom in the order the lab prints them.
#include "app/HeroLab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "labs/HeroStage.h"
#include "labs/ShippedJoystick.h"
#include "app/Options.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRig.h"
#include "game/player/Player.h"
#include "game/player/Sticker.h"
#include "game/player/SwordController.h"
#include "game/shared/LayerNumbers.h"

namespace hb::app {
using labs::HeroStage;

namespace {

constexpr float Dt = 0.02f;

// The blade's lean from upright in degrees, positive towards -x (counter-clockwise seen along +z).
float SignedLean(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

AssetDatabase* labAssets = nullptr;

// Every run starts from a fresh program state on the same data.
int ResetStatics(int groundLayer) {
    Statics::ResetAll();
    labAssets->MakeCurrent();
    Log::SetEnabled(false);  // the lab's stick sits in no canvas
    return groundLayer;
}

struct Fresh {
    explicit Fresh(int groundLayer = layers::Ground) : stage(ResetStatics(groundLayer)) {}
    HeroStage stage;
};

float restLowest = 0.45f;  // the lowest limb origin (a knee) of a standing hero

// Presses straight up and lifts the hero until his feet are about `height` above the ground.
void LiftTo(HeroStage& s, float height) {
    s.Press({0.0f, 1.0f});
    for (int i = 0; i < 400 && s.LowestLimb() - restLowest < height; ++i) s.Step();
    s.Hold({0.0f, 0.0f});
}

struct Response {
    float carried = -1, hilt = -1;  // seconds; -1: not within a second
};

// From a standing start: the step at which the sword first moves at 90 % of the commanded speed,
// at the point it is carried by (its centre of mass) and at the hilt. While the blade leans into
// the flight the hilt trails the carried point, so it gets there later.
Response SecondsTo90(Vec2 input) {
    Fresh f;
    HeroStage& s = f.stage;
    s.Step(50);
    const float wanted = 0.9f * glm::length(s.sword->VelocityFor(input));
    Vec3 lastHilt = s.swordObject->transform().position();
    Vec3 lastCarried = s.swordBody->worldCenterOfMass();
    s.Press(input);
    Response r;
    for (int i = 1; i <= 50 && (r.carried < 0 || r.hilt < 0); ++i) {
        s.Step();
        const Vec3 hilt = s.swordObject->transform().position();
        const Vec3 carried = s.swordBody->worldCenterOfMass();
        if (r.hilt < 0 && glm::length(hilt - lastHilt) / Dt >= wanted) r.hilt = i * Dt;
        if (r.carried < 0 && glm::length(carried - lastCarried) / Dt >= wanted) r.carried = i * Dt;
        lastHilt = hilt;
        lastCarried = carried;
    }
    return r;
}

struct Drags {
    float worstGrip = 0;
    std::string worstDirection;
};

Drags DragEveryWay() {
    Fresh f;
    HeroStage& s = f.stage;
    s.Step(50);
    s.Press({0.6f, 0.8f});
    s.Step(45);
    s.Hold({0, 0});
    s.Step(50);
    Drags d;
    const char* names[] = {"right", "up-right", "up", "up-left", "left", "down-left", "down", "down-right"};
    // Each drag starts from a settled hang; the way back and the settling are not measured.
    for (int k = 0; k < 8; ++k) {
        const float a = k * 3.14159265f / 4.0f;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 legs[] = {dir, Vec2(0.0f), -dir, Vec2(0.0f)};
        const int steps[] = {18, 40, 18, 40};
        for (int leg = 0; leg < 4; ++leg) {
            s.Hold(legs[leg]);
            for (int i = 0; i < steps[leg]; ++i) {
                s.Step();
                if (leg == 0 && s.HandToHilt() > d.worstGrip) {
                    d.worstGrip = s.HandToHilt();
                    d.worstDirection = names[k];
                }
            }
        }
    }
    return d;
}

// Drags the hero at full speed into the 0.3 m wall and down onto the 0.3 m slab; how far past the
// far side any limb got (0 = none did).
struct Tunnel {
    float wall = 0.0f, slab = 0.0f, sword = 0.0f;
};

Tunnel WorstTunnel() {
    Tunnel t;
    float worst = 0.0f;
    {
        Fresh f;
        HeroStage& s = f.stage;
        s.Step(50);
        LiftTo(s, 0.3f);
        s.Hold({-1.0f, 0.0f});
        for (int i = 0; i < 150; ++i) {
            s.Step();
            for (const char* n : humanoid::LimbNames) worst = std::max(worst, -5.3f - s.Limb(n)->transform().position().x);
        }
    }
    t.wall = worst;
    worst = 0.0f;
    // The sword itself, its sticker off so it cannot stick: carried full left into the same wall
    // at three heights, its hilt must stay on the near side (its tip may just touch the face).
    for (float lift : {0.3f, 1.0f, 2.0f}) {
        Fresh f;
        HeroStage& s = f.stage;
        s.sticker->SetEnabled(false);
        s.Step(50);
        LiftTo(s, lift);
        s.Hold({-1.0f, 0.0f});
        for (int i = 0; i < 150; ++i) {
            s.Step();
            t.sword = std::max(t.sword, -5.0f - s.swordObject->transform().position().x);
        }
    }
    {
        // The slab spans x 20..24, y 1.7..2.0. The hero is carried over it and left to settle
        // there; a limb counts only if it starts above the slab and ends under it within its span
        // (one that swung past the edge and stands on the ground below is not through it).
        constexpr float Left = 20.0f, Right = 24.0f, Underside = 1.7f, Margin = 0.1f;
        Fresh f;
        HeroStage& s = f.stage;
        s.Step(50);
        LiftTo(s, 3.0f);
        s.Hold({1.0f, 0.0f});
        for (int i = 0; i < 300 && s.swordObject->transform().position().x < 21.0f; ++i) s.Step();
        s.Hold({0.0f, 0.0f});
        s.Step(100);
        std::vector<bool> above;
        for (const char* n : humanoid::LimbNames) {
            const Vec3 p = s.Limb(n)->transform().position();
            above.push_back(p.x > Left && p.x < Right && p.y > Underside);
        }
        s.Hold({0.0f, -1.0f});
        for (int i = 0; i < 100; ++i) {
            s.Step();
            for (std::size_t k = 0; k < above.size(); ++k) {
                const Vec3 p = s.Limb(humanoid::LimbNames[k])->transform().position();
                if (above[k] && p.x > Left + Margin && p.x < Right - Margin) worst = std::max(worst, Underside - Margin - p.y);
            }
        }
    }
    t.slab = worst;
    return t;
}

struct Landing {
    int layer = layers::Ground;
    float height = 0, speed = 0;
    float standSeconds = -1, drift = 0, hipsError = 0;
    bool stood() const { return standSeconds >= 0 && standSeconds <= 2.0f; }
};

Landing Drop(int layer, float height, float speed, float restHeight) {
    Landing l;
    l.layer = layer;
    l.height = height;
    l.speed = speed;
    Fresh f(layer);
    HeroStage& s = f.stage;
    // The sweep is about getting up: a blade lying on a wall's top would stick into it (and a
    // stuck sword keeps the body down), which is the game's rule but not what is measured here.
    s.sticker->SetEnabled(false);
    s.Step(50);
    LiftTo(s, height);
    s.Step(25);
    if (speed > 0.0f) {
        s.Hold({speed / (1.3f * s.sword->moveSpeed), 0.0f});
        s.Step(25);
    }
    s.Release();
    int touched = -1;
    for (int i = 0; i < 250; ++i) {
        s.Step();
        // The first ground contact after the release makes the body get up (the timer restarts).
        if (touched < 0 && game::Player::resurrectTimer < 10.0f) touched = i;
        if (touched < 0) continue;
        const Vec3 hips = s.HipsPosition();
        if (std::abs(hips.y - restHeight) < 0.05f && glm::length(s.hips->velocity()) < 0.2f && s.hips->transform().up().y > 0.97f) {
            l.standSeconds = (i - touched) * Dt;
            break;
        }
    }
    if (l.standSeconds < 0) return l;
    const Vec3 start = s.HipsPosition();
    for (int i = 0; i < 300; ++i) {
        s.Step();
        l.drift = std::max(l.drift, std::abs(s.HipsPosition().x - start.x));
    }
    l.hipsError = std::abs(s.HipsPosition().y - restHeight);
    return l;
}

struct Tilt {
    float leanSeconds = -1, maxLean = 0, backSeconds = -1;
};

// Full deflection to the right, pressed from a standing start or from a settled hang; then the
// stick back at rest, still held.
Tilt TiltRight(bool fromHang) {
    Tilt t;
    Fresh f;
    HeroStage& s = f.stage;
    s.Step(50);
    if (fromHang) {
        LiftTo(s, 2.0f);
        s.Step(50);
    } else {
        s.Press({0.0f, 0.0f});
    }
    s.Hold({1.0f, 0.0f});
    for (int i = 1; i <= 50; ++i) {
        s.Step();
        const float lean = -SignedLean(s.BladeAngle());
        t.maxLean = std::max(t.maxLean, lean);
        if (t.leanSeconds < 0 && lean > 45.0f) t.leanSeconds = i * Dt;
    }
    s.Hold({0.0f, 0.0f});
    for (int i = 1; i <= 150; ++i) {
        s.Step();
        if (std::abs(SignedLean(s.BladeAngle())) < 10.0f) {
            bool stays = true;
            for (int k = 0; k < 10 && stays; ++k) {
                s.Step();
                stays = std::abs(SignedLean(s.BladeAngle())) < 10.0f;
            }
            if (stays) {
                t.backSeconds = i * Dt;
                break;
            }
            i += 10;
        }
    }
    return t;
}

struct Stick {
    bool stuck = false;
    float angle = 0, worstMotionMm = 0, grip = 0;
};

// Full deflection left into the wall at mid height; then two seconds hanging from the stuck sword.
Stick StickIntoWall() {
    Stick r;
    Fresh f;
    HeroStage& s = f.stage;
    s.Step(50);
    LiftTo(s, 0.3f);
    s.Hold({-1.0f, 0.0f});
    for (int i = 0; i < 150 && !s.sword->collided; ++i) s.Step();
    r.stuck = s.sword->collided;
    if (!r.stuck) return r;
    r.angle = s.BladeAngle();
    Vec3 last = s.swordObject->transform().position();
    for (int i = 0; i < 100; ++i) {
        s.Step();
        const Vec3 now = s.swordObject->transform().position();
        r.worstMotionMm = std::max(r.worstMotionMm, glm::length(now - last) * 1000.0f);
        r.grip = std::max(r.grip, s.HandToHilt());
        last = now;
    }
    return r;
}

struct Throw {
    Vec2 input{0.0f};
    float carried = 0, landed = 0;  // metres along x from where he stood
};

// A first-time player's short swing: a drag held 0.7 s, then let go. Where does the hero end up?
// The drag goes through the shipped joystick's ring, so this follows its data.
Throw ShortDrag(const labs::ShippedJoystick& joystick, Vec2 dragPixels, float screenWidth) {
    Fresh f;
    HeroStage& s = f.stage;
    s.Step(50);
    Throw t;
    t.input = joystick.InputFor(dragPixels, screenWidth);
    const float start = s.HipsPosition().x;
    s.Press(t.input);
    s.Step(35);
    t.carried = s.HipsPosition().x - start;
    s.Release();
    s.Step(200);
    t.landed = s.HipsPosition().x - start;
    return t;
}

}  // namespace

int RunHeroLab(const Options& options) {
    const std::filesystem::path data = FindDataFolder(options.dataDir);
    AssetDatabase assets;
    if (!assets.Load(data)) {
        std::fputs(Describe(assets.errors()).c_str(), stderr);
        return 2;
    }
    labAssets = &assets;
    Log::SetEnabled(false);  // the lab's stick sits in no canvas
    {
        Fresh probe;
        if (!probe.stage.ok()) {
            std::fprintf(stderr, "hero lab: the data has no hero rig or lab room\n");
            return 2;
        }
    }

    // The rest height is where a fresh hero stands after his first three seconds.
    float rest = 0.0f;
    {
        Fresh f;
        f.stage.Step(150);
        rest = f.stage.HipsPosition().y;
        restLowest = f.stage.LowestLimb();
    }
    std::printf("rest hips height: %.3f m\n", rest);

    const Response up = SecondsTo90({0, 1}), side = SecondsTo90({1, 0});
    std::printf("response (press to 90%% of the commanded speed, goal <= 0.15 s): up %.2f s, sideways %.2f s "
                "(at the hilt: %.2f s / %.2f s)\n",
                up.carried, side.carried, up.hilt, side.hilt);

    const Drags drags = DragEveryWay();
    std::printf("grip (hand to hilt while dragging at moveSpeed in 8 directions, goal < 0.05 m): %.3f m (worst %s)\n",
                drags.worstGrip, drags.worstDirection.c_str());
    const Tunnel tunnel = WorstTunnel();
    std::printf("tunnelling (deepest limb past the far side of a 0.3 m wall / slab, goal 0): %.3f m / %.3f m\n", tunnel.wall,
                tunnel.slab);
    std::printf("sword into the wall, not sticking (hilt past the wall's face, goal 0): %.3f m\n", std::max(tunnel.sword, 0.0f));

    int stood = 0, count = 0;
    float worstDrift = 0, worstHips = 0, slowest = 0;
    for (int layer : {7, 14, 16})
        for (float height : {1.0f, 2.5f, 4.0f})
            for (float speed : {0.0f, 2.5f, 5.0f}) {
                const Landing l = Drop(layer, height, speed, rest);
                ++count;
                if (l.stood()) {
                    ++stood;
                    worstDrift = std::max(worstDrift, l.drift);
                    worstHips = std::max(worstHips, l.hipsError);
                    slowest = std::max(slowest, l.standSeconds);
                }
                std::printf("  drop layer %d height %.1f m sideways %.1f m/s: stood after %.2f s, drift %.3f m, hips off %.3f m\n",
                            l.layer, l.height, l.speed, l.standSeconds, l.drift, l.hipsError);
            }
    std::printf("landing (stood within 2 s, goal >= 19 of 20+): %d of %d; slowest %.2f s\n", stood, count, slowest);
    std::printf("standing drift over 6 s (goal < 0.2 m): %.3f m; hips off rest height (goal < 0.03 m): %.3f m\n",
                worstDrift, worstHips);

    for (bool fromHang : {false, true}) {
        const Tilt tilt = TiltRight(fromHang);
        std::printf("tilt from %s (full sideways: past 45 deg into the flight, goal <= 0.5 s): %.2f s (most %.0f deg); "
                    "back within 10 deg (goal <= 2 s): %.2f s\n",
                    fromHang ? "a hang" : "a press while standing", tilt.leanSeconds, tilt.maxLean, tilt.backSeconds);
    }

    const labs::ShippedJoystick joystick = labs::ShippedJoystick::Load();
    if (joystick.found) {
        std::printf("short drag (70 px held 0.7 s, then let go; ring radius %.0f, dead zone %.2f; goal: landed < 3 m):\n",
                    joystick.radius.x, joystick.deadZone);
        for (float width : {450.0f, 562.0f, 1125.0f})
            for (Vec2 drag : {Vec2(70.0f, 0.0f), Vec2(49.5f, 49.5f)}) {
                const Throw t = ShortDrag(joystick, drag, width);
                std::printf("  %4.0f px wide screen, %-8s input %.2f: carried %.2f m, landed %.2f m from where he stood\n", width,
                            drag.y > 0.0f ? "up-right" : "right", glm::length(t.input), t.carried, t.landed);
            }
    }

    const Stick stick = StickIntoWall();
    std::printf("sticking (full left into the wall): %s at %.0f deg; sword motion while stuck (goal < 1 mm a step): %.3f mm; grip %.3f m\n",
                stick.stuck ? "stuck" : "did not stick", stick.angle, stick.worstMotionMm, stick.grip);
    std::fflush(stdout);
    return 0;
}

}  // namespace hb::app
