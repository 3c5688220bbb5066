/*
 * Builds small physics scenes in code and steps them by hand. The helpers create an object, give
 * it a collider and, for a positive mass, a rigid body; the scene's frames then drive the world
 * that the constructor registered with it. A ContactLog added to an object keeps what that object
 * was told, for the test to read after stepping.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace hb::test {

// Counts the contact and trigger begins its object receives.
class ContactLog : public Component {
public:
    const char* TypeName() const override { return "ContactLog"; }
    void OnContact(const Contact& c) override { contacts.push_back(c); }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
    std::vector<Contact> contacts;
    // Raw pointers that keep nothing alive: an entry may be dereferenced only while its collider
    // still exists.
    std::vector<Collider*> triggers;
};

// A scene with a physics world, stepped one fixed step per frame.
class PhysicsScene : public testing::Test {
protected:
    Scene scene;
    PhysicsWorld world;

    PhysicsScene() { scene.AddSystem(&world); }

    void Step(int steps = 1) {
        // The frame time equals the fixed step, so at a time scale of 1 each frame carries exactly
        // one step's worth of time.
        for (int i = 0; i < steps; ++i) scene.Frame(Time::fixedDeltaTime);
    }

    // Positions are local to the parent when there is one.
    GameObject* Object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetLocalPosition(position);
        return o;
    }
    // A box; mass 0 means static (no body).
    GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size, float mass = 1.0f,
                    GameObject* parent = nullptr) {
        GameObject* o = Object(name, position, parent);
        o->AddComponent<BoxCollider>()->size = size;
        if (mass > 0.0f) o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }
    GameObject* Ball(const std::string& name, const Vec3& position, float radius, float mass = 1.0f,
                     GameObject* parent = nullptr) {
        GameObject* o = Object(name, position, parent);
        o->AddComponent<SphereCollider>()->radius = radius;
        // As with Box, a mass of 0 adds no body and leaves the ball static.
        if (mass > 0.0f) o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }
    // Centred at y = -0.5 and 1 thick, so its top face lies at y = 0 and heights in tests read as
    // heights above ground.
    GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}, 0.0f); }
};

}  // namespace hb::test
