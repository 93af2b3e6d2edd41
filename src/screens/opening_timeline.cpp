// The opening's film as a table of timed phases. Only the phase whose window
// holds the elapsed time does its work; entries keep what they were last
// given, so a phase skipped by a long frame leaves the scene as the one
// before it left it.
#include <cmath>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "screens/opening.h"
#include "shared/random.h"
#include "shared/screen_mode.h"

namespace pelikor {

namespace {

// Scene entries of the film. The hangar's entries are used again in space:
// its tube segments for the squadron, the fighters' launch gear for the
// streaks and the shots.
// clang-format off
enum : int {
    Camera = 0,
    FirstTube = 1, LastTube = 9,  // ahead of the fighters
    EndWall = 10,
    // Fighter k has its hatch k - 3, its carriage k + 3 and its catapult k + 6.
    FirstHatch = 11, FirstFighter = 14, FirstCarriage = 17, FirstCatapult = 20,
    Player = 14,
    FirstRearTube = 23,           // behind the end wall
    LastHangarEntry = 25,
    Structure = 26,
    FirstPylon = 27, LastPylon = 32,
    FirstStreak = 15, LastStreak = 44,
    FirstStar = 50, LastStar = 79,
    Leader = 1, FirstEscort = 2, LastEscort = 9,
    FirstShot = 15, LastShot = 24,
    LastFilmEntry = 79,
};
// clang-format on
constexpr int FighterCount = 3, ShotCount = LastShot - FirstShot + 1, StarCount = LastStar - FirstStar + 1;

constexpr int hatchOf(int fighter) { return fighter - 3; }
constexpr int carriageOf(int fighter) { return fighter + 3; }
constexpr int catapultOf(int fighter) { return fighter + 6; }

SceneObject& entry(int k) { return Scene[k]; }
Model* model(int k) { return &models[k]; }
float lerp(float from, float to, float f) { return from + (to - from) * f; }

void advancePhase(uint32_t length, uint32_t elapsed) {
    opening.phaseStart = opening.phaseEnd;
    opening.phaseEnd = opening.phaseStart + length;
    opening.phaseTime = float(elapsed - opening.phaseStart);
    opening.phaseLength = float(length);
}

void show(int k, int visible) { entry(k).visible = visible; }
void hide(int from, int to) {
    for (int k = from; k <= to; k++) entry(k).visible = 0;
}

// A one-time step, done by the first frame that asks for it.
void once(int& ready, void (*step)()) {
    if (!ready) return;
    step();
    ready = 0;
}

int randomSpread() { return pelikor::rand() % 4000 - 2000; }

void aimAt(int k) { KvAimObject(&entry(Camera), &entry(k).position); }

// ---------------------------------------------------------------- the hangar

// The fighters in the order they launch, each with the x it starts from.
struct Launch {
    int fighter;
    float startX;
};
constexpr Launch Launches[FighterCount] = {{16, -520}, {15, -600}, {Player, -680}};

void setCatapultColour(float red, float green, float blue) {
    Model* m = model(ModelCatapult);
    if (m->materialCount < 1) return;
    m->materials[0].color.red = uint8_t(int(red));
    m->materials[0].color.green = uint8_t(int(green));
    m->materials[0].color.blue = uint8_t(int(blue));
}
void redUp(float f) { setCatapultColour(147 + 108 * f, 227 - 227 * f, 198 - 198 * f); }
void redDown(float f) { setCatapultColour(255 - 108 * f, 227 * f, 198 * f); }

// The catapult of a fighter gone sinks back into the floor.
template <int n>
void sinkCatapult(float f) {
    entry(catapultOf(Launches[n].fighter)).position.z = lerp(0, -70, f);
}

// The hatch in front of the fighter slides open; the one launched before
// is gone from the tube.
template <int n>
void openHatch(float f) {
    const Launch& l = Launches[n];
    if constexpr (n > 0) {
        show(Launches[n - 1].fighter, 0);
        sinkCatapult<n - 1>(f);
    }
    entry(hatchOf(l.fighter)).position.x = lerp(l.startX, l.startX + 70, f);
}

// The fighter rises on its carriage to the rails.
template <int n>
void rise(float f) {
    const int fighter = Launches[n].fighter, carriage = carriageOf(fighter);
    if constexpr (n > 0) show(catapultOf(Launches[n - 1].fighter), 0);
    show(hatchOf(fighter), 0);
    entry(fighter).position.y = lerp(-300, 0, f);
    show(carriage, 1);
    entry(carriage).position.y = lerp(-300, 0, f);
}

// The fighter swings from upright on its carriage down onto the rails.
template <int n>
void swing(float f) {
    const Launch& l = Launches[n];
    int a = int(1024 - 1024 * f);
    SceneObject& s = entry(l.fighter);
    s.angleY = a;
    s.position.x = l.startX + 100 * cosOf(a & 4095);
    s.position.z = 20 + 100 * sinOf(a & 4095);
    entry(carriageOf(l.fighter)).angleY = int(4096 - 1024 * f);
    if (opening.phaseTime > opening.phaseLength * 3 / 4) s.visible = 1;
    // The player's fighter flies on from here: it is set exactly level.
    if (l.fighter == Player) s.position.y = 0;
}

// The carriage gives the fighter over to the catapult rising under it.
template <int n>
void raiseCatapult(float f) {
    const int fighter = Launches[n].fighter, catapult = catapultOf(fighter);
    entry(fighter).angleY = 0;
    show(carriageOf(fighter), 0);
    show(catapult, 1);
    entry(catapult).position.z = lerp(-70, 0, f);
}

// The catapult fires the fighter down the tube.
template <int n>
void fire(float f) {
    const Launch& l = Launches[n];
    entry(l.fighter).position.x = lerp(l.startX, l.startX + 2250, f);
    redDown(f);
}

// -------------------------------------------------------------- out in space

void placeStars() {
    for (int k = FirstStar; k <= LastStar; k++) {
        float x = float(randomSpread());
        float y = float(randomSpread());
        float z = float(randomSpread());
        int az = pelikor::rand() % 256;
        int ay = pelikor::rand() % 256;
        int ax = pelikor::rand() % 256;
        KvSetObject(&entry(k), 1, 1, x, y, z, az, ay, ax, model(ModelStar));
    }
    for (int k = FirstPylon; k <= LastPylon; k++) show(k, 1);
}

void placeStreaks() {
    hide(FirstStar, LastStar);
    for (int k = FirstStreak; k <= LastStreak; k++) {
        float x = float(randomSpread());
        float y = float(randomSpread());
        float z = float(randomSpread());
        KvSetObject(&entry(k), 1, 1, x, y, z, 0, 0, 0, model(ModelStreak));
    }
}

void leaveTube(float) {
    show(Structure, 1);
    show(catapultOf(Player), 0);
}
void starsOnce(float) { once(opening.openingStarsReady, placeStars); }
// Nothing of the hangar is left behind the fighter.
void leaveHangar(float) {
    hide(Camera, LastHangarEntry);
    show(Player, 1);
}
void passStructure(float) { hide(Structure, LastPylon); }
void jump(float) { once(opening.openingStreaksReady, placeStreaks); }
// Out of the jump: seen from the cockpit, the fighter slows to a stop.
void leaveJump(float f) {
    show(Player, 0);
    float g = (f - 1) * (f - 1);
    entry(Player).position.x = 20000 - 20000 * g * g;
}

// ----------------------------------------------------------- the squadron

// Entries 1 to 9: three of each enemy kind, each with its home point in the
// direction fields, which the renderer does not read for them.
void placeSquadron() {
    hide(FirstStreak, LastStreak);
    for (int i = 0; i < StarCount; i++) {
        SceneObject& star = entry(FirstStar + i);
        star.visible = 1;
        star.position = entry(FirstStreak + i).position;
        star.position.x -= 20030;
    }
    const int kinds[3] = {ModelTk, ModelHf, ModelFil};
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            SceneObject& s = entry(Leader + 3 * i + j);
            KvSetObject(&s, 1, 1, 0, 0, 0, 0, 0, 0, model(kinds[j]));
            float hx = float(1500 - pelikor::rand() % 200);
            float hy = float(pelikor::rand() % 1000 - 500);
            float hz = float(pelikor::rand() % 1000 - 500);
            s.direction = {hx, hy, hz};
        }
    }
}

