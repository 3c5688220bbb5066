#pragma once
#include <string>
#include <vector>

#include "engine/core/EventTrace.h"
#include "game/player/CollisionDetection.h"
#include "support/EnemyWorld.h"

namespace hb::test {

// The game's data on a ground, with a stand-in for a hero limb (a kinematic box carrying
// CollisionDetection) and a journal of every bus raise with the game time it came at.
class FinishWorld : public EnemyWorld {
protected:
    struct Raise {
        std::string event;
        double time;
    };
    static std::vector<Raise>& journal() {
        static std::vector<Raise> j;
        return j;
    }

    void SetUp() override {
        EnemyWorld::SetUp();
        journal().clear();
        EventTrace::SetWriter([](const char* name, const std::string&) { journal().push_back({name, Time::time}); });
    }
    void TearDown() override { EventTrace::SetWriter(nullptr); }

    GameObject* HeroLimb(Vec3 at, const std::string& name = "Limb") {
        GameObject* o = Box(name, at, {0.3f, 0.3f, 0.3f});
        o->GetComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<game::CollisionDetection>();
        return o;
    }
    GameObject* Place(const char* templateId, Vec3 at) {
        const Template* t = assets.Find<Template>(templateId);
        EXPECT_TRUE(t) << templateId;
        return t ? Instantiate(*t, at, QuatIdentity, level) : nullptr;
    }
    // Moves a body along +x by `speed` m/s of game time, one fixed step a frame, up to `toX`.
    void Sweep(GameObject* o, float toX, float speed = 7.0f) {
        while (o->transform().position().x < toX) {
            o->transform().SetPosition(o->transform().position() + Vec3(speed * Time::fixedDeltaTime, 0, 0));
            Step();
        }
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const Raise& r : journal()) names.push_back(r.event);
        return names;
    }
    double TimeOf(const std::string& event, int nth = 0) const {
        for (const Raise& r : journal())
            if (r.event == event && nth-- == 0) return r.time;
        return -1.0;
    }
};

}  // namespace hb::test
