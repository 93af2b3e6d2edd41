// The page's calls: the wait for the browser's next frame, and the end of
// a scripted run handed to the page's script (pelikorPage, when the page
// has one: node has none).
#include <emscripten.h>

#include <string>

#include "platform/web/web.h"
#include "platform/web/web_host.h"

namespace {

// clang-format off
EM_ASYNC_JS(void, waitForAnimationFrame, (), {
    await new Promise(function(done) { requestAnimationFrame(function() { done(); }); });
});

EM_JS(void, pageRunDone, (const char* trace), {
    var page = globalThis.pelikorPage;
    if (page && page.runDone) page.runDone(UTF8ToString(trace));
});
// clang-format on

}  // namespace

namespace plat {

void pageWaitForFrame() { waitForAnimationFrame(); }

void web::reportRunDone(const std::string& trace) { pageRunDone(trace.c_str()); }

}  // namespace plat
