"""The information dialog of the home screen: a card with the maker's social page, the feedback
mail and the store rating, and the close button on its corner."""

from ..layout import layer, layout, sprite, text
from ..dialogart import picture

PATH = "game/json/infoDialog.json"

CARD = (640, 440)
INK = (122, 72, 96)


def choice(name, art, label, x):
    return sprite(name, picture(art), pos=(x, 190), anchor=0.5, children=[
        text(name + "_label", label, font_size=22, pos=(55, -18), anchor=0.5, color=INK)])


ROOT = layer("infoDialog", CARD, children=[
    sprite("bg", picture("card"), pos=(320, 220), anchor=0.5),
    text("title", "Zarvelle", font_size=40, pos=(320, 370), anchor=0.5, color=INK),
    text("subtitle", "A makeover game for four friends", font_size=22, pos=(320, 320), anchor=0.5, color=INK),
    choice("like_us", "like", "Like us", 150),
    choice("contact_us", "contact", "Contact us", 320),
    choice("rate_us", "rate", "Rate us", 490),
    sprite("close", "button/close.png", pos=(612, 412), anchor=0.5, scale=0.8),
])

DOCUMENT = layout(ROOT)
