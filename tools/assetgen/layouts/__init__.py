"""The layout descriptions, one module per layout file; each defines PATH and DOCUMENT."""

from . import info_dialog, loading, painting_makeup, painting_spa, photo_standin, showcase_badge, showcase_crowd
from . import showcase_stage, snapshot
from . import showcase_garden
from . import mode_select, welcome
from . import dress_up

DESCRIPTIONS = [loading, showcase_badge, showcase_crowd, showcase_stage, snapshot, info_dialog, painting_makeup,
                painting_spa, photo_standin, showcase_garden, welcome, mode_select]
DESCRIPTIONS += [dress_up]
