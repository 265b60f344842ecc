"""Generators of the game's skeletal animations (armatures): part pictures, bones, a
keyframe language, one module per character family, a self-check and a preview."""
