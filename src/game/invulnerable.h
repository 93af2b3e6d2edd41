// An invulnerable ship, for runs that must see the whole game: what would
// destroy the ship is traced as a hit and the ship flies on. Only the runner
// turns it on; everything but the ship plays as usual.
#pragma once
#include <cstdint>

namespace pelikor {

enum ShipHit : int { HitRam = 0, HitBullet = 1, HitBeam = 2 };

// The switch is player.shipInvulnerable (stage_state.h).

// One thing that can destroy the ship, touching it this frame or not, with
// `onShip` its flag from the frame before (updated here). Touching, the ship
// is destroyed; invulnerable, a contact is traced once when it begins.
void shipContact(ShipHit hit, bool touching, int& onShip, uint32_t now);

}  // namespace pelikor
