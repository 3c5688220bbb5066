#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Plan.h"
#include "app/bot/Route.h"

using namespace hb;
using namespace hb::app::bot;

namespace {

// Rooms of solid boxes. As with the physics world's rays, a ray that starts inside a box does not
// see that box.
class BoxRooms : public Rooms {
public:
    explicit BoxRooms(std::vector<Box> solids = {}) : solids_(std::move(solids)) {}
    std::optional<float> Ray(Vec2 from, Vec2 dir, float max) const override {
        std::optional<float> nearest;
        for (const Box& b : solids_) {
            if (from.x > b.min.x && from.x < b.max.x && from.y > b.min.y && from.y < b.max.y) continue;
            float enter = 0.0f, leave = max;
            bool misses = false;
            for (int axis = 0; axis < 2 && !misses; ++axis) {
                if (std::abs(dir[axis]) < 1e-6f) {
                    misses = from[axis] < b.min[axis] || from[axis] > b.max[axis];
                    continue;
                }
                float t0 = (b.min[axis] - from[axis]) / dir[axis], t1 = (b.max[axis] - from[axis]) / dir[axis];
                if (t0 > t1) std::swap(t0, t1);
                enter = std::max(enter, t0);
                leave = std::min(leave, t1);
                misses = enter > leave;
            }
            if (!misses && (!nearest || enter < *nearest)) nearest = enter;
        }
        return nearest;
    }

private:
    std::vector<Box> solids_;
};

const Box Floor{{-50.0f, -1.0f}, {50.0f, 0.0f}};

// The hanging hero's box for a hilt, hips straight under it.
Box BodyUnder(Vec2 hilt) { return {hilt + Vec2(-BodyHalfWidth, -BodyBelowHilt), hilt + Vec2(BodyHalfWidth, BodyAboveHilt)}; }

// A hazard's box as the plan gets it: its own, grown by the margin.
Box Hazard(Vec2 min, Vec2 max) { return {min - Vec2(HazardMargin), max + Vec2(HazardMargin)}; }

}  // namespace

