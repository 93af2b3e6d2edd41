// A second game started while one runs on the same display would open
// exactly over it, at the same stored place: each running game holds a
// slot (a lock file of the user's, one per display and slot), and the n-th
// opens n steps down and to the right. A game that ends or dies lets go of
// its slot with its lock.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_host.h"

namespace plat {

namespace {

constexpr int MaxSlots = 8;
int heldSlotFd = -1;

std::string slotDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') return runtime;
    return "/tmp";
}

std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) name = std::getenv("WAYLAND_DISPLAY");
    std::string out = name ? name : "none";
    for (char& c : out)
        if (c == '/') c = '_';
    return out;
}

}  // namespace

int sdlClaimInstanceSlot() {
    if (heldSlotFd >= 0) return 0;
    std::string base = slotDirectory() + "/pelikor-" + std::to_string(getuid()) + "-" + displayName() + "-";
    for (int slot = 0; slot < MaxSlots; ++slot) {
        std::string path = base + std::to_string(slot) + ".lock";
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return 0;  // no slots to be had: open where asked
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            heldSlotFd = fd;
            return slot;
        }
        ::close(fd);
    }
    return 0;
}

void sdlReleaseInstanceSlot() {
    if (heldSlotFd < 0) return;
    ::close(heldSlotFd);
    heldSlotFd = -1;
}

}  // namespace plat
