// The shipped fonts as data: the Liberation families (metric-compatible with
// the faces the game names) and IPA Gothic for the Japanese messages.
#include "platform/system/shipped_fonts.h"

#include <cctype>
#include <cstring>

namespace plat {

namespace {

// clang-format off
const ShippedFace shippedFaces[] = {
    {"Liberation Sans",  false, false, "LiberationSans-Regular.ttf",     ""},
    {"Liberation Sans",  true,  false, "LiberationSans-Bold.ttf",        ""},
    {"Liberation Sans",  false, true,  "LiberationSans-Italic.ttf",      ""},
    {"Liberation Sans",  true,  true,  "LiberationSans-BoldItalic.ttf",  ""},
    {"Liberation Serif", false, false, "LiberationSerif-Regular.ttf",    ""},
    {"Liberation Serif", true,  false, "LiberationSerif-Bold.ttf",       ""},
    {"Liberation Serif", false, true,  "LiberationSerif-Italic.ttf",     ""},
    {"Liberation Serif", true,  true,  "LiberationSerif-BoldItalic.ttf", ""},
    {"Liberation Mono",  false, false, "LiberationMono-Regular.ttf",     ""},
    {"Liberation Mono",  true,  false, "LiberationMono-Bold.ttf",        ""},
    {"Liberation Mono",  false, true,  "LiberationMono-Italic.ttf",      ""},
    {"Liberation Mono",  true,  true,  "LiberationMono-BoldItalic.ttf",  ""},
    {"IPAGothic",        false, false, "ipag.ttf",                       "ja"},
};

// Names a shipped family answers to, as fontconfig's own rules have them.
const char* const familyNames[][2] = {
    {"Arial",           "Liberation Sans"},
    {"Helvetica",       "Liberation Sans"},
    {"sans-serif",      "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times",           "Liberation Serif"},
    {"serif",           "Liberation Serif"},
    {"Courier New",     "Liberation Mono"},
    {"Courier",         "Liberation Mono"},
    {"monospace",       "Liberation Mono"},
    {"IPA Gothic",      "IPAGothic"},
};
// clang-format on

bool sameName(const char* a, const char* b) {
    // Stops at the first end of either name, so the last test holds only if both ended together:
    // "Arial" and "Arial Black" differ. The casts matter because tolower is undefined for negative
    // values.
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

}  // namespace

const ShippedFace* chooseShippedFace(const char* family, bool bold, bool italic, bool& obliqued) {
    obliqued = false;
    if (!family) return nullptr;
    // The loop goes on after a hit, which is harmless as long as no name on the right also stands
    // on the left: a family is then renamed at most once.
    for (const auto& name : familyNames)
        if (sameName(family, name[0])) family = name[1];
    // Weight first, then slant; a face without the slant asked for is
    // slanted by the caller.
    const ShippedFace* best = nullptr;
    // Starts below the lowest score, so a family's only face is chosen even if neither weight nor
    // slant fits. Bold italic IPAGothic scores 0 and still gets the regular face, with `obliqued`
    // set.
    int bestScore = -1;
    for (const ShippedFace& f : shippedFaces) {
        if (!sameName(family, f.family)) continue;
        // Weight counts double, so it outweighs slant. For bold italic Liberation Sans the four
        // faces score 0, 2, 1 and 3, and the last wins. On a tie the earlier row stays.
        int score = (f.bold == bold ? 2 : 0) + (f.italic == italic ? 1 : 0);
        if (score > bestScore) best = &f, bestScore = score;
    }
    if (best) obliqued = italic && !best->italic;
    return best;
}

const ShippedFace* shippedFaceForLanguage(const char* language) {
    // An empty code must stop here: strstr finds it in any list, and the first face's empty list
    // would pass for a match.
    if (!language || !*language) return nullptr;
    size_t n = std::strlen(language);
    // A hit counts only as a whole word, with the list's start or a space before it and the end or
    // a space after. "j" is found in "ja" but refused, because an "a" follows. Case matters here,
    // unlike in family names.
    for (const ShippedFace& f : shippedFaces)
        for (const char* at = std::strstr(f.languages, language); at; at = std::strstr(at + 1, language))
            if ((at == f.languages || at[-1] == ' ') && (at[n] == 0 || at[n] == ' ')) return &f;
    return nullptr;
}

}  // namespace plat
