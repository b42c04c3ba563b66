"""The spa test face: the soot, face mask and cream placeholders over the face."""

from .painting_face import SPA

PATH = "painting/face_spa.json"
DOCUMENT = SPA
