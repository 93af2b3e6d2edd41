// In the page the save folder lives in memory: its script (pelikorPage)
// writes it to the browser's storage and tells the other tabs. Under node
// there is no page and nothing to tell.
#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "platform/system/file_saved.h"

namespace {

// clang-format off
EM_JS(void, tellPageSaved, (const char* path), {
    var page = globalThis.pelikorPage;
    if (page && page.saved) page.saved(UTF8ToString(path));
});
// clang-format on

}  // namespace

namespace plat {

// The page is told the whole name: it keeps one folder of them.
void fileSaved(const char* path) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(path, ec);
    tellPageSaved(ec ? path : whole.c_str());
}

}  // namespace plat
