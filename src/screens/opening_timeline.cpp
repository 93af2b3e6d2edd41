// The opening's film as a list of timed phases. Only the phase whose window
// holds the elapsed time does its work; entries keep what they were last
// given, so a phase skipped by a long frame leaves the scene as the one
// before it left it.
#include <cmath>

#include "engine/models.h"
#include "engine/rotation.h"
#include "screens/opening.h"
#include "shared/random.h"
#include "shared/screen_mode.h"

namespace pelikor {

uint32_t phaseStart = 0, phaseEnd = 0;
float phaseTime = 0, phaseLength = 0;

int openingSceneReady = 1;
int openingStarsReady = 1;
int openingStreaksReady = 1;
int openingSquadronReady = 1;
int openingHomesReady = 1;
int openingDodgeReady = 1;
int openingExplosionReady = 1;
int explosionSpin[3] = {0, 0, 0};

namespace {

// Phase lengths in ms, phases 1 to 43.
const uint32_t phaseLengths[OpeningPhaseCount] = {
    750,  2250, 2250, 1500, 1500, 750,  1500, 2250, 2250, 2250, 1500,  // 1-11
    750,  1500, 2250, 2250, 1500, 1500, 950,  1300, 2000, 2000, 2000,  // 12-22
    2000, 2000, 2000, 3500, 3600, 3500, 4000, 6500, 3000, 1000, 4000,  // 23-33
    3500, 3500, 5000, 3000, 1000, 3000, 3000, 4000, 1000, 1000,        // 34-43
};

// Scene entries of the film.
// clang-format off
enum : int {
    Camera = 0,
    EndWall = 10,
    Player = 14,
    Structure = 26,
    FirstPylon = 27, LastPylon = 32,
    FirstStreak = 15, LastStreak = 44,
    FirstStar = 50, LastStar = 79,
    Leader = 1,
    FirstShot = 15,
};
// clang-format on

// The film's own models.
// clang-format off
enum : int {
    TubeModel = 55, WallModel = 56, HatchModel = 57, CarriageModel = 58, CatapultModel = 59,
    StructureModel = 61, PylonModel = 62, StreakModel = 63, StarModel = 64,
};
// clang-format on

uint32_t currentElapsed = 0;

SceneObject& entry(int k) { return Scene[k]; }
Model* model(int k) { return &models[k]; }
float lerp(float from, float to, float f) { return from + (to - from) * f; }

void advancePhase(uint32_t length) {
    phaseStart = phaseEnd;
    phaseEnd = phaseStart + length;
    phaseTime = float(currentElapsed - phaseStart);
    phaseLength = float(length);
}

void show(int k, int visible) { entry(k).visible = visible; }
void hide(int from, int to) {
    for (int k = from; k <= to; k++) entry(k).visible = 0;
}

// The fighter swings from upright on its carriage down onto the rails.
void launchSwing(int fighter, float h, float f) {
    int a = int(1024 - 1024 * f);
    SceneObject& s = entry(fighter);
    s.angleY = a;
    s.position.x = h + 100 * cosOf(a & 4095);
    s.position.z = 20 + 100 * sinOf(a & 4095);
    entry(fighter + 3).angleY = int(4096 - 1024 * f);
    if (phaseTime > phaseLength * 3 / 4) s.visible = 1;
}

void setCatapultColour(float red, float green, float blue) {
    Model* m = model(CatapultModel);
    if (m->materialCount < 1) return;
    m->materials[0].color.red = uint8_t(int(red));
    m->materials[0].color.green = uint8_t(int(green));
    m->materials[0].color.blue = uint8_t(int(blue));
}
void redUp(float f) { setCatapultColour(147 + 108 * f, 227 - 227 * f, 198 - 198 * f); }
void redDown(float f) { setCatapultColour(255 - 108 * f, 227 * f, 198 * f); }

void cameraAt(float x, float y, float z) { entry(Camera).position = {x, y, z}; }
void cameraFollows(float dx, float dy, float dz) {
    const Vec3& p = entry(Player).position;
    cameraAt(p.x + dx, p.y + dy, p.z + dz);
}
void cameraAngles(int z, int y, int x) {
    entry(Camera).angleZ = z;
    entry(Camera).angleY = y;
    entry(Camera).angleX = x;
}
void aimAt(int k) { KvAimObject(&entry(Camera), &entry(k).position); }

int randomSpread() { return pelikor::rand() % 4000 - 2000; }

void placeStars() {
    for (int k = FirstStar; k <= LastStar; k++) {
        float x = float(randomSpread());
        float y = float(randomSpread());
        float z = float(randomSpread());
        int az = pelikor::rand() % 256;
        int ay = pelikor::rand() % 256;
        int ax = pelikor::rand() % 256;
        KvSetObject(&entry(k), 1, 1, x, y, z, az, ay, ax, model(StarModel));
    }
    for (int k = FirstPylon; k <= LastPylon; k++) show(k, 1);
}

void placeStreaks() {
    hide(FirstStar, LastStar);
    for (int k = FirstStreak; k <= LastStreak; k++) {
        float x = float(randomSpread());
        float y = float(randomSpread());
        float z = float(randomSpread());
        KvSetObject(&entry(k), 1, 1, x, y, z, 0, 0, 0, model(StreakModel));
    }
}

// Entries 1 to 9: three of each enemy kind, each with its home point in the
// direction fields, which the renderer does not read for them.
void placeSquadron() {
    hide(FirstStreak, LastStreak);
    for (int i = 0; i < 30; i++) {
        SceneObject& star = entry(FirstStar + i);
        star.visible = 1;
        star.position = entry(FirstStreak + i).position;
        star.position.x -= 20030;
    }
    const int kinds[3] = {ModelTk, ModelHf, ModelFil};
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            SceneObject& s = entry(1 + 3 * i + j);
            KvSetObject(&s, 1, 1, 0, 0, 0, 0, 0, 0, model(kinds[j]));
            float hx = float(1500 - pelikor::rand() % 200);
            float hy = float(pelikor::rand() % 1000 - 500);
            float hz = float(pelikor::rand() % 1000 - 500);
            s.direction = {hx, hy, hz};
        }
    }
}

