"""The third boss: one machine in four forms."""

DESIGNS = []
