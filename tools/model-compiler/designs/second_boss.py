"""The second boss and its parts."""

DESIGNS = []
