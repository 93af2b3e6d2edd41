// model-sheet: every model of the table rendered by the engine onto one
// PNG, or a small test scene in each render style.
//
//   model-sheet [--truecolor] [--style N] SHEET.png
//   model-sheet [--truecolor] --scene PREFIX   (PREFIX-wireframe.png, -solid, -halftone)
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/renderer.h"
#include "engine/rotation.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

using namespace pelikor;

namespace {

constexpr int Columns = 9, Rows = 8, Cell = 200;

plat::Dc* startEngine(int width, int height) {
    plat::headless::configure({});
    plat::registerClass({"ModelSheet", plat::defWindowProc, nullptr});
    plat::Window* window = plat::createWindow("ModelSheet", "model-sheet", 0, 0, 320, 240);
    KvInit(1);
    plat::Dc* dc = KvCreateSurface(window, width, height);
    if (dc) plat::patBlt(dc, 0, 0, width, height, plat::RopBlackness);
    KvSetFocalLength(float(width / 2));
    return dc;
}

bool save(const char* path) {
    plat::Bitmap* bitmap = nullptr;
    plat::Palette* palette = nullptr;
    KvGetSurface(nullptr, nullptr, &bitmap, &palette);
    if (!bitmap || !plat::writePng(bitmap, palette, path)) {
        std::fprintf(stderr, "model-sheet: cannot write %s\n", path);
        return false;
    }
    std::printf("%s\n", path);
    return true;
}

void label(plat::Dc* dc, int x, int y, const char* text) {
    plat::Font* font = plat::createFont(14, 400, false, "Liberation Sans");
    plat::Font* previous = plat::selectFont(dc, font);
    plat::setBkMode(dc, plat::BkTransparent);
    plat::setTextColor(dc, plat::rgb(200, 200, 200));
    plat::textOut(dc, x, y, text, int(std::strlen(text)));
    plat::selectFont(dc, previous);
    plat::deleteFont(font);
}

int drawSheet(const char* path, int style) {
    const int width = Columns * Cell, height = Rows * Cell;
    plat::Dc* dc = startEngine(width, height);
    if (!dc) return 1;
    KvSetRenderStyle(style);
    std::memset(Scene, 0, sizeof Scene);
    for (int k = 0; k < ModelCount; k++) {
        int cx = (k % Columns) * Cell + Cell / 2, cy = (k / Columns) * Cell + Cell / 2;
        Model& m = models[k];
        // Far enough back that the bounding sphere fills about 0.7 of the cell.
        float distance = KvGetFocalLength() * m.radius / (0.35f * Cell) + m.radius;
        KvSetScreenOffset(float(cx - width / 2), float(cy - height / 2) + 8);
        SceneObject& camera = Scene[0];
        camera.visible = 1;
        camera.rotationOrder = 0;
        // Behind and above, looking down a little.
        camera.position = {-distance * 0.94f, 0, distance * 0.34f};
        camera.angleZ = 0, camera.angleY = -227, camera.angleX = 0;
        KvSetObject(&Scene[1], 1, 1, 0, 0, 0, 2048 - 600, 150, 0, &m);
        Scene[1].rotationOrder = 5;
        KvRenderScene(1, Scene);
        char text[64];
        std::snprintf(text, sizeof text, "%d %s", k, k < NamedModelCount ? modelNames[k] : "");
        label(dc, cx - Cell / 2 + 4, cy - Cell / 2 + 2, text);
    }
    return save(path) ? 0 : 1;
}

// A few shapes at angles, and one crossing the near plane.
int drawScene(const std::string& prefix) {
    const int width = 640, height = 423;
    plat::Dc* dc = startEngine(width, height);
    if (!dc) return 1;
    struct Styled {
        int style;
        const char* name;
    } styles[] = {{1, "wireframe"}, {2, "solid"}, {3, "halftone"}};
    for (const Styled& s : styles) {
        plat::patBlt(dc, 0, 0, width, height, plat::RopBlackness);
        KvSetRenderStyle(s.style);
        KvSetScreenOffset(0, 0);
        std::memset(Scene, 0, sizeof Scene);
        SceneObject& camera = Scene[0];
        camera.visible = 1;
        camera.position = {-350, 0, 300};
        camera.angleY = -300;
        struct Placed {
            int model;
            float x, y, z;
            int az, ay, ax;
        } placed[] = {
            {ModelPelikor, 100, 0, 0, 300, 100, 200},
            {ModelPj1, 900, 350, 100, 2600, 0, 0},
            {ModelFil, 500, -260, 40, 1800, -200, 300},
            {ModelFlashBomPanel, 350, 230, -20, 600, 0, 0},
            {58, 700, -500, -150, 400, 300, 0},
            {ModelHf, -270, 60, 210, 0, -500, 0},  // reaches through the near plane
            {ModelExplode5, 1200, -50, 300, 700, 900, 100},
        };
        int entry = 1;
        for (const Placed& p : placed) {
            KvSetObject(&Scene[entry], 1, 1, p.x, p.y, p.z, p.az, p.ay, p.ax, &models[p.model]);
            Scene[entry].rotationOrder = 5;
            entry++;
        }
        int count = KvRenderScene(entry - 1, Scene);
        std::printf("%s: %d polygons\n", s.name, count);
        if (!save((prefix + "-" + s.name + ".png").c_str())) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int style = 3;
    const char* scene = nullptr;
    const char* out = nullptr;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--truecolor")
            plat::setDisplayKind(plat::DisplayTrueColor);
        else if (a == "--style" && i + 1 < argc)
            style = std::atoi(argv[++i]);
        else if (a == "--scene" && i + 1 < argc)
            scene = argv[++i];
        else
            out = argv[i];
    }
    if (scene) return drawScene(scene);
    if (!out) {
        std::fprintf(stderr,
                     "usage: model-sheet [--truecolor] [--style N] SHEET.png\n"
                     "       model-sheet [--truecolor] --scene PREFIX\n");
        return 2;
    }
    return drawSheet(out, style);
}
