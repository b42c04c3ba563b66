"""The layout descriptions, one module per layout file; each defines PATH and DOCUMENT."""

from . import info_dialog, loading, photo_standin, showcase_badge, showcase_crowd, showcase_stage, snapshot, welcome

DESCRIPTIONS = [loading, showcase_badge, showcase_crowd, showcase_stage, snapshot, info_dialog, photo_standin,
                welcome]
