"""The make-up test face: the six make-up layers' placeholders over the face."""

from .painting_face import MAKEUP

PATH = "painting/face_makeup.json"
DOCUMENT = MAKEUP
