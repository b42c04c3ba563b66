"""Bézier path property lists under assets/game/bezier/: the sparkle paths of the dress-up scene.

Each file is a dictionary with "points" (each "{x,y}|{x,y}|{x,y}": the point, its incoming and
its outgoing control point) and "curves" (each a comma-separated list of point indices). The
control points follow the neighbours (a Catmull-Rom tangent), so every path is smooth.
Coordinates are design points in the dress-up scene's layout, around the full-length model.
"""

import os

from . import plist

# Where the model stands in the dress-up layout (design points).
MODEL_X = 681.5
DRESS = (150.0, 495.0)   # bottom and top of the dress
FEET_Y = 70.0
HEAD_Y = 580.0
HALF_WIDTH = 120.0

PATHS = {
    # Dress: one spiral rising around the dress, one falling the other way round.
    "game/bezier/p004_005.plist": [(MODEL_X - HALF_WIDTH, DRESS[0]), (MODEL_X + HALF_WIDTH, DRESS[0] + 60),
                                   (MODEL_X - HALF_WIDTH, DRESS[0] + 120), (MODEL_X + HALF_WIDTH, DRESS[0] + 180),
                                   (MODEL_X, DRESS[1] + 20)],
    "game/bezier/p004_006.plist": [(MODEL_X + HALF_WIDTH, DRESS[1]), (MODEL_X - HALF_WIDTH, DRESS[1] - 60),
                                   (MODEL_X + HALF_WIDTH, DRESS[1] - 120), (MODEL_X - HALF_WIDTH, DRESS[1] - 180),
                                   (MODEL_X, DRESS[0] - 20)],
    # Shoes and stockings: loops round the feet.
    "game/bezier/p004_007.plist": [(MODEL_X - 110, FEET_Y), (MODEL_X, FEET_Y + 60), (MODEL_X + 110, FEET_Y),
                                   (MODEL_X, FEET_Y - 40), (MODEL_X - 90, FEET_Y + 10)],
    "game/bezier/p004_008.plist": [(MODEL_X + 110, FEET_Y + 20), (MODEL_X, FEET_Y - 30), (MODEL_X - 110, FEET_Y + 20),
                                   (MODEL_X, FEET_Y + 80), (MODEL_X + 90, FEET_Y + 30)],
    # Hair: arcs over the head, one each way.
    "game/bezier/p004_009.plist": [(MODEL_X - 130, HEAD_Y - 80), (MODEL_X - 100, HEAD_Y + 60), (MODEL_X, HEAD_Y + 110),
                                   (MODEL_X + 100, HEAD_Y + 60), (MODEL_X + 130, HEAD_Y - 80)],
    "game/bezier/p004_010.plist": [(MODEL_X + 150, HEAD_Y - 40), (MODEL_X + 90, HEAD_Y + 90), (MODEL_X, HEAD_Y + 130),
                                   (MODEL_X - 90, HEAD_Y + 90), (MODEL_X - 150, HEAD_Y - 40)],
}


def _fmt(point):
    return "{%s,%s}" % tuple(("%.1f" % c).rstrip("0").rstrip(".") for c in point)


def path_records(points):
    """'point|incoming|outgoing' texts with control points a third of the tangent away."""
    records = []
    for i, (x, y) in enumerate(points):
        before = points[max(0, i - 1)]
        after = points[min(len(points) - 1, i + 1)]
        span = 2.0 if 0 < i < len(points) - 1 else 1.0
        tx = (after[0] - before[0]) / span / 3.0
        ty = (after[1] - before[1]) / span / 3.0
        records.append("|".join(_fmt(p) for p in ((x, y), (x - tx, y - ty), (x + tx, y + ty))))
    return records


def generate(repo, assets):
    for name, points in PATHS.items():
        path = os.path.join(assets, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        content = {"points": path_records(points), "curves": [",".join(str(i) for i in range(len(points)))]}
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(plist.dumps(content))
    return sorted(PATHS)
