"""The layout descriptions, one module per layout file; each defines PATH and DOCUMENT."""

from . import painting_makeup, painting_spa, showcase_badge, showcase_stage

DESCRIPTIONS = [showcase_badge, showcase_stage, painting_makeup, painting_spa]
