// Where the font files are: fontconfig's answer on Linux, the fonts shipped
// beside the program on Windows. The drawing layer and the desktop's own
// windows ask here; the faces are opened by FreeType.
#pragma once
#include <string>

namespace plat {

struct FontFile {
    std::string path;
    int index = 0;          // the face within a collection
    std::string family;     // the family the file holds, which may differ from the one asked for
    bool obliqued = false;  // an italic asked for and no italic face: slant the regular one
};

// The face of `family` nearest to the weight and slant asked for. The
// generic families "sans-serif", "serif" and "monospace" are understood.
// False when no face could be found at all.
bool findFontFile(const char* family, bool bold, bool italic, FontFile& out);

// A regular face of `family` for the host's own windows, or with `language`
// (an ISO 639 code) any face that covers it; "" when there is none.
std::string findWindowFontFile(const char* family, const char* language = nullptr);

// Where the faces come from, for messages: "fontconfig", "data/fonts".
const char* fontSourceName();

// Frees what the look-ups hold (at exit).
void releaseFontFiles();

}  // namespace plat
