"""The opening's hangar and launch."""

DESIGNS = []
