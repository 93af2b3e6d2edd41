"""The player's ship and its shots and bombs."""

DESIGNS = []
