"""Props of the scenes ("game/props/"): taken from the icon set where it has them, drawn in the
same style where it does not (towel, comb, hair dryer, cream jar, brushes, cotton pad), and the
make-up shelf icons ("game/makeup/icon/"): a lipstick of the icon set recoloured per
lip colour, and a round pan per colour of the other regions."""

import os

from . import girls, icons, style
from .svgkit import render

FOLDER = "game/props"
SIZE = 128
MAKEUP_ICONS = "game/makeup/icon"
MAKEUP_ICON_SIZE = 96
P = style.PALETTE

# file name: icon name
FROM_ICON_SET = {
    "soap": "soap", "sponge": "sponge", "shower": "shower", "bathtub": "bathtub", "lotion": "lotion-bottle",
    "bubbles": "bubbles", "droplet": "droplet", "lipstick": "lipstick", "nailPolish": "nail-polish-light",
    "mirror": "mirror", "scissors": "scissors", "dress": "dress", "shoe": "high-heeled-shoe", "hat": "womans-hat",
    "crown": "crown", "ribbon": "ribbon", "gift": "wrapped-gift", "cake": "birthday-cake", "cupcake": "cupcake",
    "shortcake": "shortcake", "candle": "candle", "bread": "bread", "croissant": "croissant",
    "cheese": "cheese-wedge", "tomato": "tomato", "cucumber": "cucumber", "lettuce": "leafy-green",
    "strawberry": "strawberry", "egg": "egg", "bacon": "bacon", "butter": "butter", "sandwich": "sandwich",
    "teddyBear": "teddy-bear", "backpack": "backpack", "books": "books", "broom": "broom", "basket": "basket",
    "camera": "camera", "star": "star", "glowingStar": "glowing-star", "sparkles": "sparkles", "tulip": "tulip",
    "blossom": "cherry-blossom", "sunflower": "sunflower", "balloon": "balloon", "partyPopper": "party-popper",
    "confetti": "confetti-ball", "lollipop": "lollipop", "candy": "candy", "heart": "sparkling-heart",
    "rainbow": "rainbow", "kite": "kite", "sunglasses": "sunglasses", "handbag": "handbag", "ring": "ring",
    "gem": "gem-stone", "pottedPlant": "potted-plant",
}

_DRAWN = {
    "towel": '<rect x="14" y="20" width="100" height="88" rx="14" fill="#80deea"/>'
             '<rect x="14" y="20" width="100" height="30" rx="14" fill="#4dd0e1"/>'
             '<path d="M14,84 L114,84 M14,94 L114,94" stroke="#ffffff" stroke-width="5"/>'
             '<path d="M24,30 Q64,24 104,30" stroke="#ffffff" stroke-width="4" fill="none" opacity="0.5"/>',
    "comb": '<rect x="12" y="40" width="104" height="24" rx="9" fill="#ff8a65"/>'
            + "".join('<rect x="%d" y="58" width="7" height="36" rx="3.5" fill="#ff8a65"/>' % x
                      for x in range(18, 110, 11))
            + '<path d="M22,47 L104,47" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.5"/>',
    "hairDryer": '<path d="M30,34 L92,30 Q112,30 112,50 Q112,70 92,70 L30,66 Q16,50 30,34 Z" fill="#ff7eb6"/>'
                 '<circle cx="88" cy="50" r="13" fill="#ffb3d4"/><circle cx="88" cy="50" r="6" fill="#ff7eb6"/>'
                 '<path d="M60,66 L52,112 L72,112 L78,66 Z" fill="#e85d9a"/>'
                 '<path d="M14,40 L28,38 M12,50 L27,50 M14,60 L28,62" stroke="#6ec6ff" stroke-width="4" '
                 'stroke-linecap="round"/>',
    "creamJar": '<rect x="26" y="58" width="76" height="50" rx="12" fill="#b39ddb"/>'
                '<rect x="22" y="42" width="84" height="22" rx="8" fill="#9575cd"/>'
                '<ellipse cx="64" cy="42" rx="38" ry="10" fill="#fffdf6"/>'
                '<path d="M50,40 Q64,26 78,40" fill="#ffffff" stroke="#f0e4d0" stroke-width="3"/>'
                '<circle cx="64" cy="84" r="12" fill="#fff3e0"/>',
    "maskBrush": '<path d="M30,108 L76,48" stroke="#a1887f" stroke-width="10" stroke-linecap="round"/>'
                 '<path d="M70,56 L86,36 L98,44 L84,64 Z" fill="#cfd8dc"/>'
                 '<path d="M86,36 Q100,10 116,16 Q118,34 98,44 Z" fill="#9ed98a"/>',
    "cottonPad": '<circle cx="64" cy="64" r="44" fill="#ffffff" stroke="#ece4ef" stroke-width="4"/>'
                 '<circle cx="64" cy="64" r="30" fill="none" stroke="#f3eef8" stroke-width="6"/>',
    "cucumberSlice": '<circle cx="64" cy="64" r="46" fill="#4caf50"/><circle cx="64" cy="64" r="40" fill="#c5e1a5"/>'
                     + "".join('<ellipse cx="%d" cy="%d" rx="4" ry="7" fill="#e8f5c8"/>' % p
                               for p in ((64, 40), (86, 54), (86, 76), (64, 88), (42, 76), (42, 54))),
}


def _doc(body, size, box=128):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (size, size, box, box, body))


def lipstick_icon(repo, colour):
    return icons.document(repo, "lipstick", MAKEUP_ICON_SIZE,
                          {"#f70a8d": colour, "#ff6dc6": style.tint(colour, 0.4)})


def pan_icon(colour):
    return _doc('<circle cx="48" cy="50" r="42" fill="#f3eef8" stroke="#d9cfe0" stroke-width="3"/>'
                '<circle cx="48" cy="50" r="32" fill="%s"/>'
                '<path d="M28,40 Q40,24 60,26" stroke="#ffffff" stroke-width="6" stroke-linecap="round" fill="none" '
                'opacity="0.45"/>' % colour, MAKEUP_ICON_SIZE, 96)


def makeup_icon_file(region, number):
    return "%s/%s_%03d.png" % (MAKEUP_ICONS, region, number)


def generate(repo, assets):
    jobs = [("%s/%s.png" % (FOLDER, name), icons.document(repo, icon, SIZE)) for name, icon in FROM_ICON_SET.items()]
    jobs += [("%s/%s.png" % (FOLDER, name), _doc(body, SIZE)) for name, body in _DRAWN.items()]
    for region, colours in girls.MAKEUP.items():
        for number, colour in enumerate(colours, start=1):
            svg = lipstick_icon(repo, colour) if region == "lip" else pan_icon(colour)
            jobs.append((makeup_icon_file(region, number), svg))
    for folder in (FOLDER, MAKEUP_ICONS):
        for name in os.listdir(os.path.join(assets, folder)) if os.path.isdir(os.path.join(assets, folder)) else []:
            os.remove(os.path.join(assets, folder, name))
    girls.render_all(jobs, assets)
    return [name for name, _ in jobs] + [icons.write_notice(repo, assets)]
