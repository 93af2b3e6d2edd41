// Font files from the fonts shipped beside the program (data/fonts). A face
// whose file is missing is said once on standard error, so text that is
// drawn in another face, or not at all, has its reason.
#include <cstdio>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/system/fonts.h"
#include "platform/system/shipped_fonts.h"

namespace plat {

namespace {

std::set<std::string> reportedMissing;

bool shippedPath(const ShippedFace& face, std::string& path) {
    std::string name = std::string("fonts/") + face.file;
    path = findDataFile(name.c_str());
    int error = 0;
    if (std::FILE* probe = openRegularFile(path.c_str(), error)) {
        std::fclose(probe);
        return true;
    }
    if (reportedMissing.insert(face.file).second)
        std::fprintf(stderr, "pelikor: the font file %s (%s) is missing\n", name.c_str(), face.family);
    return false;
}

}  // namespace

bool findFontFile(const char* family, bool bold, bool italic, FontFile& out) {
    bool obliqued = false;
    const ShippedFace* face = chooseShippedFace(family, bold, italic, obliqued);
    if (!face || !shippedPath(*face, out.path)) return false;
    out.index = 0;
    out.family = face->family;
    out.obliqued = obliqued;
    return true;
}

std::string findWindowFontFile(const char* family, const char* language) {
    bool obliqued = false;
    const ShippedFace* face =
        language ? shippedFaceForLanguage(language) : chooseShippedFace(family, false, false, obliqued);
    std::string path;
    if (!face || !shippedPath(*face, path)) return "";
    return path;
}

const char* fontSourceName() { return "data/fonts"; }

void releaseFontFiles() {}

}  // namespace plat
