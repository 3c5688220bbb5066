// A level-sized physics scene (13 humanoids of 11 jointed bodies, 60 loose boxes, 40 static boxes)
// stepped through our engine and through raw Bullet: time per step and our overhead ratio. Then
// levels of N boxes: a query on an unchanged world against the same Bullet query, destroying the
// level, and a sync after an unrelated object was re-parented.
//   bench_physics                      Google Benchmark runs, then the ratio over 2000 steps each
//   bench_physics --callgrind=ours|raw under valgrind --tool=callgrind --collect-atstart=no:
//                                      instructions are collected for the measured steps only
//   bench_physics --callgrind=raycast|raycast-raw|overlap|overlap-raw|destroy|reparent|sync [N]
//                                      the same for 1000 queries, one destroy, 1000 syncs (N bodies)
// One file, past 400 lines on purpose: each scene is built twice side by side, through our engine
// and on raw Bullet, so the two stay the same scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "bench/Callgrind.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace hb;

namespace {
// 13 humanoids of 11 limbs make 143 bodies and 130 joints, as the hips have no parent. Steps is
// the length of a measured stretch; WarmUp steps run before it, outside the measurement.
constexpr int Humanoids = 13, LooseBoxes = 60, StaticBoxes = 40, Steps = 2000, WarmUp = 100;
// Both scenes are stepped with this same time, or their costs could not be compared.
constexpr float Dt = 0.02f;

// One limb of the humanoid: shape, where it sits, its mass and the joint to its parent.
struct Limb {
    enum Shape { Box, Sphere, Capsule } shape;
    Vec3 size;         // box: extents; sphere: x = radius; capsule: x = radius, y = height (along y)
    Vec3 position;     // relative to the humanoid's feet
    float mass;
    int parent;        // -1: the hips
    Vec3 anchor;       // joint point, relative to the feet
    float swing;       // angular limit, degrees
};

// A parent must stand before its children: both scene constructors look it up by index among the
// limbs built so far. The forearm at index 4, for example, names the upper arm at index 3.
const Limb Body[11] = {
    {Limb::Box, {0.30f, 0.20f, 0.20f}, {0, 1.00f, 0}, 4.0f, -1, {}, 0},        // hips
    {Limb::Box, {0.34f, 0.30f, 0.22f}, {0, 1.30f, 0}, 4.0f, 0, {0, 1.12f, 0}, 30},  // chest
    {Limb::Sphere, {0.12f, 0, 0}, {0, 1.62f, 0}, 1.5f, 1, {0, 1.48f, 0}, 40},   // head
    {Limb::Capsule, {0.05f, 0.30f, 0}, {-0.24f, 1.30f, 0}, 1.0f, 1, {-0.24f, 1.43f, 0}, 80},
    {Limb::Capsule, {0.045f, 0.28f, 0}, {-0.24f, 1.00f, 0}, 0.8f, 3, {-0.24f, 1.15f, 0}, 70},
    {Limb::Capsule, {0.05f, 0.30f, 0}, {0.24f, 1.30f, 0}, 1.0f, 1, {0.24f, 1.43f, 0}, 80},
    {Limb::Capsule, {0.045f, 0.28f, 0}, {0.24f, 1.00f, 0}, 0.8f, 5, {0.24f, 1.15f, 0}, 70},
    {Limb::Capsule, {0.07f, 0.42f, 0}, {-0.10f, 0.68f, 0}, 2.0f, 0, {-0.10f, 0.90f, 0}, 60},
    {Limb::Capsule, {0.06f, 0.42f, 0}, {-0.10f, 0.24f, 0}, 1.5f, 7, {-0.10f, 0.46f, 0}, 70},
    {Limb::Capsule, {0.07f, 0.42f, 0}, {0.10f, 0.68f, 0}, 2.0f, 0, {0.10f, 0.90f, 0}, 60},
    {Limb::Capsule, {0.06f, 0.42f, 0}, {0.10f, 0.24f, 0}, 1.5f, 9, {0.10f, 0.46f, 0}, 70},
};

// Origins run from x = -9 to 9 in steps of 1.5, with odd ones moved 1.5 in z. Number 3 lands at x
// = -4.5, z = 1.5. The feet start 0.02 above the ground's top.
Vec3 HumanoidOrigin(int i) { return {i * 1.5f - 9.0f, 0.02f, (i % 2) * 1.5f}; }
// Ten boxes along x, three rows along z, then a second layer from box 30 on. Box 47 gets x = 7 *
// 0.8 - 4 = 1.6, y = 0.75 and z = 6.8. Layers are 0.5 apart, the height of a box, so the upper one
// rests on the lower.
Vec3 LooseBoxAt(int i) { return {(i % 10) * 0.8f - 4.0f, 0.25f + (i / 30) * 0.5f, 6.0f + ((i / 10) % 3) * 0.8f}; }
// Two rows of 20, at z = -4 and z = 12, with x from -16 to 14.4. A centre at 0.5 stands a 1 m box
// on the ground.
Vec3 StaticBoxAt(int i) { return {(i % 20) * 1.6f - 16.0f, 0.5f, i < 20 ? -4.0f : 12.0f}; }

// ---- Our engine ----
struct OurScene {
    Scene scene;
    PhysicsWorld world;