void keepHomes() {
    for (int k = Leader; k <= LastEscort; k++) entry(k).direction = entry(k).position;
}

void moveSquadron(float f) {
    for (int k = FirstEscort; k <= LastEscort; k++) {
        SceneObject& s = entry(k);
        const Vec3& h = s.direction;
        int b = (100 * k - 400) & 4095;
        s.position.x = h.x - 800 * cosOf(b) * f;
        s.position.y = h.y + 200 * sinOf(b) * f;
        s.position.z = h.z + 100 * sinOf(b) * f;
    }
    SceneObject& leader = entry(Leader);
    const Vec3& h = leader.direction;
    leader.position.x = h.x - 400 * f;
    leader.position.y = h.y - h.y * f;
    leader.position.z = h.z - (h.z + 20) * f;
}

void fireLasers(float f) {
    float l = entry(Leader).position.x;
    for (int i = 0; i < ShotCount; i++) {
        SceneObject& s = entry(FirstShot + i);
        if (i <= 10 * f) {
            const Vec3& p = entry(Leader).position;
            KvSetObject(&s, 1, 1, p.x, p.y, p.z, 0, 0, 0, model(ModelMissile2));
        }
        s.position.x = l - (l - 200) * f + i * l / 10;
    }
}

// The stream keeps passing the camera while it slides aside.
void streamLasers(float f) {
    float l = entry(Leader).position.x;
    for (int i = 0; i < ShotCount; i++)
        entry(FirstShot + i).position.x = std::fmod(10000 + l - 3 * f * (l + 30) + i * l / 10, l);
}

