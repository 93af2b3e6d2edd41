// 3da-to-logo: a recording of the engine (KORVAL.3DA) in the logo stream
// layout: colours to a 4-bit shade of their brightest channel, points to
// int16 in the 640-wide logo space, one-byte frame ends.
//
//   3da-to-logo [--size WxH] IN.3DA OUT.bin
//
// --size is the surface the recording was drawn on (640x424 unless given).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/stream.h"

using namespace pelikor;

int main(int argc, char** argv) {
    int width = 640, height = 424;
    std::vector<std::string> files;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "3da-to-logo: --size needs WxH\n");
                return 2;
            }
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: 3da-to-logo [--size WxH] IN.3DA OUT.bin\n");
        return 2;
    }
    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "3da-to-logo: cannot read %s\n", files[0].c_str());
        return 1;
    }
    std::vector<uint8_t> recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t size = convertRecordedToLogo(recording.data(), recording.size(), width, height, nullptr, 0);
    if (size == 0) {
        std::fprintf(stderr, "3da-to-logo: %s is not a sound recording\n", files[0].c_str());
        return 1;
    }
    std::vector<uint8_t> stream(size);
    convertRecordedToLogo(recording.data(), recording.size(), width, height, stream.data(), stream.size());
    // Tell what came out, as the logo player will read it.
    int frames = 0, polygons = 0, most = 0, inFrame = 0;
    size_t offset = StreamHeaderSize;
    LogoPolygon polygon;
    for (StreamRead r; (r = readLogoItem(stream.data(), stream.size(), offset, polygon)) != StreamEnd;) {
        if (r == StreamDamaged) break;
        if (r == StreamPolygon) {
            polygons++;
            inFrame++;
        } else {
            frames++;
            if (inFrame > most) most = inFrame;
            inFrame = 0;
        }
    }
    std::ofstream out(files[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "3da-to-logo: cannot write %s\n", files[1].c_str());
        return 1;
    }
    std::printf("%s: %zu bytes, %d frames, %d polygons, at most %d in a frame\n", files[1].c_str(), stream.size(),
                frames, polygons, most);
    return 0;
}