    OurScene() {
        // With logging off, messages add nothing to the measured time.
        Log::SetEnabled(false);
        // The scene runs the physics world as one of its systems, which is why Step needs no more
        // than scene.Frame.
        scene.AddSystem(&world);
        GameObject* ground = scene.CreateObject("ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        // Full extents here: 1 m thick and centred at -0.5, the ground has its top at y = 0. The
        // raw scene gives the same box as half extents.
        ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
        ground->layer = 7;
        for (int h = 0; h < Humanoids; ++h) {
            GameObject* root = scene.CreateObject("humanoid");
            root->transform().SetPosition(HumanoidOrigin(h));
            std::vector<Rigidbody*> bodies;
            // Limbs are built in table order, so bodies[i] belongs to Body[i] and a parent index
            // can be used directly.
            for (const Limb& l : Body) {
                GameObject* o = scene.CreateObject("limb", root);
                // The root stands at the humanoid's feet, so the table's positions serve as local
                // ones unchanged.
                o->transform().SetLocalPosition(l.position);
                if (l.shape == Limb::Box) o->AddComponent<BoxCollider>()->size = l.size;
                if (l.shape == Limb::Sphere) o->AddComponent<SphereCollider>()->radius = l.size.x;
                if (l.shape == Limb::Capsule) {
                    auto* c = o->AddComponent<CapsuleCollider>();
                    c->radius = l.size.x;
                    c->height = l.size.y;
                }
                auto* rb = o->AddComponent<Rigidbody>();
                rb->mass = l.mass;
                rb->angularDrag = 0.0f;
                if (l.parent >= 0) {
                    auto* j = o->AddComponent<ConfigurableJoint>();
                    j->connectedBody = bodies[static_cast<std::size_t>(l.parent)];
                    // Moves the joint point from feet-relative to limb-relative. For the chest
                    // that is 1.12 - 1.30 = -0.18 in y.
                    j->anchor = l.anchor - l.position;
                    j->SetAllAngularMotion(ConfigurableJointMotion::Limited);
                    j->lowAngularXLimit = -l.swing;
                    j->highAngularXLimit = l.swing;
                    // Half the swing about y, as in the raw scene: a chest limit of 30 degrees
                    // gives 15 here.
                    j->angularYLimit = l.swing * 0.5f;
                    j->angularZLimit = l.swing;
                }
                // The hips are added too, although they have no joint; leaving them out would
                // shift the parent indices.
                bodies.push_back(rb);
            }
            // The Bullet bodies are reached through bulletBody() just below, so the new components
            // are synced into the world first.
            world.Sync();
            // Standing characters with muscles never sleep.
            for (Rigidbody* rb : bodies) rb->bulletBody()->forceActivationState(DISABLE_DEACTIVATION);
        }
        for (int i = 0; i < LooseBoxes; ++i) {
            GameObject* o = scene.CreateObject("box");
            o->transform().SetPosition(LooseBoxAt(i));
            o->AddComponent<BoxCollider>()->size = Vec3(0.5f);
            o->AddComponent<Rigidbody>()->angularDrag = 0.0f;
        }
        // No Rigidbody is added, which keeps these boxes static; the raw scene says the same with
        // mass 0.
        for (int i = 0; i < StaticBoxes; ++i) {
            GameObject* o = scene.CreateObject("wall");
            o->transform().SetPosition(StaticBoxAt(i));
            o->AddComponent<BoxCollider>()->size = Vec3(1.0f);
            o->layer = 14;
        }
    }
    void Step() { scene.Frame(Dt); }
};

// ---- The same scene in raw Bullet ----
struct RawScene {
    // Declaration order matters. The world is built from the four objects above it, so they must
    // be constructed before it and outlive it. The vectors below go in reverse order: joints
    // before the bodies they link, bodies before their motion states and shapes.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    // Mass 0 makes a static body in Bullet, and its inertia stays zero. The shape is borrowed and
    // must already be held by `shapes`, or by another owner that outlives the body.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // A Bullet body keeps a bare pointer to its motion state and takes its starting transform
        // from it, so the state is stored here for the scene's lifetime.
        states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        btRigidBody::btRigidBodyConstructionInfo ci(mass, states.back().get(), shape, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    // Takes ownership and hands back a plain pointer. It stays valid when the vector grows,
    // because the shape itself does not move.
    btCollisionShape* Shape(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }

    RawScene() {
        // Bullet's default is 10 downwards, so gravity is set explicitly. It comes before the
        // bodies because addRigidBody passes the world's gravity on to each moving body.
        world.setGravity({0, -9.81f, 0});
        // btBoxShape takes half extents: this is the 60 x 1 x 60 ground.
        Add(Shape(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30))), 0, {0, -0.5f, 0});
        for (int h = 0; h < Humanoids; ++h) {
            const Vec3 o = HumanoidOrigin(h);
            std::vector<btRigidBody*> limbs;
            for (const Limb& l : Body) {
                btCollisionShape* s = nullptr;
                if (l.shape == Limb::Box) s = Shape(std::make_unique<btBoxShape>(btVector3(l.size.x, l.size.y, l.size.z) * 0.5f));
                if (l.shape == Limb::Sphere) s = Shape(std::make_unique<btSphereShape>(l.size.x));
                // Bullet's capsule height leaves out the two round ends, while the table's
                // includes them. An upper arm of height 0.30 and radius 0.05 passes 0.20.
                if (l.shape == Limb::Capsule) s = Shape(std::make_unique<btCapsuleShape>(l.size.x, l.size.y - 2 * l.size.x));
                const Vec3 p = o + l.position;
                btRigidBody* b = Add(s, l.mass, {p.x, p.y, p.z});
                // Keeps the limbs from falling asleep, as in the engine's scene; sleeping bodies
                // would make the steps cheaper on one side.
                b->forceActivationState(DISABLE_DEACTIVATION);
                if (l.parent >= 0) {
                    btRigidBody* parent = limbs[static_cast<std::size_t>(l.parent)];
                    const Vec3 a = o + l.anchor;
                    const btVector3 anchor(a.x, a.y, a.z);
                    // Bodies start unrotated, so a world offset from the centre is already a local
                    // one. For chest and hips the anchor at 1.12 gives -0.18 from the chest and
                    // 0.12 from the hips.
                    btTransform inA(btQuaternion::getIdentity(), anchor - b->getCenterOfMassPosition());
                    btTransform inB(btQuaternion::getIdentity(), anchor - parent->getCenterOfMassPosition());
                    auto j = std::make_unique<btGeneric6DofSpring2Constraint>(*b, *parent, inA, inB);
                    // Equal lower and upper limits lock the three linear axes, so the joint point
                    // holds together.
                    j->setLinearLowerLimit({0, 0, 0});
                    j->setLinearUpperLimit({0, 0, 0});
                    const float r = glm::radians(l.swing);
                    // The reversed setters negate each value and store it as the opposite limit.
                    // These ranges are symmetric, so the head's 40 degrees still mean 40 either
                    // way about x and z, and 20 about y.
                    j->setAngularLowerLimitReversed({-r, -r * 0.5f, -r});
                    j->setAngularUpperLimitReversed({r, r * 0.5f, r});
                    // The second argument turns off collisions between the two linked bodies,
                    // whose shapes may overlap at the joint.
                    world.addConstraint(j.get(), true);
                    joints.push_back(std::move(j));
                }
                limbs.push_back(b);
            }
        }
        // One shape serves all the loose boxes; Bullet allows bodies to share it.
        btCollisionShape* box = Shape(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)));
        for (int i = 0; i < LooseBoxes; ++i) {
            const Vec3 p = LooseBoxAt(i);
            Add(box, 1.0f, {p.x, p.y, p.z});
        }
        btCollisionShape* wall = Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (int i = 0; i < StaticBoxes; ++i) {
            const Vec3 p = StaticBoxAt(i);
            Add(wall, 0.0f, {p.x, p.y, p.z});
        }
    }
    // The world outlives the vectors declared after it, so it must let go of joints and bodies
    // before those are freed. Joints leave first, while both their bodies are still in the world.
    ~RawScene() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // With 0 substeps Bullet does one step of exactly Dt. Otherwise it would cut the time into its
    // own fixed steps of 1/60 s, and a call could do one step or two.
    void Step() { world.stepSimulation(Dt, 0); }
};

