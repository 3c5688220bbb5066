#include "app/bot/Plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hb::app::bot {
namespace {

bool Inside(const std::vector<Box>& boxes, Vec2 p) {
    return std::any_of(boxes.begin(), boxes.end(), [p](const Box& b) { return b.Overlaps(Box{p, p}); });
}

}  // namespace

Vec2 SteerTowards(Vec2 from, Vec2 target, float reach) {
    Vec2 v = (target - from) / reach;
    const float len = glm::length(v);
    if (len > 1.0f) v /= len;
    // Horizontal input is faster: even the axes out so the weapon flies straight at its target.
    v.x /= 1.3f;
    return v;
}

GoalChoice ChooseGoal(const GoalSituation& s) {
    GoalChoice choice;
    choice.at = {s.hilt.x + 5.0f, s.hilt.y};
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(s.candidates.size()); ++i) {
        const Candidate& c = s.candidates[i];
        if (c.enemy && s.lastLife && c.boss) continue;
        // A head lying by a saw, in spikes or a beam is not worth the cut.
        if (c.enemy && Inside(s.fixedHazards, c.at)) {
            choice.giveUp.push_back(i);
            continue;
        }
        const float d = glm::length(c.at - s.hilt) + (c.chased ? -1.0f : 0.0f);  // keep at the one begun
        if (d < best) best = d, choice.at = c.at, choice.candidate = i, choice.attacking = c.enemy;
    }
    if (choice.candidate < 0 && s.door) choice.at = {s.door->x + 1.5f, s.door->y + 2.8f};
    return choice;
}

HazardPass PassHazards(const HazardSituation& s, const Rooms& rooms) {
    HazardPass pass{s.input, false, s.holdUntil};
    Vec2& input = pass.input;
    const Box& body = s.body;
    const Vec2 hilt = s.hilt, goal = s.goal;
    const float dir = s.dir;
    // Where the body will be soon: ahead, and lower when it is sinking (a dive onto a goal past a
    // saw grazes it with the legs).
    const Vec2 ahead{dir * 1.8f, std::min(input.y, 0.0f) * 1.2f};
    const Box next{body.min + ahead, body.max + ahead};
    for (const Box& h : s.hazards) {
        if (!body.Overlaps(h) && !next.Overlaps(h)) continue;
        // A hazard beside the body that the way to the goal does not cross (rising past a saw just
        // ducked under, to a key over the ledge next to it) is not in the way: holding the body at
        // its height would keep it under the ledge.
        const Box bare{h.min + Vec2(HazardMargin), h.max - Vec2(HazardMargin)};
        const float reachX = BodyHalfWidth + 0.3f;
        const bool crosses = std::max(hilt.x, goal.x) > bare.min.x - reachX && std::min(hilt.x, goal.x) < bare.max.x + reachX;
        if (!crosses && !body.Overlaps(Box{bare.min - Vec2(0.2f), bare.max + Vec2(0.2f)})) continue;
        pass.hazardAhead = true;
        const float overY = h.max.y + BodyBelowHilt;
        const float underY = h.min.y - BodyAboveHilt;
        // The room over the hazard itself: under a ledge beside it the ray above the hilt finds
        // the ledge and would keep the body down at the hazard's height. Its lowest over the
        // hazard's width: a ceiling ending over it still holds the blade down on the way there.
        float overHazard = 100.0f;
        for (const float x : {bare.min.x, (bare.min.x + bare.max.x) * 0.5f, bare.max.x})
            if (const auto up = rooms.Ray({x, bare.max.y}, {0.0f, 1.0f}, 8.0f))
                overHazard = std::min(overHazard, bare.max.y + *up);
        // The hilt's room: the blade above it stops at the ceiling.
        const float roomTop = std::max(s.ceilingY, overHazard) - s.reach;
        const bool overOk = overY + 0.1f < roomTop, underOk = underY > s.groundY + 0.8f;
        // Over it, unless the body is already beside it and nearer the way under: climbing its
        // whole height next to it, the swinging body is cut (a saw just after an enemy).
        const bool beside = body.max.x > h.min.x && body.min.x < h.max.x;
        const bool under = underOk && (!overOk || (beside && hilt.y - underY < overY - hilt.y));
        float wantY;
        bool grazing = false;  // as high as the blade under the ceiling lets: near enough is there
        // Over it with a little more room where there is some: the swinging legs hang lower.
        if (overOk && !under) wantY = std::max(overY, std::min(overY + 0.4f, roomTop - 0.1f));
        else if (under) wantY = underY;
        else if (s.now < pass.holdUntil || pass.holdUntil == 0.0) {
            // No clean way past now (a spike cycle, a saw too tall for the room): hold back a
            // while, it may open.
            if (pass.holdUntil == 0.0) pass.holdUntil = s.now + 3.0;
            input = {-dir * 0.4f, 0.0f};
            break;
        } else {
            wantY = roomTop - 0.2f;  // still shut: over it as high as the room lets, a graze at worst
            grazing = true;
        }
        // Still under a ceiling that ends short of the hazard: as high as it lets on the way
        // there, then up once out from under it (held back for the climb, it never gets out).
        if (const float underCeiling = s.ceilingY - s.reach - 0.2f; wantY > underCeiling + 0.1f) {
            wantY = underCeiling;
            grazing = true;
        }
        const float dy = wantY - hilt.y;
        if (dy > (grazing ? 0.15f : 0.05f) || -dy > (grazing ? 0.4f : 0.05f)) {
            input.y = std::clamp(dy / 0.4f, -1.0f, 1.0f);
            // Climbing or sinking beside it, the body drifts on: away from it until at height.
            const float towards = (h.min.x + h.max.x) * 0.5f >= (body.min.x + body.max.x) * 0.5f ? 1.0f : -1.0f;
            if (!body.Overlaps(h)) input.x = -dir * 0.1f;
            else if (std::abs(dy) > 0.3f) input.x = -towards * 0.3f;
            // To go over it with a platform right overhead: back out from under that first (pressed
            // up into it, the hero stays there). The ray starts under the hilt: a hilt pushed into
            // the platform finds it too.
            if (dy > 0.3f && rooms.Ray(hilt - Vec2(0.0f, 0.5f), {0.0f, 1.0f}, 1.5f)) input = {-dir * 0.8f, 0.0f};
        }
        break;
    }
    if (!pass.hazardAhead && s.now > pass.holdUntil + 2.0) pass.holdUntil = 0.0;
    return pass;
}

}  // namespace hb::app::bot
