// The running games' slots on Windows (see instance_slot_posix.cpp): each
// slot is a named mutex of the user's session, held while the game runs;
// the system lets go of it when the game ends or dies.
#include <windows.h>

#include <string>

#include "platform/sdl/sdl_host.h"

namespace plat {

namespace {

constexpr int MaxSlots = 8;
HANDLE heldSlot = nullptr;

}  // namespace

int sdlClaimInstanceSlot() {
    if (heldSlot) return 0;
    for (int slot = 0; slot < MaxSlots; ++slot) {
        std::wstring name = L"Local\\pelikor-slot-" + std::to_wstring(slot);
        HANDLE h = CreateMutexW(nullptr, TRUE, name.c_str());
        if (!h) return 0;  // no slots to be had: open where asked
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            heldSlot = h;
            return slot;
        }
        CloseHandle(h);
    }
    return 0;
}

void sdlReleaseInstanceSlot() {
    if (!heldSlot) return;
    ReleaseMutex(heldSlot);
    CloseHandle(heldSlot);
    heldSlot = nullptr;
}

}  // namespace plat