// The view banks while it slides aside, always looking at the leader.
void cameraDodges(float f) {
    SceneObject& c = entry(Camera);
    c.position.y = 600 * f;
    // Stays in the entry until phase 40 sets it back to 0.
    c.rotationOrder = 7;
    const Vec3& p = entry(Leader).position;
    c.direction = {p.x - c.position.x, p.y - c.position.y, p.z - c.position.z};
    // Goes from 4096 to 3584 in the first quarter, then the field keeps its last value.
    if (f <= 0.25f) c.directionAngle = int(4096 - 2048 * f);
}

void fighterShots(float f, float start, bool arm) {
    for (int i = 0; i < ShotCount; i++) {
        SceneObject& s = entry(FirstShot + i);
        if (arm && i <= 10 * f) KvSetObject(&s, 1, 1, 0, 0, 0, 0, 0, 0, model(ModelShot));
        s.position.x = start + 2000 * f - 200 * i;
    }
}

void meetSquadron(float f) {
    once(opening.openingSquadronReady, placeSquadron);
    moveSquadron(f);
}
void squadronFires(float f) {
    once(opening.openingHomesReady, keepHomes);
    fireLasers(f);
    moveSquadron(f);
}
void dodge(float f) {
    once(opening.openingDodgeReady, keepHomes);
    cameraDodges(f);
    streamLasers(f);
    moveSquadron(f);
}
// The leader alone ahead, the player's fighter at the camera's feet firing.
void fireAtLeader(float f) {
    hide(FirstEscort, LastEscort);
    hide(FirstShot, LastShot);
    KvSetObject(&entry(Leader), 1, 1, 2000, 0, 0, 2660, 0, 0, model(ModelTk));
    KvSetObject(&entry(Player), 1, 1, 0, 0, 0, 0, 0, 0, model(ModelPelikor));
    entry(Camera).rotationOrder = 0;
    fighterShots(f, 0, true);
}
void drawTumble() {
    for (int& spin : opening.explosionSpin) spin = pelikor::rand() % 256;
}
void explodeLeader(float f) {
    once(opening.openingExplosionReady, drawTumble);
    Model* burst = model(opening.phaseTime < 3001 ? ModelExplode1 : ModelExplode2);
    const int* spin = opening.explosionSpin;
    KvSetObject(&entry(Leader), 1, 1, 2000, 0, 0, int(4 * spin[0] * f), int(4 * spin[1] * f), int(4 * spin[2] * f),
                burst);
    fighterShots(f, 2000, false);
}
void clearScene(float) { hide(Camera, LastFilmEntry); }
void handOverToTitle(float) {
    screen.screenMode = ModeTitle;
    screen.modeEntered = 0;
}

