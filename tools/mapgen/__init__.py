"""Painters and writers of the game's tile maps (see tools/gen_maps.py)."""
