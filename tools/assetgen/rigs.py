"""Every skeleton rig of the game: the girls and the home screen's title."""

from . import rig_girls, rig_title


def generate(repo, assets):
    return rig_girls.generate(repo, assets) + rig_title.generate(repo, assets)
