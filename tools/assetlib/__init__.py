"""Shared helpers of the asset generators (atlas packing, property lists, output files)."""
