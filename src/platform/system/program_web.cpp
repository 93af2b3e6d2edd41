// A program's start on the web: its folder, where data/ is, is the one its
// script was loaded from under node, and the root of the page's file system
// in a browser, where the page puts the data it preloads.
#include <emscripten.h>

#include <string>

#include "platform/files.h"
#include "platform/program.h"

namespace plat {

namespace {

// The folder of the running script under node into `out`; its length, 0 in
// a browser. One longer than `size` is cut short in `out`.
EM_JS(int, nodeScriptFolder, (char* out, int size), {
    if (typeof process != 'object' || !process.versions || !process.versions.node) return 0;
    stringToUTF8(__dirname, out, size);
    return lengthBytesUTF8(__dirname);
});

}  // namespace

void startProgram(int&, char**&) {
    char folder[4096];
    int length = nodeScriptFolder(folder, int(sizeof folder));
    if (length == 0)
        setProgramDirectory("/");
    else if (length < int(sizeof folder))
        setProgramDirectory(std::string(folder, size_t(length)));
    // A folder too long to name: the data is looked for in the working
    // directory alone.
}

}  // namespace plat
