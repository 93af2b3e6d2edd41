"""The fourth boss."""

DESIGNS = []