// ---------------------------------------------------------------- the table

// Where one coordinate goes over a phase: from start to end, in the world
// or as an offset from the player's fighter; FromKept (`Kept` in the
// table) leaves it as it is.
enum TrackFrom : uint8_t { FromKept, FromWorld, FromFighter };
struct Track {
    TrackFrom from = FromKept;
    float start = 0, end = 0;
};
constexpr Track world(float start, float end) { return {FromWorld, start, end}; }
constexpr Track world(float at) { return world(at, at); }
constexpr Track fromFighter(float start, float end) { return {FromFighter, start, end}; }
constexpr Track fromFighter(float at) { return fromFighter(at, at); }
constexpr Track Kept{};

void move(float& coordinate, const Track& t, float fighter, float f) {
    if (t.from == FromWorld)
        coordinate = lerp(t.start, t.end, f);
    else if (t.from == FromFighter)
        coordinate = fighter + lerp(t.start, t.end, f);
}

// The camera's angleZ when a phase sets its angles (the other two are 0).
enum CameraTurn : int { TurnKept = -1, TurnAhead = 0, TurnRight = 3072 };
constexpr int NoAim = -1;

struct CameraMove {
    Track x = {}, y = {}, z = {};
    CameraTurn turn = TurnKept;
    int aim = NoAim;  // the entry it looks at, after it moves
};
constexpr CameraMove follow(float dx, float dy, float dz, CameraTurn turn = TurnAhead) {
    return {fromFighter(dx), fromFighter(dy), fromFighter(dz), turn};
}

// What is kept around the camera as it moves: the stars or the streaks.
enum Backdrop : uint8_t { BackdropNone, BackdropStars, BackdropStreaks };

// The frame's background.
enum Background : uint8_t { BackgroundBlack, BackgroundStrobe, BackgroundFade };

// A phase, its parts done in this order: its own work, the player's
// fighter, the camera, the stars or streaks around it.
struct Phase {
    uint32_t length = 0;  // ms
    void (*work)(float f) = nullptr;
    Track fighterX = {}, fighterZ = {};
    CameraMove camera = {};
    Backdrop backdrop = BackdropNone;
    Track streakLength = {};
    bool cockpit = false;
    OpeningView view = OpeningViewScene;
    Background background = BackgroundBlack;
    // The frame ends with the phase: the stars stop turning, the tube's
    // lights keep their red.
    bool endsFrame = false;
};

