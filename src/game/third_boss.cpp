// The third stage's boss. The core drops in, then patrols along x while the
// pose cycle bends the tentacles; at the end of each cycle it holds still for
// three seconds and streams lasers. The segments have no behaviour of their
// own: the core places them, parents before children, every frame.
#include "game/third_boss.h"

#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

// Rows 9-24 repeat 1-8 twice; rows 47-55 run 45 back to 37. A cycle is
// 25170 ms.
// clang-format off
const ThirdBossPose thirdBossPoses[ThirdBossPoseCount] = {
    //  ms    core    s1     s2     s3     s4     s5     s6     s7     s8
    { 460, {    0,     0,     0,     0,     0,     0,     0,     0,     0}},  // 0
    // 1-8: a wave down the tentacles
    { 230, {    0,   200,  -200,     0,     0,  -200,   200,     0,     0}},  // 1
    { 230, {    0,   141,  -141,  -141,   141,  -141,   141,   141,  -141}},  // 2
    { 230, {    0,     0,     0,  -200,   200,     0,     0,   200,  -200}},  // 3
    { 230, {    0,  -141,   141,  -141,   141,   141,  -141,   141,  -141}},  // 4
    { 230, {    0,  -200,   200,     0,     0,   200,  -200,     0,     0}},  // 5
    { 230, {    0,  -141,   141,   141,  -141,   141,  -141,  -141,   141}},  // 6
    { 230, {    0,     0,     0,   200,  -200,     0,     0,  -200,   200}},  // 7
    { 230, {    0,   141,  -141,   141,  -141,  -141,   141,  -141,   141}},  // 8
    // 9-16, 17-24: the wave twice more
    { 230, {    0,   200,  -200,     0,     0,  -200,   200,     0,     0}},  // 9
    { 230, {    0,   141,  -141,  -141,   141,  -141,   141,   141,  -141}},  // 10
    { 230, {    0,     0,     0,  -200,   200,     0,     0,   200,  -200}},  // 11
    { 230, {    0,  -141,   141,  -141,   141,   141,  -141,   141,  -141}},  // 12
    { 230, {    0,  -200,   200,     0,     0,   200,  -200,     0,     0}},  // 13
    { 230, {    0,  -141,   141,   141,  -141,   141,  -141,  -141,   141}},  // 14
    { 230, {    0,     0,     0,   200,  -200,     0,     0,  -200,   200}},  // 15
    { 230, {    0,   141,  -141,   141,  -141,  -141,   141,  -141,   141}},  // 16
    { 230, {    0,   200,  -200,     0,     0,  -200,   200,     0,     0}},  // 17
    { 230, {    0,   141,  -141,  -141,   141,  -141,   141,   141,  -141}},  // 18
    { 230, {    0,     0,     0,  -200,   200,     0,     0,   200,  -200}},  // 19
    { 230, {    0,  -141,   141,  -141,   141,   141,  -141,   141,  -141}},  // 20
    { 230, {    0,  -200,   200,     0,     0,   200,  -200,     0,     0}},  // 21
    { 230, {    0,  -141,   141,   141,  -141,   141,  -141,  -141,   141}},  // 22
    { 230, {    0,     0,     0,   200,  -200,     0,     0,  -200,   200}},  // 23
    { 230, {    0,   141,  -141,   141,  -141,  -141,   141,  -141,   141}},  // 24
    // 25-32: both tentacles curl and uncurl
    { 460, {    0,   409,   409,   409,   409,   409,   409,   409,   409}},  // 25
    { 460, {    0,     0,     0,     0,     0,     0,     0,     0,     0}},  // 26
    { 460, {    0,   409,   409,   409,   409,   409,   409,   409,   409}},  // 27
    { 460, {    0,     0,     0,     0,     0,     0,     0,     0,     0}},  // 28
    { 460, {    0,  -409,  -409,  -409,  -409,  -409,  -409,  -409,  -409}},  // 29
    { 460, {    0,     0,     0,     0,     0,     0,     0,     0,     0}},  // 30
    { 460, {    0,  -409,  -409,  -409,  -409,  -409,  -409,  -409,  -409}},  // 31
    { 460, {    0,     0,     0,     0,     0,     0,     0,     0,     0}},  // 32
    // 33-36: the inner segments fling out
    { 460, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 33
    { 460, {    0,     0,     0,     0,     0,     0,     0,     0,     0}},  // 34
    { 460, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 35
    { 460, {    0,     0,     0,     0,     0,     0,     0,     0,     0}},  // 36
    // 37-46: a ripple out along the tentacles
    { 230, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 37
    { 230, {    0,  1024, -1024,     0,     0,     0,     0,   512,     0}},  // 38
    { 230, {    0,  1024, -1024,     0,     0,   512,     0, -1024,     0}},  // 39
    { 230, {    0,  1024, -1024,   512,     0, -1024,     0,   512,     0}},  // 40
    { 230, {    0,  1536, -1024, -1024,     0,   512,     0,     0,     0}},  // 41
    { 230, {    0,  1024, -1536,     0,  1024,     0,  -512,     0,     0}},  // 42
    { 230, {    0,  1024, -1024,     0,  -512,     0,  1024,     0,  -512}},  // 43
    { 230, {    0,  1024, -1024,     0,     0,     0,  -512,     0,  1024}},  // 44
    { 230, {    0,  1024, -1024,     0,     0,     0,     0,     0,  -512}},  // 45
    { 230, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 46
    // 47-55: and back in
    { 230, {    0,  1024, -1024,     0,     0,     0,     0,     0,  -512}},  // 47
    { 230, {    0,  1024, -1024,     0,     0,     0,  -512,     0,  1024}},  // 48
    { 230, {    0,  1024, -1024,     0,  -512,     0,  1024,     0,  -512}},  // 49
    { 230, {    0,  1024, -1536,     0,  1024,     0,  -512,     0,     0}},  // 50
    { 230, {    0,  1536, -1024, -1024,     0,   512,     0,     0,     0}},  // 51
    { 230, {    0,  1024, -1024,   512,     0, -1024,     0,   512,     0}},  // 52
    { 230, {    0,  1024, -1024,     0,     0,   512,     0, -1024,     0}},  // 53
    { 230, {    0,  1024, -1024,     0,     0,     0,     0,   512,     0}},  // 54
    { 230, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 55
    // 56-59: the core turns around and back
    {1000, { 2048,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 56
    {1000, { 4096,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 57
    {1000, { 2048,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 58
    {1000, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 59
    // 60-63: the tentacles snap
    { 460, {    0,   512,  -512,     0,     0,  1024, -1024,     0,     0}},  // 60
    { 460, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 61
    { 460, {    0,   512,  -512,     0,     0,  1024, -1024,     0,     0}},  // 62
    { 460, {    0,  1024, -1024,     0,     0,     0,     0,     0,     0}},  // 63
    // 64-65: the hold, the laser stream
    { 460, {    0,   400,  -400,     0,     0, -1500,  1500,     0,     0}},  // 64
    {3000, {    0,   400,  -400,     0,     0, -1500,  1500,     0,     0}},  // 65
};
// clang-format on

// Slots 1, 3, 5, 7 are one tentacle, 2, 4, 6, 8 the other.
const ThirdBossLimb thirdBossLimbs[8] = {
    {0, 50, 150, 80, 0}, {0, 50, -150, 80, 0}, {1, 80, 0, 80, 0},  {2, 80, 0, 80, 0},
    {3, 80, 0, 80, 0},   {4, 80, 0, 80, 0},    {5, 80, 0, 133, 0}, {6, 80, 0, 133, 0},
};

namespace {

// Values of the core's phase. The change to fighting happens once z has dropped below 0, and
// nothing in the update goes back to descending.
enum ThirdBossPhase : int { ThirdBossDescending = 0, ThirdBossFighting = 1 };

// The least time between two lasers of the stream. The update fires at most one laser a call, so a
// frame longer than this thins the stream instead of firing several at once.
constexpr uint32_t LaserStreamMs = 50;

// Steps to the next row when the current one is reached (one row a frame at
// most), then sets every angle between the two rows, unclamped.
void animatePose(Enemy& core, SceneObject& o, uint32_t now) {
    // The tick moves on by the row's own time, not to now, so a late frame does not stretch the
    // cycle. With eventTick 1000 and a 230 ms row, a call at 1500 moves the tick to 1230 and
    // leaves 270 ms for the next row; if that is also 230 ms long, the pose overshoots to about
    // 1.17 of the way until the next call steps again.
    if (core.eventTick + uint32_t(thirdBossPoses[bosses.poseIndex].ms) < now) {
        core.eventTick += uint32_t(thirdBossPoses[bosses.poseIndex].ms);
        bosses.poseIndex = (bosses.poseIndex + 1) % ThirdBossPoseCount;
    }
    // The row being left. For row 0 that is row 65, so the cycle closes without a jump.
    const ThirdBossPose& p = thirdBossPoses[bosses.poseIndex == 0 ? ThirdBossPoseCount - 1 : bosses.poseIndex - 1];
    const ThirdBossPose& c = thirdBossPoses[bosses.poseIndex];
    float elapsed = float(now - core.eventTick);
    float value[9];
    // Linear blend from p to c. Halfway from row 1 to row 2, 115 of 230 ms, slot 1 gets 200 - 59 *
    // 0.5 = 170.5. The division relies on every row having a time above zero.
    for (int i = 0; i < 9; i++) value[i] = float(p.angle[i]) + float(c.angle[i] - p.angle[i]) * elapsed / float(c.ms);
    // 2048 is half a turn, so an offset of 0 points the core toward lower x. Rows 56 and 57 take
    // it through one full turn, and rows 58 and 59 unwind it.
    o.angleZ = truncInt(value[0] + 2048);
    // Only stores the bends; placeSegments turns them into angles and positions later in the same
    // frame.
    for (int k = 1; k <= 8; k++) thirdBossBend(field.enemies[k]) = value[k];
}

// Walks each tentacle outward from the core, adding each segment's bend to its parent's angle, so
// a bend near the core swings everything beyond it. The core's position and angle must be final
// for the frame before this runs. Slots have to go in rising order: each parent has a lower slot
// than its child, and its Scene entry is read after it was placed.
void placeSegments(Enemy& core, uint32_t now) {
    ThirdBossCoreParams params(core);
    for (int k = 1; k <= 8; k++) {
        Enemy& s = field.enemies[k];
        SceneObject& o = Scene[s.object];
        const ThirdBossLimb& limb = thirdBossLimbs[k - 1];
        const SceneObject& parent = Scene[field.enemies[limb.parent].object];
        int hp = parent.angleZ;
        // Angles use their low 12 bits only: the sum wraps, as on the
        // original processor, even when a stalled pose has run far out.
        int h = int(uint32_t(hp) + uint32_t(truncInt(thirdBossBend(s))));
        float cp = cosOf(hp), sp = sinOf(hp), c = cosOf(h), sn = sinOf(h);
        o.angleZ = h;
        // The joint offset turns with the parent, the centre offset with the segment itself. With
        // the core at 2048 and no bend, slot 1's joint (50, 150) becomes (-50, -150) and its
        // centre (80, 0) becomes (-80, 0), which puts it at -130, -150 from the core.
        o.position.x =
            parent.position.x + (cp * limb.jointX - sp * limb.jointY) + (c * limb.centreX - sn * limb.centreY);
        o.position.y =
            parent.position.y + (sp * limb.jointX + cp * limb.jointY) + (sn * limb.centreX + c * limb.centreY);
        o.position.z = parent.position.z;
        // The tentacles hold fire in the first form.
        if (core.phase != ThirdBossDescending && params.form > 0) fireOnTimer(k, "N", now);
    }
}

}  // namespace

// Runs the whole boss for one frame in a fixed order: move the core, fire, set the pose, then
// place the segments around the result. The segments are placed during the descent too, so they
// come down with the core, using whatever bends their rows hold.
void updateThirdBossCore(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    Vec3& p = o.position;
    ThirdBossCoreParams params(e);
    if (e.phase == ThirdBossDescending) {
        p.z -= 100 * frameScale;
        // Landing starts the fight from a known state. Pose index 1 with the tick at now means
        // leaving row 0 with no time elapsed, so the tentacles start straight. The index has to be
        // set here because it lives outside the enemy table and a stage reset leaves it as it was.
        // The phase changes before the check further down, so the pose is already applied in this
        // frame.
        if (p.z < 0) {
            p.z = 0;
            e.phase = ThirdBossFighting;
            params.patrolDirection = -1;
            params.form = 0;
            e.eventTick = now;
            bosses.poseIndex = 1;
        }
    } else {
        // Patrols between x 800 and 1500. Clamping before turning keeps a long frame from carrying
        // the core past an end. The patrol also runs during the hold pose, where only the angles
        // stand still.
        p.x += 100 * frameScale * params.patrolDirection;
        if (p.x > 1500) {
            p.x = 1500;
            params.patrolDirection = -1;
        }
        if (p.x < 800) {
            p.x = 800;
            params.patrolDirection = 1;
        }
        // The index names the row being moved toward, and row 65 has the same angles as row 64, so
        // the stream lasts for the 3000 ms in which the pose does not change. The index is the one
        // left by the previous frame, since animatePose runs after this.
        if (bosses.poseIndex == ThirdBossHoldPose && now > e.nextFireTick) {
            e.nextFireTick = now + LaserStreamMs;
            // 100 units toward lower x, the way the core points during the hold. The offset does
            // not turn with angleZ.
            const Vec3 muzzle{p.x - 100, p.y, p.z};
            fireBulletPattern(muzzle, "L");
            // Tested before the count goes up, so shots 0, 6, 12 and so on bring the fan. The
            // count carries over from one hold to the next, so a stream need not begin with one.
            if (bosses.coreShotCount % 6 == 0) fireBulletPattern(muzzle, "Cijhkg");
            bosses.coreShotCount++;
        }
    }
    // Skipped while descending, when eventTick does not yet hold the start of a pose.
    if (e.phase != ThirdBossDescending) animatePose(e, o, now);
    placeSegments(e, now);
}

}  // namespace pelikor
