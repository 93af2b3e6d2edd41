"""Every designed model, gathered from the groups."""
from designs import (bullets, explosions, first_boss, fourth_boss, last_boss, opening, panels, second_boss, ship,
                     small_enemies, third_boss)

DESIGNS = (ship.DESIGNS + bullets.DESIGNS + panels.DESIGNS + small_enemies.DESIGNS + first_boss.DESIGNS +
           second_boss.DESIGNS + third_boss.DESIGNS + fourth_boss.DESIGNS + last_boss.DESIGNS + opening.DESIGNS +
           explosions.DESIGNS)