// The camera's columns are {x, y, z, turn, aim}: world(a, b) goes from a to
// b over the phase, fromFighter(a, b) the same as an offset from the
// player's fighter, Kept stays where it is.
// clang-format off
constexpr Phase Phases[OpeningPhaseCount] = {
    // 1-17: the hangar. Two fighters launch, then the player's readies.
    {.length = 750, .work = openHatch<0>},
    {.length = 2250, .work = rise<0>},
    {.length = 2250, .work = swing<0>},
    {.length = 1500, .work = raiseCatapult<0>},
    {.length = 1500, .work = redUp},
    {.length = 750, .work = fire<0>},
    {.length = 1500, .work = openHatch<1>},
    {.length = 2250, .work = rise<1>},
    {.length = 2250, .work = swing<1>},
    {.length = 2250, .work = raiseCatapult<1>},
    {.length = 1500, .work = redUp},
    {.length = 750, .work = fire<1>},
    {.length = 1500, .work = openHatch<2>},
    {.length = 2250, .work = rise<2>},
    {.length = 2250, .work = swing<2>},
    {.length = 1500, .work = raiseCatapult<2>},
    {.length = 1500, .work = redUp},
    // 18-21: the player's launch, the camera after it and then aboard.
    {.length = 950, .work = redDown, .fighterX = world(-680, 320),
     .camera = {world(110, 510), Kept, Kept, TurnKept, Player}},
    {.length = 1300, .work = sinkCatapult<2>, .fighterX = world(320, 1320),
     .camera = {world(510, 1310), Kept, Kept, TurnKept, Player}},
    {.length = 2000, .work = leaveTube, .fighterX = world(1320, 3320),
     .camera = follow(40, 0, 20), .cockpit = true},
    {.length = 2000, .fighterX = world(3320, 5320),
     .camera = {fromFighter(300), world(110), world(40), TurnKept, Player}},
    // 22-32: out past the structure, among the stars.
    {.length = 2000, .work = starsOnce, .fighterX = world(5320, 7320),
     .camera = {Kept, Kept, world(40, 640), TurnKept, Player}, .backdrop = BackdropStars},
    {.length = 2000, .work = leaveHangar, .fighterX = world(7320, 9320),
     .camera = {world(5620, 10620), world(110, 1110), Kept, TurnKept, Player}, .backdrop = BackdropStars},
    {.length = 2000, .fighterX = world(9320, 11320), .fighterZ = world(20, 1020),
     .camera = {Kept, world(1110, -890), Kept, TurnKept, Player}, .backdrop = BackdropStars},
    {.length = 2000, .fighterX = world(11320, 13320), .fighterZ = world(1020, 2020),
     .camera = {fromFighter(300), fromFighter(0), fromFighter(200), TurnKept, Structure}, .backdrop = BackdropStars},
    {.length = 3500, .fighterX = world(13320, 16820),
     .camera = {world(15320), fromFighter(300), fromFighter(50), TurnKept, Player}, .backdrop = BackdropStars},
    {.length = 3600, .fighterX = world(16820, 20320),
     .camera = {world(18820), fromFighter(-500), fromFighter(100), TurnKept, Player}, .backdrop = BackdropStars},
    {.length = 3500, .fighterX = world(20320, 23820),
     .camera = {world(22320), fromFighter(40), fromFighter(200), TurnKept, Player}, .backdrop = BackdropStars},
    {.length = 4000, .work = passStructure, .fighterX = world(23820, 27320),
     .camera = {fromFighter(40), fromFighter(300, 50), fromFighter(20), TurnRight}, .backdrop = BackdropStars},
    {.length = 6500, .fighterX = world(27320, 33320),
     .camera = {fromFighter(-1000, 50), fromFighter(53, -47), fromFighter(43), TurnAhead}, .backdrop = BackdropStars},
    {.length = 3000, .fighterX = world(33820, 36820),
     .camera = follow(-300, 50, 50), .backdrop = BackdropStars},
    {.length = 1000, .fighterX = world(30820, 40820),
     .camera = {world(30520, 31520), fromFighter(50), fromFighter(50), TurnAhead}, .backdrop = BackdropStars},
    // 33-36: the jump, through the streaks.
    {.length = 4000, .work = jump, .fighterX = world(0, 20000),
     .camera = follow(30, 0, 20), .backdrop = BackdropStreaks, .streakLength = world(3000), .cockpit = true},
    {.length = 3500, .fighterX = world(0, 35000),
     .camera = {world(10000, 27500), fromFighter(300), fromFighter(100), TurnKept, Player},
     .backdrop = BackdropStreaks, .streakLength = world(3000)},
    {.length = 3500, .fighterX = world(0, 35000),
     .camera = {world(10000, 27500), fromFighter(-100), fromFighter(50), TurnKept, Player},
     .backdrop = BackdropStreaks, .streakLength = world(3000)},
    {.length = 5000, .work = leaveJump,
     .camera = follow(30, 0, 20), .backdrop = BackdropStreaks, .streakLength = world(3000, 0), .cockpit = true},
    // 37-41: the squadron, its fire, the dodge and the leader's end.
    {.length = 3000, .work = meetSquadron,
     .camera = {world(0), world(0), world(0), TurnAhead}, .backdrop = BackdropStars, .cockpit = true},
    {.length = 1000, .work = squadronFires, .backdrop = BackdropStars, .cockpit = true},
    {.length = 3000, .work = dodge, .backdrop = BackdropStars, .cockpit = true},
    {.length = 3000, .work = fireAtLeader,
     .camera = {world(1000), world(200), world(300), TurnAhead, FirstShot}, .backdrop = BackdropStars},
    {.length = 4000, .work = explodeLeader,
     .camera = {world(1000, 1950), world(200, 50), world(300), TurnKept, Leader}, .backdrop = BackdropStars,
     .background = BackgroundStrobe},
    // 42-43: the title logo.
    {.length = 1000, .work = clearScene, .view = OpeningViewLogoShrinking, .background = BackgroundFade,
     .endsFrame = true},
    {.length = 1000, .work = handOverToTitle, .view = OpeningViewLogoInPlace},
};
// clang-format on