template <class S>
void BM_Step(benchmark::State& state) {
    Statics::ResetAll();
    // Held on the heap so the loop can destroy the scene and build another.
    auto scene = std::make_unique<S>();
    for (int i = 0; i < WarmUp; ++i) scene->Step();
    int steps = 0;
    for (auto _ : state) {
        scene->Step();
        if (++steps == Steps) {  // start over so every measured step is from the same 2000
            state.PauseTiming();
            // The old scene goes before the statics are reset and the new one is built, so two
            // scenes do not exist at once.
            scene.reset();
            Statics::ResetAll();
            scene = std::make_unique<S>();
            for (int i = 0; i < WarmUp; ++i) scene->Step();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
// A fixed iteration count makes both sides measure the same 2000 steps, instead of a number the
// library picks for each.
BENCHMARK(BM_Step<OurScene>)->Name("physics_step/ours")->Unit(benchmark::kMicrosecond)->Iterations(Steps);
BENCHMARK(BM_Step<RawScene>)->Name("physics_step/raw_bullet")->Unit(benchmark::kMicrosecond)->Iterations(Steps);

// ---- A level of N loose boxes under one root, settled on a ground ----
struct LevelScene {
    Scene scene;
    PhysicsWorld world;
    GameObject* level = nullptr;
    GameObject* panel = nullptr;  // interface objects with no physics, re-parented between two holders
    GameObject* holders[2] = {nullptr, nullptr};

    explicit LevelScene(int bodies) {
        Log::SetEnabled(false);
        scene.AddSystem(&world);
        GameObject* ground = scene.CreateObject("ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        holders[0] = scene.CreateObject("canvas");
        holders[1] = scene.CreateObject("overlay");
        panel = scene.CreateObject("panel", holders[0]);
        level = scene.CreateObject("level");
        for (int i = 0; i < bodies; ++i) {
            GameObject* o = scene.CreateObject("box", level);
            // A layer is 32 x 32 boxes, 1.2 apart, and the next starts 0.6 higher. Box 1100 lands
            // at x = 12 * 1.2 - 19 = -4.6, y = 0.85 and z = 2 * 1.2 - 19 = -16.6. Up to 1024
            // bodies fit in one layer.
            o->transform().SetPosition({(i % 32) * 1.2f - 19.0f, 0.25f + (i / 1024) * 0.6f, ((i / 32) % 32) * 1.2f - 19.0f});
            o->AddComponent<BoxCollider>()->size = Vec3(0.5f);
            o->AddComponent<Rigidbody>();
        }
        // These frames run during construction, so the first work on the new bodies is not charged
        // to the operation measured later.
        for (int i = 0; i < 3; ++i) scene.Frame(Dt);
    }
    // Straight down from y = 5 to y = -5, the same segment as RawRaycast. With 1024 bodies box 528
    // stands under it, at x and z = 0.2; with 256 the rows end at z = -10.6 and the ray meets the
    // ground.
    bool Raycast() {
        RaycastHit hit;
        return world.Raycast({0.3f, 5.0f, 0.3f}, {0, -1, 0}, 10.0f, hit);
    }
    bool RawRaycast() {
        const btVector3 from(0.3f, 5.0f, 0.3f), to(0.3f, -5.0f, 0.3f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.bulletWorld()->rayTest(from, to, cb);
        return cb.hasHit();
    }
    int Overlap() {
        // Room for 16 results. With 1024 bodies the sphere reaches eight boxes and the ground.
        Collider* found[16];
        return world.OverlapSphere({0.0f, 0.25f, 0.0f}, 1.5f, PhysicsLayers::AllLayers, found);
    }
    // Counts the contact points Bullet reports, not distinct objects, so the number need not equal
    // that of Overlap.
    int RawOverlap() {
        struct Count : btCollisionWorld::ContactResultCallback {
            int n = 0;
            btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                ++n;
                return 0;
            }
        } cb;
        btSphereShape sphere(1.5f);
        // The query object is not added to the world; it and its shape need to live just for the
        // contactTest call.
        btCollisionObject q;
        q.setCollisionShape(&sphere);
        q.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.25f, 0.0f)));
        world.bulletWorld()->contactTest(&q, cb);
        return cb.n;
    }
    // Swaps the panel between the two holders, so each call is a real change of parent: canvas to
    // overlay, then back.
    void Reparent() { panel->SetParent(holders[panel->parent() == holders[0] ? 1 : 0]); }
    // Until Bullet has let go too: the end of the frame frees the objects, the next sync (a step
    // or a query) takes what is left of them out of Bullet.
    void DestroyLevel() {
        // `level` is not renewed afterwards, so a LevelScene is good for one call; repeating the
        // measurement takes a new scene.
        scene.Destroy(level);
        scene.Frame(0.0);
        world.Sync();
    }
};

// The level is built before the timed loop, and DoNotOptimize keeps the compiler from dropping a
// query whose result is unused.
void BM_RaycastOurs(benchmark::State& state) {
    Statics::ResetAll();
    LevelScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.Raycast());
}
// Queries the same LevelScene as the engine's case, through its Bullet world, so the difference
// between the two is the engine's own layer.
void BM_RaycastRaw(benchmark::State& state) {
    Statics::ResetAll();
    LevelScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.RawRaycast());
}
void BM_OverlapOurs(benchmark::State& state) {
    Statics::ResetAll();
    LevelScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.Overlap());
}
void BM_OverlapRaw(benchmark::State& state) {
    Statics::ResetAll();
    LevelScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.RawOverlap());
}
// A sync with nothing changed, and one after an interface object moved to another parent.
void BM_SyncUnchanged(benchmark::State& state) {
    Statics::ResetAll();
    LevelScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.world.Sync();
}
void BM_SyncAfterReparent(benchmark::State& state) {
    Statics::ResetAll();
    LevelScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The move itself is timed along with the sync, so compare this with sync/unchanged with
        // that in mind.
        s.Reparent();
        s.world.Sync();
    }
}
void BM_DestroyLevel(benchmark::State& state) {
    for (auto _ : state) {
        // Building the level, and freeing the rest of the scene further down, happen with the
        // clock stopped; DestroyLevel alone is timed.
        state.PauseTiming();
        Statics::ResetAll();
        auto s = std::make_unique<LevelScene>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        s->DestroyLevel();
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RaycastOurs)->Name("raycast/ours")->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastRaw)->Name("raycast/raw_bullet")->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapOurs)->Name("overlap_sphere/ours")->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapRaw)->Name("overlap_sphere/raw_bullet")->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncUnchanged)->Name("sync/unchanged")->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncAfterReparent)->Name("sync/after_unrelated_reparent")->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
// Each iteration needs a freshly built level, so the count is fixed at five.
BENCHMARK(BM_DestroyLevel)->Name("destroy_level")->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);

