"""Particle property lists under assets/particles/, in the usual emitter format: gravity (0) or
radius (1) emitters with colours, sizes, speeds and lifespans, blend functions, and the texture
both as a file beside the list and embedded (gzip + base64 PNG) in it.
"""

import base64
import gzip
import math
import os

from . import plist, png

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771
ADDITIVE = (GL_SRC_ALPHA, GL_ONE)
NORMAL = (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)


# ---- textures: white shapes, tinted by the particle colours --------------------------------------

def _soft_dot(x, y, size):
    r = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
    return 255 * max(0.0, 1.0 - r) ** 1.6


def _star(x, y, size):
    dx = (x - size / 2 + 0.5) / (size / 2)
    dy = (y - size / 2 + 0.5) / (size / 2)
    core = math.exp(-(dx * dx + dy * dy) * 18)
    rays = max(math.exp(-abs(dx) * 14) * max(0.0, 1 - abs(dy)), math.exp(-abs(dy) * 14) * max(0.0, 1 - abs(dx)))
    return 255 * min(1.0, core + rays)


def _bubble(x, y, size):
    r = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
    ring = math.exp(-((r - 0.82) / 0.1) ** 2)
    fill = 0.18 if r < 0.82 else 0.0
    highlight = math.exp(-(((x - size * 0.35) / (size * 0.1)) ** 2 + ((y - size * 0.32) / (size * 0.1)) ** 2))
    return 255 * min(1.0, ring + fill + highlight)


def _heart(x, y, size):
    """The classic heart curve, sampled 4 x 4 per pixel for a smooth edge."""
    covered = 0
    for sy in range(4):
        for sx in range(4):
            u = (x + (sx + 0.5) / 4 - size / 2) / (size * 0.4)
            v = -(y + (sy + 0.5) / 4 - size / 2) / (size * 0.4) + 0.12
            if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                covered += 1
    return 255 * covered / 16


def _confetti(x, y, size):
    return 255 if size * 0.2 <= x < size * 0.8 and size * 0.35 <= y < size * 0.65 else 0


def _cloud(x, y, size):
    total = 0.0
    for cx, cy, radius in ((0.5, 0.55, 0.3), (0.32, 0.6, 0.2), (0.68, 0.6, 0.2), (0.45, 0.4, 0.22)):
        d = math.hypot(x / size - cx, y / size - cy) / radius
        total += math.exp(-d * d * 1.5)
    return 255 * min(1.0, total * 0.7)


def _drop(x, y, size):
    u = (x - size / 2 + 0.5) / (size * 0.3)
    v = (y - size * 0.62) / (size * 0.3)
    if v < 0:
        u = u / max(0.05, 1 + v * 0.9)
    r = math.hypot(u, v if v > 0 else v * 0.55)
    return 255 * max(0.0, min(1.0, (1.0 - r) * 4))


TEXTURES = {
    "particle_dot.png": (32, _soft_dot),
    "particle_star.png": (32, _star),
    "particle_bubble.png": (32, _bubble),
    "particle_heart.png": (32, _heart),
    "particle_confetti.png": (16, _confetti),
    "particle_cloud.png": (64, _cloud),
    "particle_drop.png": (32, _drop),
}


def texture_png(name):
    size, alpha = TEXTURES[name]
    return png.encode(size, size, lambda x, y: (255, 255, 255, alpha(x, y, size)))


# ---- emitters -----------------------------------------------------------------------------------

def colour(prefix, rgba):
    return {prefix + part: float(value) for part, value in zip(("Red", "Green", "Blue", "Alpha"), rgba)}


