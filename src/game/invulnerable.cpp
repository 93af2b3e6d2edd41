// The invulnerable ship's switch and its hits.
#include "game/invulnerable.h"

#include "game/collisions.h"
#include "game/stage_state.h"

namespace pelikor {

namespace {

// Indexed by ShipHit, so the order must match that enum.
const char* const hitNames[] = {"ram", "bullet", "beam"};

}  // namespace

void shipContact(ShipHit hit, bool touching, int& onShip, uint32_t now) {
    if (touching && !player.shipInvulnerable) destroyShip(now);
    if (touching && player.shipInvulnerable && onShip == 0) tracePlay("hit", hitNames[hit]);
    onShip = touching ? 1 : 0;
}

}  // namespace pelikor
