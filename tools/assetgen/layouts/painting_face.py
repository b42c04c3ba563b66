"""The painting test faces: a face picture, its paintable rectangle "faceRect" and, stacked over
it in painting order, the placeholder sprites of the paint layers of one scene type, each holding
the prepared picture that fits the face exactly; "eyeBrow" is the model's natural eyebrow."""

from ..layout import layer, layout, sprite
from ..paintart import FACE_SIZE, path

CENTRE = (130, 150)


def picture(name, file):
    return sprite(name, path(file), pos=CENTRE, anchor=0.5)


def face(name, pictures):
    return layout(layer(name, (260, 300), children=[
        picture("face", "face.png"),
        layer("faceRect", FACE_SIZE, pos=CENTRE, anchor=0.5),
    ] + [picture(node, file) for node, file in pictures]))


MAKEUP = face("makeupFace", [("eyeShadow", "eyeshadow.png"), ("eyeBrow", "eyebrow_natural.png"),
                             ("eyeBrow_001", "eyebrow_001.png"), ("eyeLiner", "eyeliner.png"),
                             ("mascara", "mascara.png"), ("blusher", "blusher.png"), ("lip_001", "lip.png")])
SPA = face("spaFace", [("soot", "soot.png"), ("mask", "mask.png"), ("cream", "cream.png")])
