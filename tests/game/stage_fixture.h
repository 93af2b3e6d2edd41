// A game window on the headless host with a fresh first stage in play, the
// trace captured, and helpers to put things on the field.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "game/bombs.h"
#include "game/boss_spawn.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/explosions.h"
#include "game/items.h"
#include "game/shots.h"
#include "game/stage_scripts.h"
#include "game/stage_state.h"
#include "platform/headless/headless.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/screen_mode.h"
#include "shared/view.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "support/trace_capture.h"
#include "support/view_window.h"

namespace stage_test {

using namespace pelikor;

// Well above 0, so that tests can set ticks before it without unsigned wrap-around, and a last
// tick of 0 counts as long past.
constexpr uint32_t Start = 1000000;

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEveryLayer();
        testing_support::openViewWindow(640, 442, Start);
        testing_support::startTraceCapture(trace, Start);
        options.soundEnabled = 1;
        options.waveMixEnabled = 1;
        openWaveMix();
        countTimelineLengths();
        pelikor::srand(0);
        for (int& r : tables.fixedRandom) r = pelikor::rand();
        pelikor::srand(1);
        newGame();
        screen.screenMode = ModePlaying;
        screen.lastPaintedMode = ModePlaying;
        stage.stageStartTick = Start;
    }
    void TearDown() override {
        testing_support::stopTraceCapture(trace);
        testing_support::resetEveryLayer();
    }
    std::string traced() { return testing_support::capturedTrace(trace); }
    int count(const std::string& needle) {
        std::string t = traced();
        int n = 0;
        for (size_t at = t.find(needle); at != std::string::npos; at = t.find(needle, at + 1)) n++;
        return n;
    }
    // An enemy of this kind in the slot, on a free Scene entry.
    int place(int slot, int kind, float x, float y, float z = 0, int hitPoints = 1) {
        int j = findFreeEntry();
        Enemy& e = field.enemies[slot];
        e = Enemy{};
        e.active = 1;
        e.object = j;
        e.kind = kind;
        e.hitPoints = hitPoints;
        e.scoreValue = 100;
        KvSetObject(&Scene[j], 1, 1, x, y, z, 2048, 0, 0, &models[enemyModel(kind)]);
        return j;
    }
    Vec3& at(int slot) { return Scene[field.enemies[slot].object].position; }
    // The stage reset with its timeline run out to where its boss comes.
    void atBoss(int index) {
        stage.stageIndex = index;
        resetStage();
        stage.timelineIndex = tables.timelineLength[index];
    }
    // Enemy bullets of this kind in flight.
    int countKind(int kind) {
        int n = 0;
        for (const EnemyBullet& b : field.enemyBullets) n += b.active && b.kind == kind;
        return n;
    }
    Vec3& ship() { return Scene[1].position; }
    int activeBullets() {
        int n = 0;
        for (const EnemyBullet& b : field.enemyBullets) n += b.active;
        return n;
    }
    int activeShots() {
        int n = 0;
        for (const PlayerShot& s : field.playerShots) n += s.active;
        return n;
    }

    testing_support::TraceCapture trace;
};

}  // namespace stage_test
