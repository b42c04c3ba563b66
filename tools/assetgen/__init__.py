"""Generators of the game's data under assets/, driven by tools/generate_assets."""
