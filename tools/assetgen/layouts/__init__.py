"""The layout descriptions, one module per layout file; each defines PATH and DOCUMENT."""

from . import info_dialog, loading, painting_makeup, painting_spa, showcase_badge, showcase_crowd, showcase_stage
from . import snapshot
from . import photo_standin
from . import showcase_garden

DESCRIPTIONS = [loading, showcase_badge, showcase_crowd, showcase_stage, snapshot, info_dialog, painting_makeup,
                painting_spa, photo_standin, showcase_garden]