def emitter(texture, *, count, life, duration=-1.0, speed=0.0, angle=90.0, spread=0.0, gravity=(0.0, 0.0),
            start=(1, 1, 1, 1), start_var=(0, 0, 0, 0), finish=(1, 1, 1, 0), size=20.0, size_var=0.0,
            end_size=-1.0, spin=(0.0, 0.0), area=(0.0, 0.0), radial=0.0, tangential=0.0, blend=ADDITIVE,
            radius=None, life_var=None, speed_var=None):
    """One particle list. `radius` = (start radius, end radius, degrees per second) makes a radius
    emitter; otherwise particles fly out at `speed` within `spread` degrees of `angle`."""
    config = {
        "maxParticles": count,
        "duration": float(duration),
        "particleLifespan": float(life),
        "particleLifespanVariance": float(life * 0.25 if life_var is None else life_var),
        "angle": float(angle),
        "angleVariance": float(spread),
        "speed": float(speed),
        "speedVariance": float(speed * 0.3 if speed_var is None else speed_var),
        "gravityx": float(gravity[0]),
        "gravityy": float(gravity[1]),
        "radialAcceleration": float(radial),
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": float(tangential),
        "tangentialAccelVariance": 0.0,
        "startParticleSize": float(size),
        "startParticleSizeVariance": float(size_var),
        "finishParticleSize": float(end_size),
        "finishParticleSizeVariance": 0.0,
        "rotationStart": float(spin[0]),
        "rotationStartVariance": 180.0 if spin != (0.0, 0.0) else 0.0,
        "rotationEnd": float(spin[1]),
        "rotationEndVariance": 0.0,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": float(area[0]),
        "sourcePositionVariancey": float(area[1]),
        "emitterType": 0,
        "maxRadius": 0.0,
        "maxRadiusVariance": 0.0,
        "minRadius": 0.0,
        "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0,
        "rotationIsDir": 0,
        "blendFuncSource": blend[0],
        "blendFuncDestination": blend[1],
        "textureFileName": texture,
    }
    config.update(colour("startColor", start))
    config.update(colour("startColorVariance", start_var))
    config.update(colour("finishColor", finish))
    config.update(colour("finishColorVariance", (0, 0, 0, 0)))
    if radius:
        config.update({"emitterType": 1, "maxRadius": float(radius[0]), "maxRadiusVariance": float(radius[0] * 0.2),
                       "minRadius": float(radius[1]), "rotatePerSecond": float(radius[2]),
                       "rotatePerSecondVariance": float(abs(radius[2]) * 0.3)})
    return config


def burst(texture, count, life, speed, colours, size, **extra):
    """A one-off puff: everything comes out in about half the lifespan, all around."""
    start, finish = colours
    options = dict(count=count, life=life, duration=life * 0.5, speed=speed, spread=180.0, start=start,
                   finish=finish, size=size, size_var=size * 0.4, end_size=size * 0.3)
    options.update(extra)
    return emitter(texture, **options)


