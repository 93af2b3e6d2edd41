// model-sheet: every model of the table rendered by the engine onto one
// PNG, each from the stage camera at its size in play and from three
// quarters, with the overlap of every two enemy kinds' silhouettes; or a
// small test scene in each render style.
//
//   model-sheet [--truecolor] [--style N] [--only LIST] [--max-overlap X] SHEET.png
//   model-sheet --overlap [--max-overlap X]    (the table alone)
//   model-sheet --palette-difference [--max-palette-difference DARK,ALL]
//
// --only draws just the models listed, comma-separated: by name in any case
// (the film's models, which have no name, are MODEL55 to MODEL64) or by
// number (0 to 64).
//   model-sheet [--truecolor] --scene PREFIX   (PREFIX-wireframe.png, -solid, -halftone)
//
// With --max-overlap the exit status is 1 when two kinds overlap more than X.
// --palette-difference renders every model of play in its stage-camera view
// on both displays and prints how far the palette picture strays from the
// true-colour one (palette_difference.h); with a limit the exit status is 1
// when the dark bodies' or the whole figure is above it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "palette_difference.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "silhouette.h"

using namespace pelikor;

namespace {

// The play window, and each model's two panes cut from it.
constexpr int ViewWidth = 640, ViewHeight = 423;
constexpr int PaneWidth = 180, PaneHeight = 130, LabelHeight = 18;
constexpr int Columns = 5, CellWidth = 2 * PaneWidth + 8, CellHeight = PaneHeight + LabelHeight + 6;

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

bool save(plat::Bitmap* bitmap, plat::Palette* palette, const char* path) {
    if (!bitmap || !plat::writePng(bitmap, palette, path)) {
        std::fprintf(stderr, "model-sheet: cannot write %s\n", path);
        return false;
    }
    std::printf("%s\n", path);
    return true;
}

bool saveSurface(const char* path) {
    plat::Bitmap* bitmap = nullptr;
    plat::Palette* palette = nullptr;
    KvGetSurface(nullptr, nullptr, &bitmap, &palette);
    return save(bitmap, palette, path);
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

// The stage camera: behind and above the ship, looking down the field.
constexpr float CameraX = -350, CameraZ = 700;
constexpr int CameraPitch = -440;

// Where a model is met in play: the ship at the start of the field, the
// rest where enemies are seen, turned toward the ship.
struct Placement {
    float x;
    int heading;
};
Placement placementOf(int k) { return k == ModelPelikor ? Placement{0, 0} : Placement{1500, 2048}; }

// Screen position of a point on the field's centre line, seen by the stage camera.
void stageProjection(float x, int& sx, int& sy) {
    double pitch = -CameraPitch / 4096.0 * 2 * std::numbers::pi;
    double dx = x - CameraX, dz = -CameraZ;
    double depth = dx * std::cos(pitch) - dz * std::sin(pitch);
    double up = dx * std::sin(pitch) + dz * std::cos(pitch);
    sx = ViewWidth / 2;
    sy = int(ViewHeight / 2 - KvGetFocalLength() * up / depth);
}

void renderStageView(Model& m, int k) {
    SceneObject& camera = Scene[0];
    KvSetObject(&camera, 1, 1, CameraX, 0, CameraZ, 0, CameraPitch, 0, nullptr);
    camera.rotationOrder = 0;
    Placement p = placementOf(k);
    KvSetObject(&Scene[1], 1, 1, p.x, 0, 0, p.heading, 0, 0, &m);
    Scene[1].rotationOrder = 0;
    KvRenderScene(1, Scene);
}

void renderThreeQuarterView(Model& m) {
    // Far enough back that the bounding sphere fills about 0.7 of the pane.
    float distance = KvGetFocalLength() * m.radius / (0.35f * PaneHeight) + m.radius;
    SceneObject& camera = Scene[0];
    KvSetObject(&camera, 1, 1, -distance * 0.94f, 0, distance * 0.34f, 0, -227, 0, nullptr);
    camera.rotationOrder = 0;
    KvSetObject(&Scene[1], 1, 1, 0, 0, 0, 2048 - 600, 150, 0, &m);
    Scene[1].rotationOrder = 5;
    KvRenderScene(1, Scene);
}

// The pane centred on (cx, cy) of the engine's frame, into the sheet.
void copyPane(const std::vector<uint32_t>& frame, int cx, int cy, std::vector<uint32_t>& sheet, int sheetWidth, int toX,
              int toY) {
    int x0 = std::clamp(cx - PaneWidth / 2, 0, ViewWidth - PaneWidth);
    int y0 = std::clamp(cy - PaneHeight / 2, 0, ViewHeight - PaneHeight);
    for (int y = 0; y < PaneHeight; y++)
        for (int x = 0; x < PaneWidth; x++)
            sheet[size_t(toY + y) * size_t(sheetWidth) + size_t(toX + x)] =
                frame[size_t(y0 + y) * ViewWidth + size_t(x0 + x)];
}

// A model's name on the sheet and in --only: its name in the table, or
// MODELnn for the film's models, which the code picks by number.
std::string modelLabel(int k) { return k < NamedModelCount ? modelNames[k] : "MODEL" + std::to_string(k); }

std::string upperCase(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The model numbers of a comma-separated list of names (in any case) or
// numbers; empty when one is not in the table.
std::vector<int> modelsNamed(const std::string& list) {
    std::vector<int> chosen;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = std::min(list.find(',', start), list.size());
        std::string item = list.substr(start, end - start);
        int found = -1;
        for (int k = 0; k < ModelCount; k++)
            if (upperCase(item) == modelLabel(k) || item == std::to_string(k)) found = k;
        if (found < 0) {
            std::fprintf(stderr, "model-sheet: no model %s (a name such as PELIKOR or MODEL60, or 0 to %d)\n",
                         item.c_str(), ModelCount - 1);
            return {};
        }
        chosen.push_back(found);
        start = end + 1;
    }
    return chosen;
}

// Model k from the stage camera, at its size in play, into a pane of `out`
// (`outWidth` wide) at left, top; `frame` is the surface's picture.
void drawStagePane(plat::Dc* dc, plat::Bitmap* bitmap, plat::Palette* palette, int k, std::vector<uint32_t>& frame,
                   std::vector<uint32_t>& out, int outWidth, int left, int top) {
    std::memset(Scene, 0, sizeof Scene);
    plat::patBlt(dc, 0, 0, ViewWidth, ViewHeight, plat::RopBlackness);
    renderStageView(models[k], k);
    plat::readPixelsRgb(bitmap, palette, frame.data());
    int sx = 0, sy = 0;
    stageProjection(placementOf(k).x, sx, sy);
    copyPane(frame, sx, sy, out, outWidth, left, top);
}

int drawSheet(const char* path, int style, const std::vector<int>& chosen) {
    plat::Dc* dc = startEngine(ViewWidth, ViewHeight);
    if (!dc) return 1;
    KvSetRenderStyle(style);
    const int count = int(chosen.size());
    const int rows = (count + Columns - 1) / Columns;
    const int width = std::min(count, Columns) * CellWidth, height = rows * CellHeight;
    std::vector<uint32_t> sheet(size_t(width) * size_t(height), 0x202020);
    std::vector<uint32_t> frame(size_t(ViewWidth) * ViewHeight);
    plat::Bitmap* bitmap = nullptr;
    plat::Palette* palette = nullptr;
    KvGetSurface(nullptr, nullptr, &bitmap, &palette);
    for (int cell = 0; cell < count; cell++) {
        int k = chosen[size_t(cell)];
        int left = (cell % Columns) * CellWidth + 4, top = (cell / Columns) * CellHeight + LabelHeight;
        drawStagePane(dc, bitmap, palette, k, frame, sheet, width, left, top);
        plat::patBlt(dc, 0, 0, ViewWidth, ViewHeight, plat::RopBlackness);
        renderThreeQuarterView(models[k]);
        plat::readPixelsRgb(bitmap, palette, frame.data());
        copyPane(frame, ViewWidth / 2, ViewHeight / 2, sheet, width, left + PaneWidth, top);
    }
    void* bits = nullptr;
    plat::Bitmap* picture = plat::createDibSection(dc, width, -height, 32, nullptr, &bits);
    if (!picture || !bits) {
        std::fprintf(stderr, "model-sheet: no memory for a %d x %d sheet\n", width, height);
        return 1;
    }
    std::memcpy(bits, sheet.data(), sheet.size() * 4);
    plat::Dc* pictureDc = plat::createCompatibleDc(dc);
    plat::Bitmap* previous = plat::selectBitmap(pictureDc, picture);
    for (int cell = 0; cell < count; cell++) {
        int k = chosen[size_t(cell)];
        char text[64];
        std::snprintf(text, sizeof text, "%d %s", k, modelLabel(k).c_str());
        label(pictureDc, (cell % Columns) * CellWidth + 6, (cell / Columns) * CellHeight + 2, text);
    }
    plat::selectBitmap(pictureDc, previous);
    plat::deleteDc(pictureDc);
    bool ok = save(picture, nullptr, path);
    plat::deleteBitmap(picture);
    return ok ? 0 : 1;
}

// The overlap of every pair of kinds, largest first; pairs above 0.7 are
// marked. Fails when one is above the limit, if one is given.
int printOverlaps(double limit) {
    std::vector<OverlapPair> pairs = kindOverlaps(models);
    int above = 0;
    std::printf("silhouette overlap (intersection over union), %zu pairs of kinds\n", pairs.size());
    for (const OverlapPair& p : pairs) {
        std::printf("%6.3f  %-5s %-5s%s\n", p.overlap, modelNames[p.first], modelNames[p.second],
                    p.overlap > 0.7 ? "  alike" : "");
        if (limit >= 0 && p.overlap > limit) above++;
    }
    if (above) std::printf("%d pair(s) above %.2f\n", above, limit);
    return above ? 1 : 0;
}

// The stage-camera pane of every model of play, on the display chosen now.
std::vector<uint32_t> stagePanes() {
    std::vector<uint32_t> panes;
    plat::Dc* dc = startEngine(ViewWidth, ViewHeight);
    if (!dc) return panes;
    KvSetRenderStyle(3);
    std::vector<uint32_t> frame(size_t(ViewWidth) * ViewHeight);
    std::vector<uint32_t> pane(size_t(PaneWidth) * PaneHeight);
    plat::Bitmap* bitmap = nullptr;
    plat::Palette* palette = nullptr;
    KvGetSurface(nullptr, nullptr, &bitmap, &palette);
    for (int k = 0; k < NamedModelCount; k++) {
        drawStagePane(dc, bitmap, palette, k, frame, pane, PaneWidth, 0, 0);
        panes.insert(panes.end(), pane.begin(), pane.end());
    }
    KvTerm();
    return panes;
}

int printPaletteDifference(double darkLimit, double allLimit) {
    plat::setDisplayKind(plat::DisplayPalette);
    std::vector<uint32_t> onPalette = stagePanes();
    plat::setDisplayKind(plat::DisplayTrueColor);
    std::vector<uint32_t> inTrueColour = stagePanes();
    const size_t paneSize = size_t(PaneWidth) * PaneHeight;
    if (onPalette.size() != paneSize * NamedModelCount || inTrueColour.size() != onPalette.size()) {
        std::fprintf(stderr, "model-sheet: the engine did not start\n");
        return 1;
    }
    PaletteDifference whole;
    std::printf("palette against true colour, mean luminance difference (dark bodies, all lit pixels)\n");
    for (int k = 0; k < NamedModelCount; k++) {
        PaletteDifference one;
        one.add(&onPalette[size_t(k) * paneSize], &inTrueColour[size_t(k) * paneSize], paneSize);
        whole.add(&onPalette[size_t(k) * paneSize], &inTrueColour[size_t(k) * paneSize], paneSize);
        std::printf("%6.1f %6.1f  %s\n", one.dark(), one.all(), modelNames[k]);
    }
    std::printf("%6.1f %6.1f  every model of play\n", whole.dark(), whole.all());
    bool above = (darkLimit >= 0 && whole.dark() > darkLimit) || (allLimit >= 0 && whole.all() > allLimit);
    if (above) std::printf("above the limit of %.1f, %.1f\n", darkLimit, allLimit);
    return above ? 1 : 0;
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
        if (!saveSurface((prefix + "-" + s.name + ".png").c_str())) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int style = 3;
    double limit = -1;
    bool overlapOnly = false, paletteDifference = false;
    double darkLimit = -1, allLimit = -1;
    const char* scene = nullptr;
    const char* out = nullptr;
    std::vector<int> chosen;
    for (int k = 0; k < ModelCount; k++) chosen.push_back(k);
    bool usage = false;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--truecolor")
            plat::setDisplayKind(plat::DisplayTrueColor);
        else if (a == "--style" && i + 1 < argc)
            style = std::atoi(argv[++i]);
        else if (a == "--scene" && i + 1 < argc)
            scene = argv[++i];
        else if (a == "--overlap")
            overlapOnly = true;
        else if (a == "--palette-difference")
            paletteDifference = true;
        else if (a == "--max-palette-difference" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%lf,%lf", &darkLimit, &allLimit) != 2) usage = true;
        } else if (a == "--max-overlap" && i + 1 < argc)
            limit = std::atof(argv[++i]);
        else if (a == "--only" && i + 1 < argc) {
            chosen = modelsNamed(argv[++i]);
            if (chosen.empty()) return 2;
        } else if (a.starts_with("-") || out)
            usage = true;
        else
            out = argv[i];
    }
    if (scene && !usage) return drawScene(scene);
    if (paletteDifference && !usage) return printPaletteDifference(darkLimit, allLimit);
    if (usage || (!out && !overlapOnly)) {
        std::fprintf(stderr,
                     "usage: model-sheet [--truecolor] [--style N] [--only LIST] [--max-overlap X] SHEET.png\n"
                     "       model-sheet --overlap [--max-overlap X]\n"
                     "       model-sheet --palette-difference [--max-palette-difference DARK,ALL]\n"
                     "       model-sheet [--truecolor] --scene PREFIX\n");
        return 2;
    }
    if (out && drawSheet(out, style, chosen) != 0) return 1;
    return printOverlaps(limit);
}
