#include "app/main_window.h"
#include "app/pause.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

const StartValues start([] {
    using namespace pelikor;
    return std::vector<KeptBytes>{kept(accelerators), kept(gamePaused)};
});

}  // namespace

void resetApp() { start.restore(); }

}  // namespace testing_support
