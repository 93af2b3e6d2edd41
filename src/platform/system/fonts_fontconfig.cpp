// Font files through fontconfig, which always answers with some face: the
// family it matched is given back so the caller can tell a stand-in.
#include <fontconfig/fontconfig.h>

#include "platform/system/fonts.h"

namespace plat {

// Asks fontconfig for the nearest face and copies what it needs out of the answer. Both look-ups
// build a pattern, apply the configuration's substitutions and then the defaults, and only then
// match, which is the order FcFontMatch needs. The strings read from a match belong to it, so they
// are copied before it is destroyed.
bool findFontFile(const char* family, bool bold, bool italic, FontFile& out) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    FcChar8* matched = nullptr;
    int index = 0, slant = FC_SLANT_ROMAN;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
              FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch;
    if (ok) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        out.path = reinterpret_cast<const char*>(file);
        out.family = reinterpret_cast<const char*>(matched);
        out.index = index;
        // Only an upright match is slanted by the caller; a face that is already oblique counts as
        // slanted. If the match names no slant, it is taken as upright.
        out.obliqued = italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return ok;
}

std::string findWindowFontFile(const char* family, const char* language) {
    std::string path;
    if (!FcInit()) return path;
    // A language replaces the family altogether: "ja" gives ":lang=ja", while the family "Sans"
    // without a language gives "Sans:style=Regular".
    std::string name = language ? std::string(":lang=") + language : std::string(family) + ":style=Regular";
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!p) return path;
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, p, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcLangSet* langs = nullptr;
        // The nearest match need not cover the language, so its language set is checked. A face
        // for the same language in another territory is accepted; otherwise the path stays empty.
        bool fits =
            !language || (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                          FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang);
        if (fits && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(p);
    return path;
}

const char* fontSourceName() { return "fontconfig"; }

void releaseFontFiles() { FcFini(); }

}  // namespace plat