template <class S>
double SecondsPerStep() {
    Statics::ResetAll();
    S scene;
    for (int i = 0; i < WarmUp; ++i) scene.Step();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < Steps; ++i) scene.Step();
    // The clock is read before `scene` is destroyed, so tearing it down is not in the result.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / Steps;
}

template <class S>
void CallgrindRun(int steps) {
    Statics::ResetAll();
    S scene;
    for (int i = 0; i < WarmUp; ++i) scene.Step();
    // Construction and warm-up lie outside Collect, so their instructions are not counted.
    hb::bench::Collect([&] { for (int i = 0; i < steps; ++i) scene.Step(); });
    std::printf("measured %d steps after %d warm-up steps; divide Ir by %d\n", steps, WarmUp, steps);
}

// Level cases under callgrind: `times` repeats of one operation on a settled level of `bodies`.
int CallgrindLevel(const std::string& which, int bodies) {
    Statics::ResetAll();
    LevelScene s(bodies);
    // Each repeat goes through this std::function, so that small call is collected too, alike for
    // every case.
    std::function<void()> op;
    // Destroying is the exception, with one repeat, because the level is gone afterwards.
    int times = 1000;
    // A name that matches no case returns 2, which main passes on as the exit code, before
    // anything is collected.
    if (which == "raycast") op = [&] { s.Raycast(); };
    else if (which == "raycast-raw") op = [&] { s.RawRaycast(); };
    else if (which == "overlap") op = [&] { s.Overlap(); };
    else if (which == "overlap-raw") op = [&] { s.RawOverlap(); };
    else if (which == "sync") op = [&] { s.world.Sync(); };
    else if (which == "reparent") op = [&] { s.Reparent(); s.world.Sync(); };
    else if (which == "destroy") { op = [&] { s.DestroyLevel(); }; times = 1; }
    else return 2;
    hb::bench::Collect([&] { for (int i = 0; i < times; ++i) op(); });
    std::printf("measured %d x %s on %d bodies; divide Ir by %d\n", times, which.c_str(), bodies, times);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    int at = 0;
    // For "--callgrind=sync 1024" the case is "sync", `at` is 1, and the body count is read from
    // the next argument; without one it is 256. This path returns before Google Benchmark sees the
    // arguments.
    if (const char* chosen = hb::bench::CallgrindCase(argc, argv, &at)) {
        const std::string which = chosen;
        const int steps = 300;
        if (which == "ours") CallgrindRun<OurScene>(steps);
        else if (which == "raw") CallgrindRun<RawScene>(steps);
        else return CallgrindLevel(which, at + 1 < argc ? std::atoi(argv[at + 1]) : 256);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Interleaved repeats: wall-clock time here varies a lot run to run; the best of each counts.
    double ours = 1e9, raw = 1e9;
    for (int r = 0; r < 3; ++r) {
        ours = std::min(ours, SecondsPerStep<OurScene>());
        raw = std::min(raw, SecondsPerStep<RawScene>());
    }
    // With 1.1 ms against 1.0 ms the ratio is 1.100. The goal is printed for the reader and does
    // not affect the exit code.
    std::printf("time per step over %d steps: ours %.3f ms, raw Bullet %.3f ms, overhead ratio %.3f (goal <= 1.15)\n",
                Steps, ours * 1e3, raw * 1e3, ours / raw);
    return 0;
}
