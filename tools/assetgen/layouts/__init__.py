"""The layout descriptions, one module per layout file; each defines PATH and DOCUMENT."""

from . import loading, showcase_badge, showcase_crowd, showcase_garden, showcase_stage

DESCRIPTIONS = [loading, showcase_badge, showcase_crowd, showcase_stage, showcase_garden]