// Which goal the blade goes for, hilt at (0, 3), the door's foot at (20, 0).
TEST(BotPlan, ChoosesTheGoal) {
    struct Case {
        std::string name;
        std::vector<Candidate> candidates;
        bool lastLife;
        bool door;
        int chosen;  // -1: the door or straight on
        bool attacking;
        std::vector<int> givenUp;
        Vec2 at;  // checked where nothing is chosen
    };
    const Box saw{{1.0f, 0.0f}, {3.0f, 2.0f}};
    const std::vector<Case> cases = {
        {"the nearest head", {{{3, 3}, true}, {{6, 3}, false}}, false, true, 0, true, {}, {}},
        {"a key nearer than the head", {{{6, 3}, true}, {{3, 3}, false}}, false, true, 1, false, {}, {}},
        {"the head begun is kept while no other is a metre nearer",
         {{{3.5f, 3}, true, false, true}, {{3, 3}, true}}, false, true, 0, true, {}, {}},
        {"a head over a metre nearer is taken", {{{5, 3}, true, false, true}, {{3, 3}, true}}, false, true, 1, true, {}, {}},
        {"a boss is fought with life to spare", {{{2, 3}, true, true}, {{8, 3}, false}}, false, true, 0, true, {}, {}},
        {"a boss is left alone on the last life point", {{{2, 3}, true, true}, {{8, 3}, false}}, true, true, 1, false, {}, {}},
        {"a head lying in a saw is given up", {{{2, 1}, true}, {{8, 3}, false}}, false, true, 1, false, {0}, {}},
        {"a key in a saw is still taken", {{{2, 1}, false}}, false, true, 0, false, {}, {}},
        {"none left: in front of the door", {}, false, true, -1, false, {}, {21.5f, 2.8f}},
        {"no door: straight on", {}, false, false, -1, false, {}, {5.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalSituation s;
        s.hilt = {0.0f, 3.0f};
        s.candidates = c.candidates;
        s.lastLife = c.lastLife;
        if (c.door) s.door = Vec2(20.0f, 0.0f);
        s.fixedHazards = {saw};
        const GoalChoice g = ChooseGoal(s);
        EXPECT_EQ(g.candidate, c.chosen);
        EXPECT_EQ(g.attacking, c.attacking);
        EXPECT_EQ(g.giveUp, c.givenUp);
        const Vec2 at = c.chosen >= 0 ? c.candidates[c.chosen].at : c.at;
        EXPECT_FLOAT_EQ(g.at.x, at.x);
        EXPECT_FLOAT_EQ(g.at.y, at.y);
    }
}

// The way from a hilt at (0, 3) over a floor at 0: straight when it is clear, else a corner whose
// two legs the hanging body can follow; the blade's own line where no body fits, the goal itself
// where nothing does.
TEST(BotPlan, RoutesRoundTheRooms) {
    enum class Way { Straight, Corner };
    struct Case {
        std::string name;
        std::vector<Box> solids;
        Vec2 from, goal;
        Way way;
        Box corner;  // where a corner must lie
    };
    const Box anywhere{{-100, -100}, {100, 100}};
    const std::vector<Case> cases = {
        {"open room", {Floor}, {0, 3}, {8, 3}, Way::Straight, anywhere},
        {"a wall in the way: up over it, feet clear of its top",
         {Floor, {{3, 0}, {4, 3.5f}}}, {0, 3}, {8, 3}, Way::Corner, {{-100, 3.4f + FeetBelowHilt}, {100, 100}}},
        {"under a ceiling to a goal above its end: out from under it first",
         {Floor, {{-5, 5}, {3, 6}}}, {0, 3}, {6, 8}, Way::Corner, {{2.9f, 0}, {100, 5.6f}}},
        {"a gap only the blade fits through: the blade's line",
         {Floor, {{3, 0}, {4, 4}}, {{3, 5}, {4, 20}}}, {0, 4.5f}, {8, 4.5f}, Way::Straight, anywhere},
        {"a goal sealed in: straight at it", {Floor, {{6, 1}, {10, 5}}}, {0, 3}, {8, 3}, Way::Straight, anywhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxRooms rooms(c.solids);
        const Vec2 w = Waypoint(rooms, c.from, c.goal, 0.0f);
        if (c.way == Way::Straight) {
            EXPECT_FLOAT_EQ(w.x, c.goal.x);
            EXPECT_FLOAT_EQ(w.y, c.goal.y);
            continue;
        }
        EXPECT_FALSE(Passable(rooms, c.from, c.goal, 0.0f, true)) << "the case needs no corner";
        EXPECT_TRUE(Passable(rooms, c.from, w, 0.0f, false)) << w.x << ", " << w.y;
        EXPECT_TRUE(Passable(rooms, w, c.goal, 0.0f, true)) << w.x << ", " << w.y;
        EXPECT_TRUE(c.corner.Overlaps(Box{w, w})) << w.x << ", " << w.y;
    }
}

// What the body and blade run into heading right from a hilt 0.5 m short of a wall's face at
// x 1, the blade 2.5 m tall, a roof's underside at 9 m.
TEST(BotPlan, LooksAheadForWallsToClimbAndGatesToDuck) {
    enum class Do { Nothing, Climb, Duck };
    struct Case {
        std::string name;
        std::vector<Box> solids;
        Vec2 hilt;
        float ceilingY;
        float goalY;
        Do expected;
        float duckHilt;  // ducking: the hilt's height wanted
    };
    const Box roof{{-20, 9}, {20, 12}};
    const Box gate{{1, 3.4f}, {1.6f, 9}};         // hung from the roof, open under it
    const Box rampart{{1, 0}, {2, 4.7f}};         // on the floor, room over it
    const Box wallToRoof{{1, 0}, {1.6f, 9}};      // no way past but through
    const Box lowGap{{1, 1.2f}, {1.6f, 9}};       // shut above, under it too little room
    const std::vector<Case> cases = {
        {"open room", {Floor, roof}, {0.5f, 3}, 9, 3, Do::Nothing, 0},
        {"a rampart under a high roof: over it", {Floor, roof, rampart}, {0.5f, 3}, 9, 3, Do::Climb, 0},
        {"a rampart and a goal well under the hilt: no climb", {Floor, roof, rampart}, {0.5f, 4.6f}, 9, -1, Do::Nothing, 0},
        {"a gate shut up to the roof, the body against it: under it, the blade's top under its edge",
         {Floor, roof, gate}, {0.5f, 6.4f}, 9, 2.8f, Do::Duck, 0.6f},
        {"the blade's top against a gate's edge, the body clear under it: under it too",
         {Floor, roof, gate}, {0.5f, 2.6f}, 9, 2.8f, Do::Duck, 0.6f},
        {"a wall up to the roof with no room under it: the climb as before", {Floor, roof, lowGap}, {0.5f, 3}, 9, 3,
         Do::Climb, 0},
        {"a wall with no roof over it: climbed, never ducked", {Floor, {{1, 3.4f}, {1.6f, 30}}}, {0.5f, 5}, 100, 3,
         Do::Climb, 0},
        {"a wall from floor to roof: climbed as before", {Floor, roof, wallToRoof}, {0.5f, 3}, 9, 3, Do::Climb, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxRooms rooms(c.solids);
        const WallAhead w = LookAhead(rooms, c.hilt, 1.0f, 2.5f, 0.0f, c.ceilingY, c.goalY);
        EXPECT_EQ(w.climb, c.expected == Do::Climb);
        EXPECT_EQ(w.duck, c.expected == Do::Duck);
        if (c.expected == Do::Duck) {
            // The edge is found within a ray step over the gate's bottom (3.4 m).
            EXPECT_GE(w.duckHilt, c.duckHilt - 0.01f);
            EXPECT_LE(w.duckHilt, c.duckHilt + 0.21f);
        }
    }
    // Heading left the same gate, mirrored, is ducked the same.
    const BoxRooms mirrored({Floor, roof, {{-1.6f, 3.4f}, {-1, 9}}});
    EXPECT_TRUE(LookAhead(mirrored, {-0.5f, 6.4f}, -1.0f, 2.5f, 0.0f, 9.0f, 2.8f).duck);
}

// The push past a hazard, the hero hanging from a hilt at (0, 3) over a floor at 0, heading right
// at 0.6 towards a goal at (8, 3), the blade reaching 1 m over the hilt.
TEST(BotPlan, PassesHazards) {
    struct Case {
        std::string name;
        std::vector<Box> solids;
        Box hazard;
        float ceilingY;
        float reach;
        double holdUntil;
        Vec2 input;        // the push after
        bool ahead;
        double holdAfter;
    };
    const Box sawOnFloor = Hazard({2, 0}, {3, 1});
    const Box lowSaw = Hazard({2, 1}, {3, 2});
    const Box hungSaw = Hazard({2, 3}, {3, 4});
    const Box ceilingAt5{{-20, 5}, {20, 6}};
    const Box ceilingAt6{{-20, 6}, {20, 7}};
    const Box platformOverhead{{-1, 3.8f}, {1, 4}};
    const double now = 10.0;
    const std::vector<Case> cases = {
        {"over a saw on the floor, drifting back while below its top", {Floor}, sawOnFloor, 100, 1, 0, {-0.1f, 1}, true, 0},
        {"under a saw hung below a low ceiling", {Floor, ceilingAt6}, hungSaw, 6, 1, 0, {-0.1f, -1}, true, 0},
        {"no way past: held back a while", {Floor, ceilingAt5}, lowSaw, 5, 1, 0, {-0.4f, 0}, true, now + 3},
        {"still held back while the wait lasts", {Floor, ceilingAt5}, lowSaw, 5, 1, now + 1, {-0.4f, 0}, true, now + 1},
        {"the wait over: over it as high as the room lets", {Floor, ceilingAt5}, lowSaw, 5, 1, now - 1, {-0.1f, 1}, true,
         now - 1},
        {"a platform overhead: out from under it before the climb", {Floor, platformOverhead}, sawOnFloor, 3.8f, 0, 0,
         {-0.8f, 0}, true, 0},
        {"a saw behind, off the way to the goal, is left alone", {Floor}, Hazard({-1.5f, 0}, {-0.9f, 1}), 100, 1, 0,
         {0.6f, 0}, false, 0},
        {"a saw far ahead is not yet in the way; a wait long past is forgotten", {Floor}, Hazard({6, 0}, {7, 1}), 100, 1,
         now - 3, {0.6f, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxRooms rooms(c.solids);
        HazardSituation s;
        s.hilt = {0.0f, 3.0f};
        s.goal = {8.0f, 3.0f};
        s.body = BodyUnder(s.hilt);
        s.input = {0.6f, 0.0f};
        s.dir = 1.0f;
        s.groundY = 0.0f;
        s.ceilingY = c.ceilingY;
        s.reach = c.reach;
        s.now = now;
        s.holdUntil = c.holdUntil;
        s.hazards = {c.hazard};
        const HazardPass p = PassHazards(s, rooms);
        EXPECT_FLOAT_EQ(p.input.x, c.input.x);
        EXPECT_FLOAT_EQ(p.input.y, c.input.y);
        EXPECT_EQ(p.hazardAhead, c.ahead);
        EXPECT_DOUBLE_EQ(p.holdUntil, c.holdAfter);
    }
}
