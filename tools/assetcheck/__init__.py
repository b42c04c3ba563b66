"""Finds what the game's code looks up in assets/ and checks that it is there."""