void keepHomes() {
    for (int k = 1; k <= 9; k++) entry(k).direction = entry(k).position;
}

void moveSquadron(float f) {
    for (int k = 2; k <= 9; k++) {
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
    for (int i = 0; i < 10; i++) {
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
    for (int i = 0; i < 10; i++)
        entry(FirstShot + i).position.x = std::fmod(10000 + l - 3 * f * (l + 30) + i * l / 10, l);
}

void cameraDodges(float f) {
    SceneObject& c = entry(Camera);
    c.position.y = 600 * f;
    c.rotationOrder = 7;
    const Vec3& p = entry(Leader).position;
    c.direction = {p.x - c.position.x, p.y - c.position.y, p.z - c.position.z};
    if (f <= 0.25f) c.directionAngle = int(4096 - 2048 * f);
}

void fighterShots(float f, float start, bool arm) {
    for (int i = 0; i < 10; i++) {
        SceneObject& s = entry(FirstShot + i);
        if (arm && i <= 10 * f) KvSetObject(&s, 1, 1, 0, 0, 0, 0, 0, 0, model(ModelShot));
        s.position.x = start + 2000 * f - 200 * i;
    }
}

void playerX(float from, float to, float f) { entry(Player).position.x = lerp(from, to, f); }

// The four steps of a hangar launch that the three fighters share: rise,
// swing onto the rails, catapult up, red light.
void hangarPhase(int step, int fighter, float h, float f) {
    int carriage = fighter + 3, catapult = fighter + 6;
    switch (step) {
    case 0:  // rise to the rails
        entry(fighter).position.y = lerp(-300, 0, f);
        show(carriage, 1);
        entry(carriage).position.y = lerp(-300, 0, f);
        break;
    case 1: launchSwing(fighter, h, f); break;
    case 2:
        entry(fighter).angleY = 0;
        show(carriage, 0);
        show(catapult, 1);
        entry(catapult).position.z = lerp(-70, 0, f);
        break;
    case 3: redUp(f); break;
    }
}

// The catapult fires the fighter down the tube.
void endHangarLaunch(int fighter, float h, float f) {
    entry(fighter).position.x = lerp(h, h + 2250, f);
    redDown(f);
}

// The phase's work; true when the frame's colour is final (phase 42).
bool runPhase(int phase, float f, plat::ColorRef& colour) {
    switch (phase) {
    case 1: entry(13).position.x = lerp(-520, -450, f); break;
    case 2:
        show(13, 0);
        hangarPhase(0, 16, -520, f);
        break;
    case 3: hangarPhase(1, 16, -520, f); break;
    case 4: hangarPhase(2, 16, -520, f); break;
    case 5: hangarPhase(3, 16, -520, f); break;
    case 6: endHangarLaunch(16, -520, f); break;
    case 7:
        show(16, 0);
        entry(22).position.z = lerp(0, -70, f);
        entry(12).position.x = lerp(-600, -530, f);
        break;
    case 8:
        show(22, 0);
        show(12, 0);
        hangarPhase(0, 15, -600, f);
        break;
    case 9: hangarPhase(1, 15, -600, f); break;
    case 10: hangarPhase(2, 15, -600, f); break;
    case 11: hangarPhase(3, 15, -600, f); break;
    case 12: endHangarLaunch(15, -600, f); break;
    case 13:
        show(15, 0);
        entry(21).position.z = lerp(0, -70, f);
        entry(11).position.x = lerp(-680, -610, f);
        break;
    case 14:
        show(21, 0);
        show(11, 0);
        hangarPhase(0, 14, -680, f);
        break;
    case 15:
        hangarPhase(1, 14, -680, f);
        entry(14).position.y = 0;
        break;
    case 16: hangarPhase(2, 14, -680, f); break;
    case 17: hangarPhase(3, 14, -680, f); break;
    case 18:
        entry(Camera).position.x = lerp(110, 510, f);
        playerX(-680, 320, f);
        aimAt(Player);
        redDown(f);
        break;
    case 19:
        entry(20).position.z = lerp(0, -70, f);
        entry(Camera).position.x = lerp(510, 1310, f);
        playerX(320, 1320, f);
        aimAt(Player);
        break;
    case 20:
        show(Structure, 1);
        show(20, 0);
        playerX(1320, 3320, f);
        cameraFollows(40, 0, 20);
        cameraAngles(0, 0, 0);
        cockpitPanel = 1;
        break;
    case 21: {
        playerX(3320, 5320, f);
        cameraAt(entry(Player).position.x + 300, 110, 40);
        aimAt(Player);
        break;
    }
    case 22:
        if (openingStarsReady) {
            placeStars();
            openingStarsReady = 0;
        }
        playerX(5320, 7320, f);
        entry(Camera).position.z = lerp(40, 640, f);
        aimAt(Player);
        recycleStars();
        break;
    case 23:
        hide(0, 25);
        show(Player, 1);
        playerX(7320, 9320, f);
        entry(Camera).position.x = lerp(5620, 10620, f);
        entry(Camera).position.y = lerp(110, 1110, f);
        aimAt(Player);
        recycleStars();
        break;
    case 24:
        playerX(9320, 11320, f);
        entry(Player).position.z = lerp(20, 1020, f);
        entry(Camera).position.y = lerp(1110, -890, f);
        aimAt(Player);
        recycleStars();
        break;
    case 25:
        playerX(11320, 13320, f);
        entry(Player).position.z = lerp(1020, 2020, f);
        cameraFollows(300, 0, 200);
        aimAt(Structure);
        recycleStars();
        break;
    case 26: {
        playerX(13320, 16820, f);
        const Vec3& p = entry(Player).position;
        cameraAt(15320, p.y + 300, p.z + 50);
        aimAt(Player);
        recycleStars();
        break;
    }
    case 27: {
        playerX(16820, 20320, f);
        const Vec3& p = entry(Player).position;
        cameraAt(18820, p.y - 500, p.z + 100);
        aimAt(Player);
        recycleStars();
        break;
    }
    case 28: {
        playerX(20320, 23820, f);
        const Vec3& p = entry(Player).position;
        cameraAt(22320, p.y + 40, p.z + 200);
        aimAt(Player);
        recycleStars();
        break;
    }
    case 29:
        hide(Structure, LastPylon);
        playerX(23820, 27320, f);
        cameraFollows(40, 300 - 250 * f, 20);
        cameraAngles(3072, 0, 0);
        recycleStars();
        break;
    case 30:
        playerX(27320, 33320, f);
        cameraFollows(-1000 + 1050 * f, 53 - 100 * f, 43);
        cameraAngles(0, 0, 0);
        recycleStars();
        break;
    case 31:
        playerX(33820, 36820, f);
        cameraFollows(-300, 50, 50);
        cameraAngles(0, 0, 0);
        recycleStars();
        break;
    case 32: {
        playerX(30820, 40820, f);
        const Vec3& p = entry(Player).position;
        cameraAt(30520 + 1000 * f, p.y + 50, p.z + 50);
        cameraAngles(0, 0, 0);
        recycleStars();
        break;
    }
    case 33:
        if (openingStreaksReady) {
            placeStreaks();
            openingStreaksReady = 0;
        }
        playerX(0, 20000, f);
        cameraFollows(30, 0, 20);
        cameraAngles(0, 0, 0);
        recycleStreaks(3000);
        cockpitPanel = 1;
        break;
    case 34:
    case 35: {
        playerX(0, 35000, f);
        const Vec3& p = entry(Player).position;
        cameraAt(10000 + 17500 * f, p.y + (phase == 34 ? 300 : -100), p.z + (phase == 34 ? 100 : 50));
        aimAt(Player);
        recycleStreaks(3000);
        break;
    }
    case 36: {
        show(Player, 0);
        float g = (f - 1) * (f - 1);
        entry(Player).position.x = 20000 - 20000 * g * g;
        cameraFollows(30, 0, 20);
        cameraAngles(0, 0, 0);
        recycleStreaks(3000 - 3000 * f);
        cockpitPanel = 1;
        break;
    }
    case 37:
        if (openingSquadronReady) {
            placeSquadron();
            openingSquadronReady = 0;
        }
        moveSquadron(f);
        cameraAt(0, 0, 0);
        cameraAngles(0, 0, 0);
        recycleStars();
        cockpitPanel = 1;
        break;
    case 38:
        if (openingHomesReady) {
            keepHomes();
            openingHomesReady = 0;
        }
        fireLasers(f);
        moveSquadron(f);
        recycleStars();
        cockpitPanel = 1;
        break;
    case 39:
        if (openingDodgeReady) {
            keepHomes();
            openingDodgeReady = 0;
        }
        cameraDodges(f);
        streamLasers(f);
        moveSquadron(f);
        recycleStars();
        cockpitPanel = 1;
        break;
    case 40:
        hide(2, 9);
        hide(15, 24);
        KvSetObject(&entry(Leader), 1, 1, 2000, 0, 0, 2660, 0, 0, model(ModelTk));
        KvSetObject(&entry(Player), 1, 1, 0, 0, 0, 0, 0, 0, model(ModelPelikor));
        cameraAt(1000, 200, 300);
        cameraAngles(0, 0, 0);
        entry(Camera).rotationOrder = 0;
        fighterShots(f, 0, true);
        aimAt(FirstShot);
        recycleStars();
        break;
    case 41: {
        if (openingExplosionReady) {
            explosionSpin[0] = pelikor::rand() % 256;
            explosionSpin[1] = pelikor::rand() % 256;
            explosionSpin[2] = pelikor::rand() % 256;
            openingExplosionReady = 0;
        }
        Model* burst = model(phaseTime < 3001 ? ModelExplode1 : ModelExplode2);
        KvSetObject(&entry(Leader), 1, 1, 2000, 0, 0, int(4 * explosionSpin[0] * f), int(4 * explosionSpin[1] * f),
                    int(4 * explosionSpin[2] * f), burst);
        fighterShots(f, 2000, false);
        cameraAt(1000 + 950 * f, 200 - 150 * f, 300);
        aimAt(Leader);
        recycleStars();
        // Black, then a ramp to white every 256 ms: the blast's flashes.
        if (phaseTime > 2488) {
            int v = int(phaseTime - 2488) % 256;
            colour = plat::rgb(v, v, v);
        }
        break;
    }
    case 42: {
        hide(0, 79);
        openingView = OpeningViewLogoShrinking;
        int v = int(255 - 255 * f);
        colour = plat::rgb(v, v, v);
        return true;
    }
    case 43:
        screen.screenMode = ModeTitle;
        screen.modeEntered = 0;
        openingView = OpeningViewLogoInPlace;
        break;
    }
    return false;
}

}  // namespace

void setupOpeningScene() {
    for (SceneObject& s : Scene) s.visible = 0;
    KvSetObject(&entry(Camera), 1, 1, 200, 110, 40, 2048, 0, 0, nullptr);
    for (int k = 1; k <= 9; k++) KvSetObject(&entry(k), 1, 1, 600.0f * (k - 1), 0, 0, 0, 0, 0, model(TubeModel));
    KvSetObject(&entry(EndWall), 1, 1, -600, 0, 0, 2048, 0, 0, model(WallModel));
    for (int i = 0; i < 3; i++) {
        float step = 80.0f * i;
        KvSetObject(&entry(11 + i), 1, 1, -680 + step, -150, 0, 2048, 0, 0, model(HatchModel));
        KvSetObject(&entry(14 + i), 0, 1, -680 + step, -300, 120, 0, 1024, 0, model(ModelPelikor));
        KvSetObject(&entry(17 + i), 0, 1, -650 + step, -300, 0, 0, 0, 0, model(CarriageModel));
        KvSetObject(&entry(20 + i), 0, 1, -720 + step, 0, -70, 0, 0, 0, model(CatapultModel));
        KvSetObject(&entry(23 + i), 1, 1, -1200 - 600.0f * i, 0, 0, 0, 0, 0, model(TubeModel));
    }
    KvSetObject(&entry(Structure), 0, 1, 5100, 0, -400, 0, 0, 0, model(StructureModel));
    for (int i = 0; i < 3; i++) {
        float x = 7000 - 1000.0f * i;
        KvSetObject(&entry(27 + i), 0, 1, x, 1100, -400, 512, 0, 0, model(PylonModel));
        KvSetObject(&entry(30 + i), 0, 1, x, -1100, -400, 3584, 0, 0, model(PylonModel));
    }
}

namespace {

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
    Model* m = model(StreakModel);
    if (m->vertexCount < 4) return;
    m->vertices[0].x = length / 2;
    m->vertices[1].x = length / 2;
    m->vertices[2].x = -length / 2;
    m->vertices[3].x = -length / 2;
}

plat::ColorRef runOpeningTimeline(uint32_t elapsed) {
    openingView = OpeningViewScene;
    cockpitPanel = 0;
    plat::ColorRef colour = 0;
    if (openingSceneReady) {
        setupOpeningScene();
        openingSceneReady = 0;
    }
    currentElapsed = elapsed;
    phaseStart = phaseEnd = 0;
    bool matched = false;
    for (int i = 0; i < OpeningPhaseCount; i++) {
        advancePhase(phaseLengths[i]);
        if (phaseStart <= elapsed && elapsed < phaseEnd) {
            matched = true;
            if (runPhase(i + 1, phaseTime / phaseLength, colour)) return colour;
        }
    }
    // A stall over the last window still ends the film.
    if (!matched && elapsed >= OpeningTitleTick) runPhase(OpeningPhaseCount, 1, colour);
    if (entry(FirstStar).visible) {
        for (int k = FirstStar; k <= LastStar; k++) {
            entry(k).angleZ += 10;
            entry(k).angleY += 20;
            entry(k).angleX += 5;
        }
    }
    if (entry(Leader).visible && entry(Leader).model == model(TubeModel) && models[TubeModel].materialCount > 2) {
        // The tube's red lights pulse over 3000 ms.
        uint32_t m = elapsed % 1500;
        float t = (elapsed / 1500) % 2 == 0 ? float(m) / 1500 : 1 - float(m) / 1500;
        models[TubeModel].materials[2].color.red = uint8_t(int(128 * t + 127));
    }
    return colour;
}

}  // namespace pelikor