PINK = (1.0, 0.55, 0.8, 1.0)
GOLD = (1.0, 0.85, 0.35, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
SKY = (0.6, 0.85, 1.0, 0.9)
CLEAR = (1.0, 1.0, 1.0, 0.0)
FADE_PINK = (1.0, 0.7, 0.9, 0.0)
FADE_GOLD = (1.0, 0.95, 0.6, 0.0)
RAINBOW_VAR = (0.4, 0.4, 0.4, 0.0)

EMITTERS = {
    # Hints: a gentle twinkle circling a button or tool, for as long as it is shown.
    "particles/next.plist": emitter("particle_star.png", count=24, life=1.2, start=GOLD, finish=FADE_GOLD, size=22,
                                    size_var=8, end_size=6, radius=(70, 20, 90)),
    "particles/p001_005.plist": emitter("particle_star.png", count=18, life=1.0, start=WHITE, finish=FADE_PINK, size=18,
                                        size_var=6, end_size=4, radius=(60, 10, -80)),
    "particles/welcome_play.plist": emitter("particle_star.png", count=30, life=1.4, start=GOLD,
                                            start_var=RAINBOW_VAR, finish=FADE_GOLD, size=26, size_var=10,
                                            end_size=6, radius=(110, 40, 70)),
    "particles/welcome_title01.plist": emitter("particle_star.png", count=20, life=1.0, speed=20, spread=180,
                                               area=(120, 20), start=WHITE, finish=FADE_PINK, size=20, size_var=8,
                                               end_size=2),
    "particles/welcome_title02.plist": emitter("particle_star.png", count=14, life=1.1, speed=15, spread=180,
                                               area=(60, 30), start=GOLD, finish=FADE_GOLD, size=18, size_var=6,
                                               end_size=2),
    # Trails that follow a finger or a path while they run.
    "particles/p001_002.plist": emitter("particle_bubble.png", count=30, life=0.9, speed=40, spread=180,
                                        gravity=(0, 60), start=(1, 1, 1, 0.9), finish=(0.8, 0.9, 1, 0), size=18,
                                        size_var=10, end_size=24, blend=NORMAL),
    "particles/p002_002.plist": emitter("particle_drop.png", count=90, life=0.6, speed=260, angle=250, spread=12,
                                        gravity=(0, -500), start=SKY, finish=(0.7, 0.9, 1, 0), size=10, size_var=4,
                                        end_size=6, blend=NORMAL),
    "particles/p002_004.plist": emitter("particle_cloud.png", count=40, life=0.7, speed=220, angle=190, spread=10,
                                        start=(1.0, 0.9, 0.75, 0.35), finish=(1, 1, 1, 0), size=30, size_var=10,
                                        end_size=90, blend=NORMAL),
    "particles/p003_001.plist": emitter("particle_star.png", count=25, life=0.6, speed=30, spread=180, area=(6, 6),
                                        start=PINK, start_var=RAINBOW_VAR, finish=FADE_PINK, size=14, size_var=6,
                                        end_size=2),
    "particles/p004_003.plist": emitter("particle_star.png", count=40, life=0.8, speed=20, spread=180,
                                        start=GOLD, start_var=RAINBOW_VAR, finish=FADE_GOLD, size=22, size_var=8,
                                        end_size=4),
    "particles/p004_004.plist": emitter("particle_heart.png", count=24, life=0.9, speed=25, spread=180,
                                        gravity=(0, 30), start=PINK, finish=FADE_PINK, size=18, size_var=6,
                                        end_size=8, spin=(0.0, 90.0), blend=NORMAL),
    "particles/p005_001.plist": emitter("particle_star.png", count=20, life=0.5, speed=30, spread=180,
                                        start=WHITE, start_var=RAINBOW_VAR, finish=CLEAR, size=16, size_var=6,
                                        end_size=2),
    "particles/p006_003.plist": emitter("particle_dot.png", count=20, life=0.5, speed=60, angle=270, spread=40,
                                        gravity=(0, -300), start=(0.55, 0.85, 0.35, 1), finish=(0.9, 1, 0.6, 0),
                                        size=10, size_var=4, end_size=4, blend=NORMAL),
    # Puffs: the moment something changes.
    "particles/p001_001.plist": burst("particle_bubble.png", 40, 0.9, 90, ((1, 1, 1, 0.9), (0.8, 0.9, 1, 0)), 20,
                                      gravity=(0, 80), blend=NORMAL),
    "particles/p001_003.plist": burst("particle_star.png", 40, 0.8, 140, (WHITE, FADE_GOLD), 26),
    "particles/p001_004.plist": burst("particle_star.png", 30, 0.6, 110, (GOLD, FADE_GOLD), 22),
    "particles/p002_001.plist": burst("particle_bubble.png", 24, 0.8, 70, ((1, 1, 1, 0.9), (0.85, 0.95, 1, 0)), 16,
                                      gravity=(0, 60), blend=NORMAL),
    "particles/p002_003.plist": burst("particle_cloud.png", 16, 0.7, 80, ((1, 1, 1, 0.6), CLEAR), 40,
                                      end_size=80, blend=NORMAL),
    "particles/p002_005.plist": emitter("particle_cloud.png", count=45, life=1.5, duration=3.0, speed=70, angle=100,
                                        spread=20, gravity=(0, 20), start=(1, 1, 1, 0.45), finish=(1, 1, 1, 0),
                                        size=40, size_var=12, end_size=120, blend=NORMAL),
    "particles/p002_006.plist": burst("particle_star.png", 45, 0.9, 150, (PINK, FADE_PINK), 24, start_var=RAINBOW_VAR),
    "particles/p004_002.plist": burst("particle_star.png", 35, 0.7, 90, (WHITE, (0.8, 0.9, 1, 0)), 20),
    "particles/p005_002.plist": burst("particle_confetti.png", 70, 1.4, 260, (WHITE, (1, 1, 1, 0.2)), 12,
                                      start_var=(0.6, 0.6, 0.6, 0), gravity=(0, -350), angle=90, spread=50,
                                      spin=(0.0, 540.0), blend=NORMAL, end_size=12),
    "particles/p006_001.plist": burst("particle_star.png", 40, 0.8, 130, ((1, 0.8, 0.3, 1), FADE_GOLD), 24),
    "particles/p006_002.plist": burst("particle_star.png", 40, 0.8, 130, (SKY, (0.8, 0.95, 1, 0)), 24),
    "particles/p007_001.plist": burst("particle_star.png", 45, 0.9, 150, (PINK, FADE_PINK), 26, start_var=RAINBOW_VAR),
    "particles/p007_002.plist": burst("particle_star.png", 18, 0.5, 80, (WHITE, FADE_GOLD), 16),
    "particles/p007_003.plist": burst("particle_star.png", 40, 0.8, 140, (GOLD, FADE_GOLD), 24),
    "particles/p008_001.plist": burst("particle_star.png", 40, 0.8, 130, ((0.9, 0.5, 1, 1), FADE_PINK), 24,
                                      start_var=RAINBOW_VAR),
    "particles/p008_002.plist": burst("particle_star.png", 45, 0.9, 150, (GOLD, FADE_GOLD), 26),
    "particles/p008_003.plist": burst("particle_heart.png", 24, 1.0, 120, (PINK, FADE_PINK), 22, gravity=(0, 50),
                                      blend=NORMAL, end_size=14),
    "particles/p008_004.plist": burst("particle_star.png", 18, 0.5, 80, (WHITE, FADE_PINK), 16),
    "particles/p009_001.plist": burst("particle_confetti.png", 120, 2.0, 320, (WHITE, (1, 1, 1, 0.3)), 14,
                                      start_var=(0.6, 0.6, 0.6, 0), gravity=(0, -300), area=(300, 40), spin=(0.0, 720.0),
                                      blend=NORMAL, end_size=14),
    "particles/p009_004.plist": burst("particle_star.png", 24, 0.6, 120, (WHITE, FADE_GOLD), 20),
    # Celebrations: fireworks in four colours.
    "particles/done_001.plist": burst("particle_star.png", 80, 1.2, 260, ((1, 0.4, 0.6, 1), (1, 0.8, 0.3, 0)), 24,
                                      gravity=(0, -120)),
    "particles/done_002.plist": burst("particle_star.png", 80, 1.2, 260, ((0.4, 0.8, 1, 1), (0.8, 0.5, 1, 0)), 24,
                                      gravity=(0, -120)),
    "particles/done_003.plist": burst("particle_star.png", 80, 1.2, 260, ((1, 0.9, 0.3, 1), (1, 0.5, 0.3, 0)), 24,
                                      gravity=(0, -120)),
    "particles/done_004.plist": burst("particle_star.png", 80, 1.2, 260, ((0.6, 1, 0.5, 1), (0.4, 0.9, 1, 0)), 24,
                                      gravity=(0, -120)),
}


def generate(repo, assets):
    written = []
    embedded = {}
    for name in sorted(TEXTURES):
        data = texture_png(name)
        path = os.path.join(assets, "particles", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
        embedded[name] = base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii")
        written.append("particles/" + name)
    for name in sorted(EMITTERS):
        config = dict(EMITTERS[name])
        config["textureImageData"] = embedded[config["textureFileName"]]
        with open(os.path.join(assets, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(plist.dumps(config))
        written.append(name)
    return written