constexpr uint32_t startOfPhase(int n) { return n == 0 ? 0 : startOfPhase(n - 1) + Phases[n - 1].length; }
static_assert(startOfPhase(OpeningPhaseCount - 1) == OpeningTitleTick, "the last phase hands over to the title");
static_assert(startOfPhase(OpeningPhaseCount) == OpeningLength);

void moveCamera(const CameraMove& m, float f) {
    SceneObject& c = entry(Camera);
    const Vec3 fighter = entry(Player).position;
    move(c.position.x, m.x, fighter.x, f);
    move(c.position.y, m.y, fighter.y, f);
    move(c.position.z, m.z, fighter.z, f);
    if (m.turn != TurnKept) {
        c.angleZ = m.turn;
        c.angleY = 0;
        c.angleX = 0;
    }
    if (m.aim != NoAim) aimAt(m.aim);
}

plat::ColorRef backgroundOf(Background b, float f) {
    int v = 0;
    // Black, then a ramp to white every 256 ms: the blast's flashes.
    if (b == BackgroundStrobe && opening.phaseTime > 2488) v = int(opening.phaseTime - 2488) % 256;
    // White to black under the logo.
    if (b == BackgroundFade) v = int(255 - 255 * f);
    return plat::rgb(v, v, v);
}

void runPhase(const Phase& p, float f) {
    if (p.work) p.work(f);
    Vec3& fighter = entry(Player).position;
    move(fighter.x, p.fighterX, 0, f);
    move(fighter.z, p.fighterZ, 0, f);
    moveCamera(p.camera, f);
    if (p.backdrop == BackdropStars) recycleStars();
    if (p.backdrop == BackdropStreaks) recycleStreaks(lerp(p.streakLength.start, p.streakLength.end, f));
    opening.cockpitPanel = p.cockpit;
    opening.openingView = p.view;
}

}  // namespace

void setupOpeningScene() {
    for (SceneObject& s : Scene) s.visible = 0;
    KvSetObject(&entry(Camera), 1, 1, 200, 110, 40, 2048, 0, 0, nullptr);
    for (int k = FirstTube; k <= LastTube; k++)
        KvSetObject(&entry(k), 1, 1, 600.0f * (k - 1), 0, 0, 0, 0, 0, model(ModelTube));
    KvSetObject(&entry(EndWall), 1, 1, -600, 0, 0, 2048, 0, 0, model(ModelWall));
    for (int i = 0; i < FighterCount; i++) {
        float step = 80.0f * i;
        KvSetObject(&entry(FirstHatch + i), 1, 1, -680 + step, -150, 0, 2048, 0, 0, model(ModelHatch));
        KvSetObject(&entry(FirstFighter + i), 0, 1, -680 + step, -300, 120, 0, 1024, 0, model(ModelPelikor));
        KvSetObject(&entry(FirstCarriage + i), 0, 1, -650 + step, -300, 0, 0, 0, 0, model(ModelCarriage));
        KvSetObject(&entry(FirstCatapult + i), 0, 1, -720 + step, 0, -70, 0, 0, 0, model(ModelCatapult));
        KvSetObject(&entry(FirstRearTube + i), 1, 1, -1200 - 600.0f * i, 0, 0, 0, 0, 0, model(ModelTube));
    }
    KvSetObject(&entry(Structure), 0, 1, 5100, 0, -400, 0, 0, 0, model(ModelStructure));
    for (int i = 0; i < 3; i++) {
        float x = 7000 - 1000.0f * i;
        KvSetObject(&entry(FirstPylon + i), 0, 1, x, 1100, -400, 512, 0, 0, model(ModelPylon));
        KvSetObject(&entry(FirstPylon + 3 + i), 0, 1, x, -1100, -400, 3584, 0, 0, model(ModelPylon));
    }
}

