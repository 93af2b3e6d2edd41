// draw-test-picture DIR: writes DIR/test-picture-palette.png and
// DIR/test-picture-truecolor.png.
#include <cstdio>
#include <string>

#include "engine/surface.h"
#include "picture.h"
#include "platform/draw/display.h"
#include "platform/draw_testing.h"

// Produces one PNG per display kind, each from a freshly started engine that is shut down before
// the next begins. The directory defaults to the current one. A surface that cannot be created
// ends the run at once with 1, while a failed write is only counted, so the other kind is still
// tried.
int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    const struct {
        plat::DisplayKind kind;
        const char* name;
    } kinds[] = {{plat::DisplayPalette, "palette"}, {plat::DisplayTrueColor, "truecolor"}};
    int failures = 0;
    for (const auto& k : kinds) {
        // The kind and the reset palette come before the engine starts, so the second pass is set
        // up anew.
        plat::setDisplayKind(k.kind);
        plat::resetSystemPalette();
        pelikor::KvInit(1);
        if (!pelikor::KvCreateSurface(nullptr, pelikor::TestPictureWidth, pelikor::TestPictureHeight)) return 1;
        plat::Bitmap* picture = plat::createWindowPicture(pelikor::TestPictureWidth, pelikor::TestPictureHeight);
        pelikor::drawTestPicture(picture);
        std::string path = dir + "/test-picture-" + k.name + ".png";
        if (!plat::writePng(picture, nullptr, path.c_str())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            failures++;
        } else {
            std::printf("%s\n", path.c_str());
        }
        plat::deleteBitmap(picture);
        pelikor::KvTerm();
    }
    return failures ? 1 : 0;
}
