"""The explosion frames."""

DESIGNS = []
