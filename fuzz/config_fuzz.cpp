// Any bytes as pelikor.cfg: the reader must neither crash nor read astray,
// and whatever it takes stays within the values the game can use.
#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "shared/controls.h"
#include "shared/options.h"
#include "shared/player_config.h"
#include "shared/player_config_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (plat::headless::configure({}), true);
    (void)ready;
    std::string ignored;
    pelikor::applyPlayerConfig(std::string(reinterpret_cast<const char*>(data), size), ignored);
    if (pelikor::options.musicVolume < 0 || pelikor::options.musicVolume > 100 || pelikor::options.effectsVolume < 0 ||
        pelikor::options.effectsVolume > 100)
        std::abort();
    for (const auto& keys : pelikor::options.actionKeys)
        for (int key : keys)
            if (key < 0 || key > 255) std::abort();
    return 0;
}
