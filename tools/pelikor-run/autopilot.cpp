// The autopilot plays by looking half a second ahead: it tries each way the
// arrow keys can be held, moves the ship along it against where the bullets
// and enemies will be, and takes the safest way that brings it in line with
// its target. Everything it reads is the game's own state.
#include "autopilot.h"

#include <cmath>
#include <cstdlib>

#include "engine/rotation.h"
#include "engine/scene.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/enemy_kinds.h"
#include "game/enemy_params.h"
#include "game/items.h"
#include "game/stage_state.h"
#include "shared/screen_mode.h"
#include "shared/settings.h"

namespace runner {

namespace {

using namespace pelikor;

constexpr int KeyReturn = 0x0D, KeySpace = 0x20, KeyLeft = 0x25, KeyUp = 0x26, KeyRight = 0x27, KeyDown = 0x28;
constexpr int KeyFlash = 'Z', KeyPower = 'X';
constexpr int ExitCommand = 102;
const char pilotName[] = "AUTOPILOT";

// How each stage's boss is fought: where the ship sits along the field and
// the stretch it keeps to, the slot it lines up with first (-1: the nearest
// target), a sideways offset from it, how far to either side the ship
// goes (it leaves that box only to dodge), a part that homes on the
// ship and is worth a power bomb (-1: none), whether the flash bomb is
// spent on the boss as soon as it can, and whether power bombs go at the
// core when the ship is in line with it.
struct BossPlan {
    int stage;
    float homeX, minX, maxX;
    int trackSlot;
    float offsetY;
    float reachY;
    int homingSlot;
    bool flashAtOnce;
    bool powerAtCore;
};
// clang-format off
const BossPlan bossPlans[] = {
    // stage homeX minX maxX  track offsetY reachY homing flash  power
    {0,      60,   0,   1000, 0,    0,      560,   1,     false, true},   // the core wanders; its part rushes the ship
    {1,      60,   0,   1000, 0,    0,      560,   -1,    false, true},   // the body's lasers come from either side of it
    {2,      60,   0,   1000, -1,   0,      560,   -1,    true,  false},  // every flash completes a form; a power bomb
                                                                           // would step the core out of its forms
    {3,      420,  300, 700,  0,    0,      320,   -1,    false, true},   // it sweeps the near edge, the far end and
                                                                           // both sides: the ship keeps inside
    {4,      60,   0,   1000, 0,    107,    560,   -1,    false, true},   // off the beam's lane, between the ports' lasers
};
// clang-format on
const BossPlan stagePlan = {-1, 60, 0, 1000, -1, 0, 560, -1, false, false};

const BossPlan& currentPlan() {
    if (stage.bossPhase == 1)
        for (const BossPlan& p : bossPlans)
            if (p.stage == stage.stageIndex) return p;
    return stagePlan;
}

constexpr float Step = 1.0f / 30;  // the look-ahead's time step, s
constexpr int Steps = 15;          // half a second
constexpr float Margin = 14;       // kept clear of every hit box
constexpr float ShipSpeed = 500;

struct Threat {
    float x, y, vx, vy;
    float xMin, yMin, xMax, yMax;  // the box around (x, y) that must not touch the ship's
    bool seeker;
    float ax, ay;
};

// Bullets touch the ship for dx in (-100, 10) and |dy| < 35; enemies ram
// it when their box meets (x - 100 .. x + 10, y - 35 .. y + 35).
bool touches(const Threat& t, float tx, float ty, float sx, float sy) {
    return tx + t.xMin < sx + 10 + Margin && tx + t.xMax > sx - 100 - Margin && ty + t.yMax > sy - 35 - Margin &&
           ty + t.yMin < sy + 35 + Margin;
}

bool isLaserEmitter(const Enemy& e) { return e.kind == KindSecondBossEmitter; }

// A slot worth shooting at: on the field's plane, not exploding, and not a
// part that cannot be shot down.
bool shootable(int slot) {
    const Enemy& e = field.enemies[slot];
    if (!e.active || e.kind == KindExplosion || isLaserEmitter(e)) return false;
    if (std::fabs(Scene[e.object].position.z) >= 100) return false;
    if (e.kind >= KindThirdBossCoreA && e.kind <= KindThirdBossEndSegmentD) {
        if (slot == 0) return false;  // won through its segments
        return thirdBossForm(e.kind) == int(ThirdBossCoreParams(field.enemies[0]).form);
    }
    return true;
}

// A beam is on the field, or the last boss's is due within a second (it
// keeps its start tick until the beam is over).
bool beamComing(uint32_t tick) {
    for (const EnemyBullet& b : field.enemyBullets)
        if (b.active && b.kind == BulletBeam) return true;
    const Enemy& core = field.enemies[0];
    if (stage.stageIndex == 4 && stage.bossPhase == 1 && core.active && core.kind == KindLastBossCore &&
        core.phase == 1)
        return int32_t(tick - (core.nextFireTick - 1000)) > 0;
    return false;
}

struct Candidate {
    int dx, dy;     // -1, 0, +1 along x and y
    int holdSteps;  // then it stops
};

// The name for the table, once per visit, when the score has a place in it.
void giveName(Autopilot& pilot, uint32_t ms, std::vector<ScriptEvent>& out) {
    if (pilot.answered) return;
    pilot.answered = true;
    bool ranks = false;
    for (const HighScoreEntry& h : scores.highScores) ranks = ranks || h.score < stage.score;
    if (!ranks) return;
    ScriptEvent e;
    e.ms = ms;
    e.kind = ScriptEvent::Answer;
    e.text = pilotName;
    out.push_back(e);
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

void autopilotFrame(Autopilot& pilot, uint32_t tick, uint32_t ms, std::vector<ScriptEvent>& out) {
    bool want[256] = {};
    auto event = [&](ScriptEvent::Kind kind, int key) {
        ScriptEvent e;
        e.ms = ms;
        e.kind = kind;
        e.key = key;
        out.push_back(e);
    };
    auto tap = [&](int key) {
        if (ms - pilot.lastTapMs < 50 && pilot.lastTapMs != 0) return;
        pilot.lastTapMs = ms;
        event(ScriptEvent::Tap, key);
    };

    if (int(screen.screenMode) != pilot.lastMode) {
        if (pilot.lastMode == ModeHighScore) pilot.sawHighScore = true;
        pilot.lastMode = screen.screenMode;
        pilot.modeSeenMs = ms;
        pilot.answered = false;
    }
    uint32_t inMode = ms - pilot.modeSeenMs;

    if (pilot.sawHighScore) {
        if (!pilot.exitGiven) event(ScriptEvent::Command, ExitCommand);
        pilot.exitGiven = true;
    }

    switch (screen.screenMode) {
    case ModeOpening:
    case ModeTitle:
    case ModeStageIntro:
        if (inMode >= 500) tap(KeyReturn);
        break;
    // Both lead to the high-score screen, whose name entry opens within the
    // frame that enters it: the name goes in first.
    case ModeGameOver:
        if (inMode >= 500) {
            giveName(pilot, ms, out);
            tap(KeyReturn);
        }
        break;
    case ModeClearBonus: giveName(pilot, ms, out); break;
    case ModeEnding:
        if (inMode >= 3000) tap(KeyReturn);
        break;
    case ModeHighScore:
        if (inMode >= 2000) tap(KeyReturn);
        break;
    default: break;
    }

    bool playing =
        screen.screenMode == ModePlaying || screen.screenMode == ModeStageClear || screen.screenMode == ModeGameOver;
    if (playing && player.shipAlive) {
        const BossPlan& plan = currentPlan();
        const SceneObject& ship = Scene[1];
        float sx = ship.position.x, sy = ship.position.y;

        // Where each enemy is going, from where it was a frame ago.
        for (int i = 0; i < EnemySlots; i++) {
            Autopilot::Seen& s = pilot.seen[i];
            const Enemy& e = field.enemies[i];
            if (!e.active) {
                s = {};
                continue;
            }
            const Vec3& p = Scene[e.object].position;
            if (s.object == e.object && s.kind == e.kind && tick != s.tick) {
                float dt = float(tick - s.tick) / 1000;
                s.vx = (p.x - s.x) / dt;
                s.vy = (p.y - s.y) / dt;
            } else if (s.object != e.object) {
                s.vx = s.vy = 0;
            }
            s.object = e.object;
            s.kind = e.kind;
            s.x = p.x;
            s.y = p.y;
            s.tick = tick;
        }

        Threat threats[EnemyBulletRows + EnemySlots];
        int threatCount = 0;
        int bulletCount = 0;
        for (const EnemyBullet& b : field.enemyBullets) {
            if (!b.active || b.kind == BulletBeam) continue;
            bulletCount++;
            const Vec3& p = Scene[b.object].position;
            threats[threatCount++] = {p.x, p.y, b.vx, b.vy, 0, 0, 0, 0, b.kind == BulletSeeker, b.ax, b.ay};
        }
        for (int i = 0; i < EnemySlots; i++) {
            const Enemy& e = field.enemies[i];
            if (!e.active || e.kind == KindExplosion) continue;
            const Vec3& p = Scene[e.object].position;
            if (std::fabs(p.z) > 120) continue;
            const HitBox& h = enemyKinds[e.kind].hitBox;
            threats[threatCount++] = {p.x,
                                      p.y,
                                      pilot.seen[i].vx,
                                      pilot.seen[i].vy,
                                      float(h.xMin),
                                      float(h.yMin),
                                      float(h.xMax),
                                      float(h.yMax),
                                      false,
                                      0,
                                      0};
        }
        bool beam = beamComing(tick);

        // The target: the plan's slot, else the nearest enemy ahead.
        int target = -1;
        if (plan.trackSlot >= 0 && shootable(plan.trackSlot)) target = plan.trackSlot;
        for (int i = 0; i < EnemySlots && target < 0; i++) {
            if (!shootable(i)) continue;
            float x = Scene[field.enemies[i].object].position.x;
            if (x < sx) continue;
            target = i;
            for (int j = i + 1; j < EnemySlots; j++)
                if (shootable(j) && Scene[field.enemies[j].object].position.x >= sx &&
                    Scene[field.enemies[j].object].position.x < Scene[field.enemies[target].object].position.x)
                    target = j;
        }
        float goalX = plan.homeX, goalY = 0;
        bool haveGoal = false;
        // Item panels drift onto the ship; one ahead is met by lining up.
        for (const Item& it : field.items) {
            if (!it.active) continue;
            const Vec3& p = Scene[it.object].position;
            if (p.x < sx - 150) continue;
            goalY = p.y;
            haveGoal = true;
            break;
        }
        if (!haveGoal && target >= 0) {
            const Enemy& e = field.enemies[target];
            const Vec3& p = Scene[e.object].position;
            float lead = std::fmax(0.0f, (p.x - sx) / 2000);
            goalY = p.y + pilot.seen[target].vy * lead;
            if (plan.offsetY != 0) goalY = p.y + (sy >= p.y ? plan.offsetY : -plan.offsetY);
            haveGoal = true;
        }
        if (!haveGoal) goalY = plan.offsetY;
        goalY = clampf(goalY, -plan.reachY, plan.reachY);

        // Each way of holding the arrows, for the whole look-ahead or a part.
        Candidate candidates[27];
        int candidateCount = 0;
        for (int hold : {Steps, 4, 1})
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) candidates[candidateCount++] = {dx, dy, hold};
        int best = -1;
        double bestCost = 0;
        for (int c = 0; c < candidateCount; c++) {
            const Candidate& cand = candidates[c];
            float x = sx, y = sy;
            double cost = 0;
            Threat moving[EnemyBulletRows + EnemySlots];
            for (int t = 0; t < threatCount; t++) moving[t] = threats[t];
            float outside = 0;
            for (int k = 1; k <= Steps && cost < 1; k++) {
                if (k <= cand.holdSteps) {
                    x = clampf(x + cand.dx * ShipSpeed * Step, 0, 1000);
                    y = clampf(y + cand.dy * ShipSpeed * Step, -560, 560);
                }
                outside = std::fmax(outside, std::fmax(0.0f, plan.minX - x) + std::fmax(0.0f, x - plan.maxX) +
                                                 std::fmax(0.0f, std::fabs(y) - plan.reachY));
                if (beam && std::fabs(y) < 100 + Margin / 2) cost = 1e6 * (Steps + 1 - k);
                for (int t = 0; t < threatCount && cost < 1; t++) {
                    Threat& m = moving[t];
                    if (m.seeker) steerSeeker(m.ax, m.ay, m.vx, m.vy, x - m.x, y - m.y, Step);
                    float x0 = m.x, y0 = m.y;
                    m.x += m.vx * Step;
                    m.y += m.vy * Step;
                    // Fast bullets are tested along their step, not only at its end.
                    if (touches(m, m.x, m.y, x, y) || touches(m, (x0 + m.x) / 2, (y0 + m.y) / 2, x, y))
                        cost = 1e6 * (Steps + 1 - k);
                }
            }
            if (cost < 1)
                cost =
                    std::fabs(y - goalY) + 0.3 * std::fabs(x - goalX) + 4 * outside + (cand.holdSteps == 1 ? 0.5 : 0);
            if (best < 0 || cost < bestCost) {
                best = c;
                bestCost = cost;
            }
        }
        int dy = candidates[best].dy, dx = candidates[best].dx;
        want[KeyLeft] = dy > 0;
        want[KeyRight] = dy < 0;
        want[KeyUp] = dx > 0;
        want[KeyDown] = dx < 0;
        want[KeySpace] = true;

        // Bombs where they count.
        if (player.activeBomb == BombNone) {
            bool danger = bestCost >= 1e6 * (Steps - 6);  // hit within a quarter second whatever it does
            bool partComing = false;
            if (plan.homingSlot >= 0) {
                const Enemy& part = field.enemies[plan.homingSlot];
                partComing = part.active && part.kind == KindFirstBossPart;
                if (partComing && field.enemies[0].phase != 0 && Scene[part.object].position.x > sx + 100 &&
                    stage.bombCount[BombPower] > 0)
                    tap(KeyPower);
            }
            // One power bomb is kept for the part while it is still to come.
            if (plan.powerAtCore && target == 0 && stage.bombCount[BombPower] > (partComing ? 1 : 0)) {
                const Vec3& core = Scene[field.enemies[0].object].position;
                if (std::fabs(core.y - sy) < 120 && core.x > sx + 200) tap(KeyPower);
            }
            if (plan.flashAtOnce && stage.bossPhase == 1 && field.enemies[0].active && field.enemies[0].phase != 0 &&
                stage.bombCount[BombFlash] > 0)
                tap(KeyFlash);
            else if (stage.bombCount[BombFlash] > 0 && (danger || bulletCount >= 24))
                tap(KeyFlash);
        }
    }

    for (int key : {KeyLeft, KeyRight, KeyUp, KeyDown, KeySpace}) {
        if (want[key] && !pilot.held[key]) event(ScriptEvent::Down, key);
        if (!want[key] && pilot.held[key]) event(ScriptEvent::Up, key);
        pilot.held[key] = want[key];
    }
}

}  // namespace runner
