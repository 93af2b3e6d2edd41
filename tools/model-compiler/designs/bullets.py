"""The enemies' shots and beams."""

DESIGNS = []