namespace {

// Moves an entry only on the axis where it has left the box around the camera, so a small set of
// stars fills an endless flight. With the camera at x = 1000 and angleZ 0, a star at 990 gets a
// new x from 1000 to 4999.
void recycleAround(int from, int to) {
    const SceneObject& c = entry(Camera);
    const Vec3 p = c.position;
    for (int k = from; k <= to; k++) {
        Vec3& s = entry(k).position;
        if (c.angleZ != 0) {
            if (s.x < p.x - 2000 || s.x > p.x + 2000) s.x = p.x + randomSpread();
        } else {
            // Ahead of a camera that looks along +x.
            if (s.x < p.x || s.x > p.x + 4000) s.x = p.x + pelikor::rand() % 4000;
        }
        if (s.y < p.y - 2000 || s.y > p.y + 2000) s.y = p.y + randomSpread();
        if (s.z < p.z - 2000 || s.z > p.z + 2000) s.z = p.z + randomSpread();
    }
}

}  // namespace

void recycleStars() { recycleAround(FirstStar, LastStar); }

void recycleStreaks(float length) {
    recycleAround(FirstStreak, LastStreak);
    // One shared model: every streak changes length together.
    Model* m = model(ModelStreak);
    if (m->vertexCount < 4) return;
    m->vertices[0].x = length / 2;
    m->vertices[1].x = length / 2;
    m->vertices[2].x = -length / 2;
    m->vertices[3].x = -length / 2;
}

plat::ColorRef runOpeningTimeline(uint32_t elapsed) {
    opening.openingView = OpeningViewScene;
    opening.cockpitPanel = 0;
    plat::ColorRef colour = 0;
    once(opening.openingSceneReady, setupOpeningScene);
    opening.phaseStart = opening.phaseEnd = 0;
    bool matched = false;
    for (const Phase& p : Phases) {
        advancePhase(p.length, elapsed);
        if (opening.phaseStart <= elapsed && elapsed < opening.phaseEnd) {
            matched = true;
            float f = opening.phaseTime / opening.phaseLength;
            runPhase(p, f);
            colour = backgroundOf(p.background, f);
            if (p.endsFrame) return colour;
        }
    }
    // A stall over the last window still ends the film.
    if (!matched && elapsed >= OpeningTitleTick) runPhase(Phases[OpeningPhaseCount - 1], 1);
    if (entry(FirstStar).visible) {
        for (int k = FirstStar; k <= LastStar; k++) {
            entry(k).angleZ += 10;
            entry(k).angleY += 20;
            entry(k).angleX += 5;
        }
    }
    if (entry(FirstTube).visible && entry(FirstTube).model == model(ModelTube) && models[ModelTube].materialCount > 2) {
        // The tube's red lights pulse over 3000 ms.
        uint32_t m = elapsed % 1500;
        float t = (elapsed / 1500) % 2 == 0 ? float(m) / 1500 : 1 - float(m) / 1500;
        models[ModelTube].materials[2].color.red = uint8_t(int(128 * t + 127));
    }
    return colour;
}

}  // namespace pelikor
